/*
 * Shows the rules in one window with two faces, a text page and a paged guide. SetGuide picks the
 * face, OnOpen looks up the parts and wires the buttons and the list's touches to _Pager, and
 * ApplyFace then switches the layout and fills the guide. A page turn is decided by _Pager and
 * carried out by ShowPage, which brings the controller and the list to the same page. _Type and
 * _List point into the open window, so OnClose drops them.
 */
#include "spider_windows/RuleWnd.h"

#include <array>
#include <string_view>

#include "core/Msg.h"
#include "data/MText.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Transition.h"
#include "spider/rules/CardTypes.h"

namespace {

const gui::DeclaredLookups kLookups{{
    .package = "RuleWnd",
    .component = "RuleWnd",
    .landscape = true,
    .children = {"_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/_Blank", "_TexPanel/scr", "list", "left", "right",
                 "play", "play/title"},
    .controllers = {{"", {"status", "type"}}, {"_TexPanel/scr", {"lge"}}},
    .transitions = {{"", {"up_in", "down_out"}}, {"right", {"tran"}}},
    .kinds =
        {{"list", "list"}, {"left", "button"}, {"right", "button"}, {"play", "button"}, {"_BtmPanel/title", "text"}},
    .images = {"guiz_1", "guiz_2", "guiz_3", "guiz_4", "guiz_5", "guiz_6", "guiz_7", "guide_arrow"},
}};

// What each list item of the guide shows, and its picture.
const gui::DeclaredLookups kItemLookups{{
    .package = "RuleWnd",
    .component = "GuideItem",
    .children = {"icon", "title"},
    .kinds = {{"icon", "loader"}, {"title", "text"}},
}};
const gui::DeclaredLookups kWideItemLookups{{
    .package = "RuleWnd",
    .component = "GuideItemWide",
    .children = {"icon", "title"},
    .kinds = {{"icon", "loader"}, {"title", "text"}},
}};

// Page 5 repeats page 2: the goal is worth saying twice.
const std::array<const char*, GuidePager::kPages> kPageTexts = {
    "游戏中分三种难度的等级,分别是“初级”(一个花色)、“中级”(两个花色）和“高级”(四组花色)"
    "。蜘蛛纸牌开始会以两副牌来发牌，共104张牌,初级和中级只有2个花色",
    "游戏目标是按数字大小顺序组合桌面上的牌,相同花色并且从K到A逆序排列的牌就可以进行消除,"
    "最终移除桌面上所有的牌取得胜利",
    "游戏开始时，共发十叠牌，每叠最上面一张牌正面朝上。左边的四叠牌每叠六张，右边的六叠牌则是每叠五张,"
    "其余的牌则是放在窗口右上角的牌堆中(当玩家要发新牌时就点击这个牌堆)",
    "当没有可以移动的牌时，点击右上角牌堆，发一组牌。下面有空叠的时候，不然点击牌堆发牌",
    "游戏目标是按数字大小顺序组合桌面上的牌,相同花色并且从K到A逆序排列的牌就可以进行消除,"
    "最终移除桌面上所有的牌取得胜利",
    "自动发牌后玩家可以移动桌面牌堆上面的牌,只能逆序连续放置.仅当一组牌是同花色并且逆序连续放置时,该组纸牌才可同时移动",
    "使用魔棒可以消除牌桌上K到A一组牌",
};

// Goes down one level at a time, since each step may be missing or not be a component. Null tells
// the caller to leave the text page as it is.
gui::Controller* LgeController(gui::Component* wnd) {
  auto* panel = wnd->GetChild("_TexPanel");
  auto* scr = panel && panel->AsComponent() ? panel->AsComponent()->GetChild("scr") : nullptr;
  return scr && scr->AsComponent() ? scr->AsComponent()->GetController("lge") : nullptr;
}

}  // namespace

const gui::DeclaredLookups& RuleWnd::Lookups() const { return kLookups; }

// The position in kOrder is the page index of the controller "lge", so the two orders must agree.
// "German" gives 5; a language that is not listed gives 0, the English page.
int RuleWnd::TextPageOf(const std::string& language) {
  static const std::array<std::string_view, 13> kOrder = {
      "English", "ChineseSimplified", "ChineseTraditional", "Arabic", "French",
      "German",  "Indonesian",        "Japanese",           "Korean", "Portuguese",
      "Russian", "Spanish",           "Vietnamese"};
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == language) return static_cast<int>(i);
  return 0;
}

void RuleWnd::StartGame(bool forced) {
  // The key is written after every start, forced or not, so one press of the start button also
  // stops later closes from starting a game.
  if (!forced && PlayerPrefsMgr::GetInt(kStartedKey, 0) != 0) return;
  Msg::Send(MsgID::OpenSettingWnd, -1);
  Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::LIVING));
  PlayerPrefsMgr::SetInt(kStartedKey, 1);
}

void RuleWnd::SetGuide(bool guide) {
  if (_Guide == guide) return;
  _Guide = guide;
  // Reached only when the face changes: asking for the guide again returns above and keeps its
  // page.
  if (guide) _Pager = GuidePager{};
  if (_Exist()) ApplyFace();
}

void RuleWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("游戏规则！"));
  if (auto* lge = LgeController(_Wnd.get())) lge->SetSelectedIndex(TextPageOf(LgeMgr::Current()));
  if (auto* play = _Wnd->GetChild("play")) MText(play, "现在开始");
  // The page texts are set by the item renderer, so they follow a language change only when the
  // items are rendered again.
  if (_List) _List->RefreshItems();
}

bool RuleWnd::OnOpen() {
  UIBase::OnOpen();
  _Started = false;
  _Type = _Wnd->GetController("type");
  _List = _Wnd->GetChild("list") ? _Wnd->GetChild("list")->AsList() : nullptr;
  if (_Type) _Type->OnChanged([this](gui::Controller&) { _Pager.ControllerChanged(); });
  if (auto* left = _Wnd->GetChild("left"))
    left->OnClick([this](gui::EventContext&) {
      // The pager answers whether the page was turned; on false nothing is redrawn.
      if (_Pager.Left()) ShowPage(_Pager.page);
    });
  if (auto* right = _Wnd->GetChild("right"))
    right->OnClick([this](gui::EventContext&) {
      if (_Pager.Right()) ShowPage(_Pager.page);
    });
  if (auto* play = _Wnd->GetChild("play"))
    play->OnClick([this](gui::EventContext&) {
      if (_Started) return;
      // Set before Close, because OnClose reads it to skip its own start. It also makes a second
      // tap return above.
      _Started = true;
      StartGame(true);
      Close();
    });
  if (_List) {
    _List->On(gui::EventType::TouchBegin, [this](gui::EventContext& e) { _Pager.TouchBegin(e.Position().x); });
    _List->On(gui::EventType::TouchEnd, [this](gui::EventContext& e) {
      _Pager.TouchEnd(e.Position().x);
      // Turned or not, the list settles on the pager's page.
      ShowPage(_Pager.page);
    });
  }
  // Comes last: filling the guide needs _List and _Type from the lookups above.
  ApplyFace();
  return true;
}

void RuleWnd::ApplyFace() {
  if (auto* status = _Wnd->GetController("status")) status->SetSelectedIndex(_Guide ? 1 : 0);
  if (_Guide) FillGuide();
}

void RuleWnd::FillGuide() {
  if (!_List) return;
  _List->SetItemRenderer([](int index, gui::Object* item) {
    auto* c = item->AsComponent();
    if (!c || index < 0 || index >= GuidePager::kPages) return;
    if (auto* title = c->GetChild("title")) MText(title, kPageTexts[static_cast<std::size_t>(index)]);
    // The pictures count from 1 and the items from 0: item 0 shows guiz_1 and item 6 shows guiz_7.
    if (auto* icon = c->GetChild("icon"))
      if (auto* loader = icon->AsLoader()) loader->SetURL("ui://RuleWnd/guiz_" + std::to_string(index + 1));
  });
  _List->SetNumItems(GuidePager::kPages);
  ShowPage(_Pager.page);
  if (auto* right = _Wnd->GetChild("right"); right && right->AsComponent())
    if (auto* tran = right->AsComponent()->GetTransition("tran")) tran->Play();
}

void RuleWnd::ShowPage(int page) {
  if (page < 0 || page >= GuidePager::kPages) return;
  // Stored even when the window is closed, so the next FillGuide starts on this page unless
  // SetGuide resets the pager first.
  _Pager.page = page;
  if (!_Exist()) return;
  if (_Type) _Type->SetSelectedIndex(page);
  if (_List) {
    _List->SetCurrentPage(page, true);
    _List->SetSelectedIndex(page);
  }
}

void RuleWnd::Reopen() {
  if (!_Exist()) return;
  // Tells OnClose that this is a rebuild: it skips the game start and opens the window again.
  _Reopening = true;
  Close();
}

bool RuleWnd::OnClose() {
  // Copied and cleared before anything else, so the window opened below starts with the flag down
  // and its next close counts as a real one.
  const bool reopen = _Reopening;
  _Reopening = false;
  // Only the guide starts a game on closing: the text page never replaces
  // a game in progress, even when no game was ever started from here.
  if (_Guide && !reopen && !_Started) StartGame(false);
  _Type = nullptr;
  _List = nullptr;
  UIBase::OnClose();
  // Opened only after the base class has closed the old layout. _Guide and _Pager are left alone
  // here, so the same face and page come back.
  if (reopen) Open();
  return true;
}
