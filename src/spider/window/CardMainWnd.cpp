/*
 * Runs the Spider game window by connecting its parts to the gui component and passing events on
 * to them. Opening creates the parts once in BuildParts(), points them at the current component in
 * BindParts(), then refreshes them so the first frame is right. Later, frame ticks go through
 * OnUpdate() to the buttons and the idle counter, touches go through OnTouch(), and state changes
 * arrive as RefreshPanels() or FullRefresh(). The parts are created together, so a set _CardUI
 * stands for all of them; whether the component exists is a separate question, asked through
 * _Exist().
 */
#include "spider/window/CardMainWnd.h"

#include <any>

#include "data/MText.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/TextField.h"
#include "spider/board/CardArray.h"
#include "spider/board/CardCollect.h"
#include "spider/board/CardDealer.h"
#include "spider/board/PositionMgr.h"
#include "spider/input/StaticInput.h"
#include "spider/motion/RealCardAnimator.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/CardStep.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/RedSys.h"
#include "spider/window/CardUI.h"
#include "spider/window/CardUpdate.h"

namespace {
// Names the elements that the window's code looks up by string, with nested children written as
// parent/child and the empty path standing for the window itself. Text(), ChangeLge() and
// CardUI::Bind() use the same names, so a renamed element has to change here and there. Only
// "_Button_2" lists the transition "tran": the middle button keeps index 2, new game, in both hand
// layouts.
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "Card01",
    .landscape = true,
    .children = {"_DeskTop",
                 "_Dealer",
                 "_Collect",
                 "_BtmPanel",
                 "_BtmPanel/_Theme",
                 "_BtmPanel/score",
                 "_BtmPanel/step",
                 "_BtmPanel/t2",
                 "_BtmPanel/mode",
                 "_ButtonGroup",
                 "_Task",
                 "_Task/red",
                 "_Mobang",
                 "_Mobang/title",
                 "_CollectCard",
                 "_DeskTop/n1",
                 "_DeskTop/n2",
                 "_DeskTop/n3",
                 "_DeskTop/n4",
                 "_DeskTop/n5",
                 "_DeskTop/n6",
                 "_DeskTop/n7",
                 "_DeskTop/n8",
                 "_DeskTop/n9",
                 "_DeskTop/n10",
                 "_Dealer/n0",
                 "_Dealer/n1",
                 "_Dealer/n2",
                 "_Dealer/n3",
                 "_Dealer/n4",
                 "_Dealer/n0/effect",
                 "_Dealer/n1/effect",
                 "_Dealer/n2/effect",
                 "_Dealer/n3/effect",
                 "_Dealer/n4/effect",
                 "_Dealer/n0/_Theme",
                 "_Dealer/n1/_Theme",
                 "_Dealer/n2/_Theme",
                 "_Dealer/n3/_Theme",
                 "_Dealer/n4/_Theme",
                 "_Collect/c0",
                 "_Collect/c1",
                 "_Collect/c2",
                 "_Collect/c3",
                 "_Collect/c4",
                 "_Collect/c5",
                 "_Collect/c6",
                 "_Collect/c7",
                 "_Collect/c0/card",
                 "_Collect/c1/card",
                 "_Collect/c2/card",
                 "_Collect/c3/card",
                 "_Collect/c4/card",
                 "_Collect/c5/card",
                 "_Collect/c6/card",
                 "_Collect/c7/card",
                 "_ButtonGroup/_Button_0",
                 "_ButtonGroup/_Button_0/title",
                 "_ButtonGroup/_Button_0/icon",
                 "_ButtonGroup/_Button_0/red",
                 "_ButtonGroup/_Button_1",
                 "_ButtonGroup/_Button_1/title",
                 "_ButtonGroup/_Button_1/icon",
                 "_ButtonGroup/_Button_1/red",
                 "_ButtonGroup/_Button_2",
                 "_ButtonGroup/_Button_2/title",
                 "_ButtonGroup/_Button_2/icon",
                 "_ButtonGroup/_Button_2/red",
                 "_ButtonGroup/_Button_3",
                 "_ButtonGroup/_Button_3/title",
                 "_ButtonGroup/_Button_3/icon",
                 "_ButtonGroup/_Button_3/red",
                 "_ButtonGroup/_Button_4",
                 "_ButtonGroup/_Button_4/title",
                 "_ButtonGroup/_Button_4/icon",
                 "_ButtonGroup/_Button_4/red"},
    .controllers =
        {
            {"", {"status"}},
            {"_Mobang", {"type"}},
            {"_ButtonGroup/_Button_0", {"alpha"}},
            {"_ButtonGroup/_Button_1", {"alpha"}},
            {"_ButtonGroup/_Button_2", {"alpha"}},
            {"_ButtonGroup/_Button_3", {"alpha"}},
            {"_ButtonGroup/_Button_4", {"alpha"}},
            {"_Collect/c0/card", {"status"}},
            {"_Collect/c1/card", {"status"}},
            {"_Collect/c2/card", {"status"}},
            {"_Collect/c3/card", {"status"}},
            {"_Collect/c4/card", {"status"}},
            {"_Collect/c5/card", {"status"}},
            {"_Collect/c6/card", {"status"}},
            {"_Collect/c7/card", {"status"}},
            {"_Dealer/n0", {"status"}},
            {"_Dealer/n1", {"status"}},
            {"_Dealer/n2", {"status"}},
            {"_Dealer/n3", {"status"}},
            {"_Dealer/n4", {"status"}},
        },
    .transitions =
        {
            {"_ButtonGroup/_Button_2", {"tran"}},
        },
    .kinds =
        {
            {"_BtmPanel/_Theme", "loader"},
            {"_BtmPanel/score", "text"},
            {"_BtmPanel/step", "text"},
            {"_BtmPanel/t2", "text"},
            {"_BtmPanel/mode", "text"},
            {"_Task", "button"},
            {"_Mobang", "button"},
            {"_CollectCard", "button"},
            {"_ButtonGroup/_Button_0", "button"},
            {"_ButtonGroup/_Button_1", "button"},
            {"_ButtonGroup/_Button_2", "button"},
            {"_ButtonGroup/_Button_3", "button"},
            {"_ButtonGroup/_Button_4", "button"},
        },
    .images = {"_ButtonIcon_0", "_ButtonIcon_1", "_ButtonIcon_2", "_ButtonIcon_3", "_ButtonIcon_4", "fengjingtu_1",
               "PM_F_1", "_Coin"},
}};
}  // namespace

const gui::DeclaredLookups& CardMainWnd::Lookups() const { return kLookups; }

CardMainWnd::CardMainWnd() = default;
CardMainWnd::~CardMainWnd() = default;

// The conditional covers the whole && chain, so the result is 4 only when all three tests hold.
// _CardUpdate is tested first because it is null until the first open, when BuildParts() creates
// it.
std::uint8_t CardMainWnd::_CanShowAdsBanner() const { return _CardUpdate && _Exist() && _CardUpdate->Idle() ? 4 : 0; }

// _Exist() has to come first, as it guards the use of _Wnd.
bool CardMainWnd::Showing() const { return _Exist() && _Wnd->Visible(); }

// Walks from the window to the bottom panel to the named child and gives null when a link is
// missing or the child is no text field. Callers must test the result.
gui::TextField* CardMainWnd::Text(const char* name) const {
  if (!_Wnd) return nullptr;
  gui::Object* panel = _Wnd->GetChild("_BtmPanel");
  gui::Object* o = panel && panel->AsComponent() ? panel->AsComponent()->GetChild(name) : nullptr;
  return o ? o->AsTextField() : nullptr;
}

void CardMainWnd::BuildParts() {
  // The parts outlive a single opening: a second OnOpen() returns here, keeps the same objects and
  // their callbacks, and only binds them again.
  if (_CardUI) return;
  _CardUI = std::make_unique<CardUI>();
  _CardArray = std::make_unique<CardArray>();
  _CardDealer = std::make_unique<CardDealer>();
  _CardCollect = std::make_unique<CardCollect>();
  _CardStep = std::make_unique<CardStep>();
  _RedSys = std::make_unique<RedSys>();
  _CardUpdate = std::make_unique<CardUpdate>();

  // The panel and markers look their elements up on every call: the
  // component is rebuilt whenever the window opens again.
  auto sink = [this](const char* name) {
    // The lambda keeps the bare pointer name, so sink() must be given text that lives as long as
    // the callback, such as the literals below. The key is translated before the argument is
    // formatted into it, so the placeholder has to be present in the translated text.
    return [this, name](const std::string& key, const std::string& arg) {
      if (gui::TextField* t = Text(name)) t->SetText(CardStep::Format(MutilLge::Translate(key), arg));
    };
  };
  _CardStep->_OnScore = sink("score");
  _CardStep->_OnStep = sink("step");
  _CardStep->_OnTime = sink("t2");
  _CardStep->_OnMode = sink("mode");
  auto red = [](gui::Object* holder, bool visible) {
    if (auto* c = holder ? holder->AsComponent() : nullptr)
      if (gui::Object* r = c->GetChild("red")) r->SetVisible(visible);
  };
  // _CardUI->_Task is read at call time, not captured, so the callback follows the pointer that a
  // later Bind() stores. The local helper red is captured by value because it ends with this
  // method.
  _RedSys->_OnTaskRed = [this, red](bool visible) { red(_CardUI->_Task, visible); };
  _RedSys->_OnChallengeRed = [this, red](bool visible) { red(_CardUI->NewGameButton(), visible); };
  _RedSys->_OnMobang = [this](int count, int type) {
    gui::Component* wand = _CardUI->_Mobang;
    if (!wand) return;
    // Type 1 shows the infinity sign and ignores the count; with type 0 and count 3 the text is
    // "3". The type also serves as the page number of the controller "type".
    SetElementText(wand, type == 1 ? std::string("∞") : std::to_string(count));
    if (gui::Controller* c = wand->GetController("type")) c->SetSelectedIndex(type);
  };
}

// The order matters. SetHand() needs the pointers found by CardUI::Bind() and moves the columns,
// stock and collect area, so PositionMgr reads the window only after that. CardUpdate comes last
// because NewGameButton() finds its button by the index SetHand() stored; on a fresh component it
// would otherwise get null and the attention transition would never play.
void CardMainWnd::BindParts() {
  _CardUI->Bind(_Wnd.get());
  _CardUI->SetHand();
  _CardUI->SetShowTime();
  PositionMgr::ResetUI(_Wnd.get());
  _CardArray->Bind(_Wnd.get());
  // The board's views animate and listen only once a board is up.
  RealCardAnimator::Install();
  StaticInput::Install();
  _CardDealer->Bind(_Wnd.get());
  _CardCollect->Bind(_Wnd.get());
  _CardUpdate->Bind(_Wnd.get(), _CardUI->NewGameButton());
}

bool CardMainWnd::OnOpen() {
  // Has to precede BindParts(), which uses the parts without testing them for null.
  BuildParts();
  UIBase::OnOpen();
  _Wnd->SetOpaque(true);
  // Any touch on the board (bubbled from wherever it landed).
  _Wnd->OnClick([this] { OnTouch(); });
  _Wnd->On(gui::EventType::Drop, [](gui::EventContext& ctx) { StaticInput::_EmptyDrop(ctx); });
  BindParts();
  ChangeLge();
  // The board's first frame already shows the figures, badges and empty
  // collect place of the game to come, not the package's sample state; the
  // stock and columns are the deal's to set.
  _CardCollect->Refresh();
  _RedSys->Refresh();
  if (_CardStep) _CardStep->Refresh();
  _CardUI->RefreshUndo();
  return true;
}

// May be called before the window was ever opened, and then does nothing. SetHand() is called for
// the button titles, which it sets along with the layout.
void CardMainWnd::ChangeLge() {
  if (!_CardUI || !_Exist()) return;
  _CardUI->SetHand();
  if (_CardStep) _CardStep->Refresh();
  if (gui::Object* b = _Wnd->GetChild("_CollectCard")) MText(b, "完成");
  if (_Wnd->GetChild("_Task")) MText(_Wnd->GetChild("_Task"), "任务");
}

void CardMainWnd::Rebind() {
  if (!_Exist() || !_CardUI) return;
  // Binding also hides the auto-finish button and clears _StartCollect, so an automatic finish
  // stops here until the button is shown and pressed again. The cards are rendered afterwards,
  // when the anchors match the new layout.
  BindParts();
  CardPools::SwithScreen();
}

// Runs for clicks that bubble up to the window. The hint, wand and auto-finish buttons stop their
// clicks in CardUI, so those do not get here.
void CardMainWnd::OnTouch() {
  PromptTool::Break();
  if (_CardUpdate) {
    _CardUpdate->Restart();
    // Restart() only zeroes the counters; the idle page stays until it is set back here, which
    // also makes _CanShowAdsBanner() return 0 again.
    _CardUpdate->SetIdle(false);
  }
}

void CardMainWnd::HideStockAndCollected() {
  CardPools::SetCards();
  CardPools::RefreshHide();
}

void CardMainWnd::RefreshPanels() {
  // One test is enough for the stock, collect area and markers used below, since BuildParts()
  // creates them all in the same call.
  if (!_CardUI) return;
  _CardDealer->Refresh();
  _CardCollect->Refresh();
  _RedSys->Refresh();
  if (_CardStep) _CardStep->Refresh();
  // An undo pops its snapshot only when its flights land, after its step was
  // counted: the refresh that follows dims the button at once.
  _CardUI->RefreshUndo();
}

void CardMainWnd::FullRefresh() {
  if (!_CardUI) return;
  _CardArray->RefreshAll();
  RefreshPanels();
  // Cleared last, once columns and panels have been redrawn. This happens even while a collection
  // or the wand is still playing, so a false _IsTween alone does not mean that nothing moves.
  CardCore01::_IsTween = false;
}

void CardMainWnd::OnUpdate(int tick) {
  // While the window is hidden no ticks are passed on, so the idle and attention counters stand
  // still and go on from the same value when it shows again.
  if (!Showing() || !_CardUI) return;
  _CardUI->Update(tick);
  _CardUpdate->Update(tick);
}
