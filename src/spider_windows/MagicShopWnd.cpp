/*
 * Sells packs of wands listed by MagicShopManager, for coins or for a watched video. OpenFor holds
 * the opener's callback, OnOpen wires each pack to OnPack, and ChangeLge fills in counts, prices
 * and icons. OnPack settles the payment; Deliver then adds the wands, closes the window and runs
 * the callback with true. delivering_ turns taps away between payment and close, and
 * videoAtOpening_ keeps one answer about the video for the whole opening.
 */
#include "spider_windows/MagicShopWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "data/Tables.h"
#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/TextField.h"
#include "gui/Tween.h"
#include "spider/rules/PlayerPrefsGame.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "MagicShopWnd",
    .landscape = true,
    .children = {"star", "btn0", "btn1", "btn2", "btn3", "btn4", "btn0/t1", "btn0/title", "btn0/click", "btn4/click",
                 "_CoinBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn"},
    .controllers = {{"btn0", {"star"}}, {"btn4", {"star"}}},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"star", "text"}, {"btn0/t1", "text"}, {"btn0/click", "button"}, {"btn4/click", "button"}},
    .images = {"_Wand", "_WandPack_1", "_WandPack_5", "_VideoBadge", "_Coin"},
}};
}  // namespace

const gui::DeclaredLookups& MagicShopWnd::Lookups() const { return kLookups; }

namespace {
gui::Component* AsComp(gui::Object* o) { return o ? o->AsComponent() : nullptr; }
}  // namespace

MagicShopWnd::MagicShopWnd() = default;
// Video and delay callbacks still pending test this flag before they use the window.
MagicShopWnd::~MagicShopWnd() { *alive_ = false; }

void MagicShopWnd::OpenFor(MsgBoolCallback done) {
  _Callback = std::move(done);
  Open();
}

bool MagicShopWnd::OnOpen() {
  delivering_ = false;
  videoAtOpening_ = Msg::HasVideo();
  for (int i = 0; i < kPackCount; ++i) {
    gui::Component* pack = AsComp(_Wnd->GetChild("btn" + std::to_string(i)));
    if (!pack) continue;
    if (gui::Controller* star = pack->GetController("star")) star->SetSelectedIndex(i);
    gui::Object* o = pack->GetChild("click");
    gui::Button* click = o ? o->AsButton() : nullptr;
    if (!click) continue;
    click->SetData(i);
    click->OnClick([this, i] { OnPack(i); });
  }
  RefreshStar();
  return UIBase::OnOpen();
}

void MagicShopWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("魔法棒"));
  for (int i = 0; i < kPackCount; ++i) {
    gui::Component* pack = AsComp(_Wnd->GetChild("btn" + std::to_string(i)));
    const MagicShop* row = MagicShopManager::GetSingleData(i);
    if (!pack) continue;
    if (!row) {
      pack->SetVisible(false);  // a pack the table lacks is not offered
      continue;
    }
    if (gui::Object* t1 = pack->GetChild("t1"); t1 && t1->AsTextField())
      t1->AsTextField()->SetText("X " + std::to_string(row->Count));
    gui::Object* o = pack->GetChild("click");
    gui::Button* click = o ? o->AsButton() : nullptr;
    gui::Object* desc = pack->GetChild("title");
    // A price above 0 makes a coin pack, and 0 or less a video pack. OnPack divides the rows the
    // same way, so label and payment agree.
    if (row->Coin > 0) {
      if (click) {
        click->SetTitle(std::to_string(row->Coin));
        click->SetIcon(gui::Package::ItemURL("Card", "_Coin"));
      }
      if (desc) MText(desc, "魔法棒");
    } else {
      if (click) {
        MText(click, "免费[大]");
        click->SetIcon(gui::Package::ItemURL("Card", "_VideoBadge"));
        // Greyed for this opening when no video was ready as it opened.
        click->SetGrayed(!videoAtOpening_);
      }
      if (desc) MText(desc, "观看广告免费获得魔棒");
    }
  }
}

void MagicShopWnd::RefreshStar() {
  if (!_Exist()) return;
  if (gui::Object* star = _Wnd->GetChild("star"); star && star->AsTextField())
    star->AsTextField()->SetText("X " + std::to_string(PlayerPrefsGame::_MoBangNumber()));
}

void MagicShopWnd::OnPack(int index) {
  if (delivering_ || IsClosing()) return;
  const MagicShop* row = MagicShopManager::GetSingleData(index);
  if (!row) return;
  // Copied out of the row, so the video callback needs no pointer into the table when it runs
  // later.
  const int count = row->Count;
  if (row->Coin <= 0) {
    // Both must hold: a pack greyed at opening stays off even if a video turns up later, and a
    // video ready then may no longer be there.
    if (!videoAtOpening_ || !Msg::HasVideo()) return;
    std::weak_ptr<bool> alive = alive_;
    Msg::ShowVideo([this, alive, count](bool watched) {
      // Only a video watched to its end pays.
      if (!watched || alive.expired() || !*alive.lock() || !_Exist()) return;
      Deliver(count, 0);
    });
    return;
  }
  if (Msg::GetCoins() < row->Coin) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  // The wands are handed over only for a payment the coin keeper accepted:
  // the balance may have changed since it was read.
  if (Msg::ResultInt(Msg::Send(MsgID::UseCoin, row->Coin)) != 1) {
    engine::Log::Debug("wand shop: payment refused, nothing bought");
    Msg::Send(MsgID::OpenShop);
    return;
  }
  Deliver(count, kDoneDelay);
}

// The wands are stored at once, and the close and the callback alone may wait. With 3 wands and a
// pack of 5, the count is 8 before finish runs, so a window destroyed during the delay loses
// nothing that was bought.
void MagicShopWnd::Deliver(int count, double delay) {
  delivering_ = true;
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() + count);
  RefreshStar();
  std::weak_ptr<bool> alive = alive_;
  auto finish = [this, alive] {
    if (alive.expired() || !*alive.lock()) return;
    // Taken out before Close and the call, so that a callback which opens the shop again can store
    // a new one without having it overwritten here.
    MsgBoolCallback done = std::move(_Callback);
    // Cleared by hand, because a moved-from callable need not be empty.
    _Callback = nullptr;
    Close();
    if (done) done(true);
  };
  if (delay <= 0)
    finish();
  else
    gui::Tween::DelayedCall(delay, finish);
}

bool MagicShopWnd::OnClose() {
  delivering_ = false;
  return UIBase::OnClose();
}
