/*
 * Turns a tap in the new-game window into the start of a deal. The three deal buttons go to
 * StartAfterAd, which asks for an interstitial and sends CARD01_START with the chosen kind once
 * that is answered; the challenge button closes the window and sends its message without an ad.
 * Both paths refuse while _Starting is set or the window is closing.
 */
#include "spider_windows/NewGameWnd.h"

#include "core/AppParam.h"
#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "new_game",
    .landscape = true,
    .children = {"_CoinBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/_Blank", "_BtmPanel/ads",
                 "_BtmPanel/btn1", "_BtmPanel/btn2", "_BtmPanel/btn3", "_BtmPanel/btn4", "_BtmPanel/btn3/red"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"},
              {"_BtmPanel/ads", "button"},
              {"_BtmPanel/btn1", "button"},
              {"_BtmPanel/btn2", "button"},
              {"_BtmPanel/btn3", "button"},
              {"_BtmPanel/btn4", "button"}},
}};

gui::Object* Child(gui::Component* wnd, const char* path) { return wnd ? wnd->GetChildByPath(path) : nullptr; }
}  // namespace

const gui::DeclaredLookups& NewGameWnd::Lookups() const { return kLookups; }

NewGameWnd::NewGameWnd() = default;
// The interstitial's callback can outlive the window and looks at this flag before it touches a
// member.
NewGameWnd::~NewGameWnd() { *alive_ = false; }

std::uint8_t NewGameWnd::_CanShowAdsBanner() const { return AppParam::IsPortrait() ? 6 : 0; }

void NewGameWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("新游戏！"));
  MText(Child(_Wnd.get(), "_BtmPanel/btn1"), "新游戏");
  MText(Child(_Wnd.get(), "_BtmPanel/btn2"), "活局游戏");
  MText(Child(_Wnd.get(), "_BtmPanel/btn4"), "重玩本局");
  MText(Child(_Wnd.get(), "_BtmPanel/btn3"), "每日挑战");
}

bool NewGameWnd::OnOpen() {
  // The window object is reused, so a choice still waiting when it was last closed must not block
  // the buttons of this opening.
  _Starting = false;
  gui::Component* w = _Wnd.get();
  if (auto* ads = Child(w, "_BtmPanel/ads")) ads->OnClick([] { Msg::Send(MsgID::OpenShop); });
  if (auto* b = Child(w, "_BtmPanel/btn1"))
    b->OnClick([this] { StartAfterAd(static_cast<int>(START_STATUS::RANDOM)); });
  if (auto* b = Child(w, "_BtmPanel/btn2"))
    b->OnClick([this] { StartAfterAd(static_cast<int>(START_STATUS::LIVING)); });
  if (auto* b = Child(w, "_BtmPanel/btn4")) {
    b->OnClick([this] { StartAfterAd(static_cast<int>(START_STATUS::REPLAY)); });
    // A game restored at start keeps no deal to replay.
    b->SetEnabled(CardCore01::_CanReplay());
  }
  if (auto* b = Child(w, "_BtmPanel/btn3")) {
    b->OnClick(gui::EventCallback([this](gui::EventContext& ctx) {
      ctx.StopPropagation();
      OpenChallenge();
    }));
  }
  if (auto* red = Child(w, "_BtmPanel/btn3/red")) red->SetVisible(!ChallengeTool::GetNowStatus());
  return UIBase::OnOpen();
}

void NewGameWnd::StartAfterAd(int kind) {
  if (!_Exist() || _Starting || IsClosing()) return;
  // The button's state was set at opening only, so the condition is tested again at the tap.
  if (kind == static_cast<int>(START_STATUS::REPLAY) && !CardCore01::_CanReplay()) return;
  _Starting = true;
  std::weak_ptr<bool> alive = alive_;
  // The answer, yes or no, only says the ad is over: the deal follows.
  Msg::ShowInterstitial([this, alive, kind](bool) {
    // The window holds the only lasting reference to the flag, so the weak pointer expires with it
    // and `this` is then left alone. The deal is sent outside this test: a choice made before the
    // window went away still starts its game.
    if (!alive.expired() && *alive.lock()) {
      _Starting = false;
      Close();
    }
    Msg::Send(MsgID::CARD01_START, kind);
  });
}

void NewGameWnd::OpenChallenge() {
  if (!_Exist() || _Starting || IsClosing()) return;
  Close();
  Msg::Send(MsgID::Challenge);
}
