/*
 * Lets the player preview, choose and unlock themes on three tabs. The status controller holds the
 * current tab, whose index is also the theme kind, and a change of tab resizes the list so that
 * its tiles are drawn for that kind. A tap either applies a theme at once or waits for a video or
 * a confirmed payment, and both of those end in Unlock. Answers may arrive after the window has
 * closed or been destroyed, so their callbacks test a weak reference before touching it.
 */
#include "spider_windows/CardThemeWnd.h"

#include <algorithm>

#include "core/Msg.h"
#include "data/MText.h"
#include "data/Tables.h"
#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "gui/Tween.h"
#include "spider/board/ThemeCtrl.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ThemeWnd",
    .landscape = true,
    .children = {"list", "Effect", "Effect/card", "Effect/card/coin", "btn0", "btn1", "btn2", "_CoinBtn",
                 "_BtmPanel/title", "_BtmPanel/_CloseBtn"},
    .controllers = {{"", {"status"}}, {"Effect/card", {"type", "select"}}, {"Effect/card/card", {"status"}}},
    .transitions = {{"", {"up_in", "down_out"}}, {"Effect", {"show"}}},
    .kinds = {{"list", "list"}, {"Effect/card/icon", "loader"}, {"Effect/card/card", "button"}},
    .images = {"fengjing_1", "fengjing_6", "_Coin", "_VideoBadge", "_Tick"},
}};
}  // namespace

const gui::DeclaredLookups& CardThemeWnd::Lookups() const { return kLookups; }

namespace {

constexpr int kPreviewCard = 48;  // a king: the face shows the theme's court picture or portrait

gui::Component* AsComp(gui::Object* o) { return o ? o->AsComponent() : nullptr; }

// Kind 1, index 3 gives 103. Keys stay unique while a kind has no more than 100 themes.
int KeyOf(int kind, int index) { return kind * 100 + index; }

// A theme with neither price nor video is always available.
bool IsLocked(const Theme* row, int key) {
  // A theme without a table row also counts as available, so a true result guarantees that row is
  // not null.
  if (!row || (row->Coin <= 0 && row->Video <= 0)) return false;
  return !ThemeCtrl::HasBuy(key);
}

const char* const kTabs[] = {"卡牌样式", "卡牌背景", "桌面背景"};

}  // namespace

CardThemeWnd::CardThemeWnd() = default;
// Callbacks still waiting for a video, a dialog or the effect timer check this flag before using
// the window.
CardThemeWnd::~CardThemeWnd() { *alive_ = false; }

// Falls back to the first tab when there is no controller, as before opening and after closing.
int CardThemeWnd::Kind() const { return _Status ? _Status->SelectedIndex() : 0; }

bool CardThemeWnd::OnOpen() {
  Change = false;
  gui::Object* list = _Wnd->GetChild("list");
  _List = list ? list->AsList() : nullptr;
  _Effect = AsComp(_Wnd->GetChild("Effect"));
  if (_Effect) _Effect->SetVisible(false);
  _Status = _Wnd->GetController("status");
  if (_List) {
    _List->SetItemRenderer([this](int index, gui::Object* item) { RenderItem(index, item); });
    _List->OnClickItem([this](int index, gui::Object*) { OnTap(index); });
  }
  if (_Status) {
    // Set silently and before the handler is attached, so the list is filled once, by the explicit
    // call further down.
    _Status->SetSelectedIndexSilently(0);
    _Status->OnChanged([this](gui::Controller& c) {
      if (_List) _List->SetNumItems(kCounts[static_cast<std::size_t>(std::clamp(c.SelectedIndex(), 0, 2))]);
    });
    for (int i = 0; i < 3; ++i)
      if (gui::Object* tab = _Wnd->GetChild("btn" + std::to_string(i)))
        tab->OnClick([this, i] {
          // The tab only moves the controller; the list follows through the handler above.
          if (_Status) _Status->SetSelectedIndex(i);
        });
  }
  if (_List) _List->SetNumItems(kCounts[0]);
  return UIBase::OnOpen();
}

void CardThemeWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("主题！"));
  for (int i = 0; i < 3; ++i)
    if (gui::Object* tab = _Wnd->GetChild("btn" + std::to_string(i))) MText(tab, kTabs[i]);
  Redraw();
}

// Shared by the list tiles and the unlock effect's card, which have the same children and
// controllers.
void CardThemeWnd::Preview(gui::Component* tile, int kind, int id) {
  if (!tile) return;
  gui::Controller* type = tile->GetController("type");
  if (kind == ThemeCtrl::BACKGROUND) {
    if (type) type->SetSelectedIndex(0);
    // Picture names count from 1: theme 0 uses fengjing_1 and theme 5 uses fengjing_6.
    if (gui::Object* icon = tile->GetChild("icon"); icon && icon->AsLoader())
      icon->AsLoader()->SetURL(gui::Package::ItemURL("Card", "fengjing_" + std::to_string(id + 1)));
    return;
  }
  if (type) type->SetSelectedIndex(1);
  gui::Component* card = AsComp(tile->GetChild("card"));
  if (!card) return;
  if (gui::Controller* status = card->GetController("status"))
    status->SetSelectedIndex(kind == ThemeCtrl::BACK ? 0 : 1);
  if (kind == ThemeCtrl::BACK)
    ThemeCtrl::SetBackground(card, id);
  else
    ThemeCtrl::SetFront(card, kPreviewCard, id);
}

// Sets the badge's visibility in every branch, so a tile drawn earlier for another theme or tab
// keeps nothing stale.
void CardThemeWnd::RenderItem(int index, gui::Object* item) {
  gui::Component* tile = AsComp(item);
  if (!tile) return;
  tile->SetName("theme" + std::to_string(index));  // a script taps a tile by name
  const int kind = Kind();
  const int key = KeyOf(kind, index);
  const Theme* row = ThemeManager::GetSingleData(key);
  const bool locked = IsLocked(row, key);
  if (auto* badge = AsComp(tile->GetChild("coin"))) {
    gui::Controller* status = badge->GetController("status");
    gui::Object* title = badge->GetChild("title");
    // Video is tested before coins, as in OnTap, so a theme with both shows the video badge and is
    // unlocked that way.
    if (row && row->Video > 0) {
      badge->SetVisible(locked);
      if (status) status->SetSelectedIndex(1);
      if (title) MText(title, "免费[大]");
    } else if (row && row->Coin > 0) {
      badge->SetVisible(locked);
      if (status) status->SetSelectedIndex(0);
      if (title && title->AsTextField()) title->AsTextField()->SetText(std::to_string(row->Coin));
    } else {
      badge->SetVisible(false);
    }
  }
  Preview(tile, kind, index);
  if (gui::Controller* select = tile->GetController("select"))
    select->SetSelectedIndex(ThemeCtrl::GetTheme(kind) == index ? 1 : 0);
}

void CardThemeWnd::Redraw() {
  if (_List) _List->RefreshItems();
}

void CardThemeWnd::OnTap(int index) {
  const int kind = Kind();
  // The lists differ in length: index 10 is valid for backs but not for faces.
  if (index < 0 || index >= kCounts[static_cast<std::size_t>(kind)]) return;
  const int key = KeyOf(kind, index);
  const Theme* row = ThemeManager::GetSingleData(key);
  // Past this point row is not null and has a video or a price, which the code below relies on.
  if (!IsLocked(row, key)) {
    Choose(kind, index);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  if (row->Video > 0) {
    // With no video ready the tap does nothing and the theme stays locked.
    if (!Msg::HasVideo()) return;
    // Only a video watched to its end unlocks.
    Msg::ShowVideo([this, alive, kind, index](bool watched) {
      if (!watched || alive.expired() || !*alive.lock()) return;
      Unlock(kind, index);
    });
    return;
  }
  const int price = row->Coin;
  if (Msg::GetCoins() < price) {
    Msg::Send(MsgID::OpenShop);
    // This is the overriding Close, so an unlock earlier in the same opening still asks for its
    // interstitial here.
    Close();
    return;
  }
  // Kind, index and price are captured by value, so changing tabs while the dialog is up cannot
  // change what is bought.
  Msg::Send(MsgID::TipWnd, 0, price, [this, alive, kind, index, price] {
    if (alive.expired() || !*alive.lock()) return;
    // The balance may have changed since the tap (another window spent it,
    // a second dialog paid first): the theme is handed over only for a
    // payment the coin keeper accepted.
    if (Msg::ResultInt(Msg::Send(MsgID::UseCoin, price)) != 1) {
      engine::Log::Debug("themes: payment refused, theme " + std::to_string(KeyOf(kind, index)) + " stays locked");
      Msg::Send(MsgID::OpenShop);
      return;
    }
    Unlock(kind, index);
  });
}

void CardThemeWnd::Choose(int kind, int index) {
  ThemeCtrl::SetTheme(kind, index);
  Redraw();
}

// The purchase and the choice are stored before the window is tested, so a theme paid for after
// the window closed is still handed over. Only the redraw and the effect need an open window.
void CardThemeWnd::Unlock(int kind, int index) {
  ThemeCtrl::Buy(KeyOf(kind, index));
  ThemeCtrl::SetTheme(kind, index);
  Change = true;
  if (!_Exist()) return;
  Redraw();
  if (!_Effect) return;
  if (auto* card = AsComp(_Effect->GetChild("card"))) {
    // The effect shows the theme as already owned, without a price badge or tick.
    if (gui::Object* badge = card->GetChild("coin")) badge->SetVisible(false);
    if (gui::Controller* select = card->GetController("select")) select->SetSelectedIndex(0);
    Preview(card, kind, index);
  }
  _Effect->SetVisible(true);
  if (gui::Transition* show = _Effect->GetTransition("show")) show->Play();
  std::weak_ptr<bool> alive = alive_;
  gui::Component* effect = _Effect;
  gui::Tween::DelayedCall(kEffectSeconds, [this, alive, effect] {
    // OnClose clears _Effect and a new opening may find another component, so a timer from an
    // earlier opening leaves the new one alone.
    if (alive.expired() || !*alive.lock() || _Effect != effect) return;
    _Effect->SetVisible(false);
    Redraw();
  });
}

void CardThemeWnd::Close() {
  // Tested before the base class starts closing; a repeated call during the close then asks for no
  // second interstitial.
  if (_Exist() && !IsClosing() && !IsClosePending() && Change) Msg::ShowInterstitial([](bool) {});
  UIBase::Close();
}

bool CardThemeWnd::OnClose() {
  // These point into the window's own tree and are dropped before the base class closes it.
  _List = nullptr;
  _Effect = nullptr;
  _Status = nullptr;
  return UIBase::OnClose();
}
