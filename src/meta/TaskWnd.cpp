/*
 * Shows the task list, the day's progress bar and the three chests, and turns taps into claims,
 * chest openings and jumps to other features. Refresh rebuilds the display list and sets the row
 * count, and RenderItem then fills each row and stores the task id on it. Later code finds a task
 * through that id, never by row position, since a refresh may sort the rows anew. Changes made
 * elsewhere set a dirty mark that OnUpdate picks up, so rows are not rebuilt in the middle of a
 * tap.
 */
#include "meta/TaskWnd.h"

#include <algorithm>
#include <any>

#include "core/Msg.h"
#include "data/MText.h"
#include "data/Tables.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/ProgressBar.h"
#include "gui/TextField.h"
#include "meta/CoinFlight.h"
#include "meta/ShopMgr.h"
#include "meta/TaskMgr.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"

namespace {
// The _Libao entries go with kDayChests: OnOpen and RefreshChests build these paths from the chest
// index, so another chest would look up a path that is not listed here.
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "TaskWnd",
    .landscape = true,
    .children = {"_CoinBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/_Blank", "_BtmPanel/bar",
                 "_BtmPanel/bar/title", "_BtmPanel/_List", "_BtmPanel/_Libao0", "_BtmPanel/_Libao1",
                 "_BtmPanel/_Libao2", "_BtmPanel/_Libao0/_Effect", "_BtmPanel/_Libao1/_Effect",
                 "_BtmPanel/_Libao2/_Effect", "_BtmPanel/_Libao0/title", "_BtmPanel/_Libao1/title",
                 "_BtmPanel/_Libao2/title", "_BtmPanel/_Libao0/need", "_BtmPanel/_Libao1/need",
                 "_BtmPanel/_Libao2/need"},
    .controllers = {{"_BtmPanel/_Libao0", {"state"}},
                    {"_BtmPanel/_Libao1", {"state"}},
                    {"_BtmPanel/_Libao2", {"state"}}},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"},
              {"_BtmPanel/bar", "progress"},
              {"_BtmPanel/bar/title", "text"},
              {"_BtmPanel/_List", "list"},
              {"_BtmPanel/_Libao0", "button"},
              {"_BtmPanel/_Libao1", "button"},
              {"_BtmPanel/_Libao2", "button"},
              {"_BtmPanel/_Libao0/title", "text"},
              {"_BtmPanel/_Libao0/need", "text"}},
}};

// One row of the list.
const gui::DeclaredLookups kItemLookups{{
    .package = "Card",
    .component = "TaskItem",
    .children = {"icon", "desc", "bar", "bar/title", "reward", "coinLab", "_ClaimBtn", "_GoToBtn", "_Done"},
    .kinds = {{"icon", "loader"},
              {"desc", "text"},
              {"bar", "progress"},
              {"reward", "text"},
              {"coinLab", "text"},
              {"_ClaimBtn", "button"},
              {"_GoToBtn", "button"},
              {"_Done", "image"}},
    .images = {"_TaskIcon_login", "_TaskIcon_video", "_TaskIcon_share", "_TaskIcon_coin", "_TaskIcon_win",
               "_TaskIcon_streak", "_TaskIcon_trophy", "_TaskIcon_challenge", "_TaskIcon_list", "_TaskIcon_star"},
}};

// Accepts null and objects that are no component, so calls can be chained and a missing part ends
// in null instead of a crash.
gui::Object* Child(gui::Object* o, const std::string& path) {
  auto* c = o ? o->AsComponent() : nullptr;
  return c ? c->GetChildByPath(path) : nullptr;
}

void SetShown(gui::Object* o, bool on) {
  if (o) o->SetVisible(on);
}

void SetCtrl(gui::Object* o, const char* name, int page) {
  if (auto* c = o ? o->AsComponent() : nullptr)
    if (auto* ctrl = c->GetController(name)) ctrl->SetSelectedIndex(page);
}

// Half the width and height is the centre in the object's own space, which is then converted to
// root space. A missing object gives a default point.
Vec2 CentreOf(gui::Object* o) { return o ? o->LocalToRoot({o->Width() / 2, o->Height() / 2}) : Vec2{}; }

// The pointer form of any_cast answers null for empty data or another type instead of throwing, so
// an object that was never filled reads as id 0.
int IdOf(gui::Object* o) {
  if (!o) return 0;
  if (const int* id = std::any_cast<int>(&o->Data())) return *id;
  return 0;
}

// The fill is nine-sliced: narrower than its two rounded ends it would draw
// them overlapping, so an empty bar shows no fill and a short one its ends.
void SetBar(gui::Object* o, int max, int value) {
  // The maximum is at least 1, so an empty list shows 0 of 1 and the bar never has a zero range. A
  // value of 7 with a maximum of 5 is shown as 5.
  auto* bar = dynamic_cast<gui::ProgressBar*>(o);
  if (!bar) return;
  bar->SetTitleType(gui::ProgressTitle::ValueAndMax);
  bar->SetMax(std::max(max, 1));
  bar->SetValue(std::clamp(value, 0, std::max(max, 1)));
  if (gui::Object* fill = Child(bar, "bar")) {
    fill->SetVisible(value > 0);
    // Done after SetValue, so that the minimum width is applied to the bar's final value.
    if (fill->Width() < fill->Height()) fill->SetWidth(fill->Height());
  }
}

std::string Desc(const TaskData& t) {
  if (!t._Data) return {};
  // A task without a number in its row puts the row's text parameter into the description instead.
  const std::string value = t.Target() != 0 ? std::to_string(t.Target()) : t._Data->StrParams;
  return MTextFormatted(t._Data->Desc, {value});
}
}  // namespace

const gui::DeclaredLookups& TaskWnd::Lookups() const { return kLookups; }

// Tries sizes downwards in steps of 2 and answers the first whose text fits the field's height,
// with half a unit of tolerance. An answer of 0 means that there is no field or that no size
// fitted; in the latter case the field keeps the last size tried.
int TaskWnd::FitDesc(gui::TextField* field, const std::string& text) {
  if (!field) return 0;
  SetElementText(field, text);
  for (int size = kDescFont; size >= kDescFontMin; size -= 2) {
    field->SetFontSize(size);
    if (field->TextSize().y <= field->Height() + 0.5f) return size;
  }
  return 0;
}

TaskWnd::TaskWnd() = default;
// Coin callbacks can outlive the window. They hold this flag weakly and check it before touching
// `this`; setting it to false also covers the case where someone else still shares ownership of
// it.
TaskWnd::~TaskWnd() { *alive_ = false; }

// A name added here also belongs in the images of kItemLookups, which lists the ones used so far.
// Kinds without a case get the star.
std::string TaskWnd::IconOf(TaskType kind) {
  switch (kind) {
    case TaskType::Daily_Login:
    case TaskType::LJ_Login: return "_TaskIcon_login";
    case TaskType::Daily_Ads:
    case TaskType::LJ_LookAds: return "_TaskIcon_video";
    case TaskType::Daily_Share: return "_TaskIcon_share";
    case TaskType::Daily_GetCoin:
    case TaskType::LJ_UseCoin: return "_TaskIcon_coin";
    case TaskType::CARD_COMPLETE1: return "_TaskIcon_win";
    case TaskType::CARD_COMPLETE2: return "_TaskIcon_streak";
    case TaskType::CARD_COMPLETE3: return "_TaskIcon_trophy";
    case TaskType::CARD_CHALLENGE: return "_TaskIcon_challenge";
    case TaskType::LJ_CompleteDaily: return "_TaskIcon_list";
    default: return "_TaskIcon_star";
  }
}

// Must agree with the switch in TapGoTo, whose default starts a game: a kind added here without
// its own case there would start one too.
bool TaskWnd::HasGoTo(TaskType kind) {
  switch (kind) {
    case TaskType::Daily_Ads:
    case TaskType::Daily_Share:
    case TaskType::CARD_CHALLENGE:
    case TaskType::CARD_COMPLETE1:
    case TaskType::CARD_COMPLETE2:
    case TaskType::CARD_COMPLETE3: return true;
    default: return false;
  }
}

// Row texts are set in RenderItem, so the refresh is what brings them into the new language.
void TaskWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("任务！"));
  Refresh();
}

// The renderer is set before Refresh gives the list its row count, since rows are filled through
// it. _Asking is cleared so that a request left from an earlier opening does not block this one.
bool TaskWnd::OnOpen() {
  _Dirty = false;
  _Asking = false;
  gui::Component* w = _Wnd.get();
  if (auto* list = dynamic_cast<gui::List*>(Child(w, "_BtmPanel/_List"))) {
    list->SetSelectionMode(gui::SelectionMode::None);
    list->SetItemRenderer([this](int row, gui::Object* item) { RenderItem(row, item); });
  }
  for (int i = 0; i < static_cast<int>(tasks::kDayChests.size()); ++i) {
    const std::string base = "_BtmPanel/_Libao" + std::to_string(i);
    // The index is captured by value, so each button keeps its own chest number after the loop has
    // moved on.
    if (auto* b = Child(w, base)) b->OnClick([this, i] { TapChest(i); });
    MText(Child(w, base + "/title"), std::to_string(tasks::kDayChests[static_cast<std::size_t>(i)].coins));
    MText(Child(w, base + "/need"), std::to_string(tasks::kDayChests[static_cast<std::size_t>(i)].need));
  }
  const bool ok = UIBase::OnOpen();
  Refresh();
  return ok;
}

// BuildDisplay must run before SetNumItems, because RenderItem asks RowTask, which reads the
// display list as last built.
void TaskWnd::Refresh() {
  _Dirty = false;
  TaskMgr* mgr = TaskMgr::_Inst;
  if (!_Exist() || !mgr) return;
  const auto& shown = mgr->Data().BuildDisplay();
  if (auto* list = dynamic_cast<gui::List*>(Child(_Wnd.get(), "_BtmPanel/_List")))
    list->SetNumItems(static_cast<int>(shown.size()));
  RefreshChests();
}

// Does not rebuild the list, so a row number means the order last built rather than a newly sorted
// one. Without a manager, or for a row outside the list, the answer is 0.
int TaskWnd::RowTask(int row) const {
  TaskMgr* mgr = TaskMgr::_Inst;
  if (!mgr) return 0;
  const auto& shown = mgr->Data()._ShowData;
  if (row < 0 || row >= static_cast<int>(shown.size())) return 0;
  return mgr->Data()._Data[static_cast<std::size_t>(shown[static_cast<std::size_t>(row)])]._TaskID;
}

// Also runs for row objects that showed another task before, so every part that depends on the
// task is set again, including what has to be hidden.
void TaskWnd::RenderItem(int row, gui::Object* item) {
  TaskMgr* mgr = TaskMgr::_Inst;
  const int id = RowTask(row);
  const TaskData* t = mgr ? mgr->Data().Find(id) : nullptr;
  if (!t) return;
  // This id is what ItemOf and OnUpdate use to tell which task the row shows.
  item->SetData(id);
  // Named by its task, so a script finds a row wherever the sort put it.
  item->SetName("task" + std::to_string(id));
  if (auto* icon = dynamic_cast<gui::Loader*>(Child(item, "icon"))) icon->SetURL("ui://Card/" + IconOf(t->Kind()));
  if (auto* desc = Child(item, "desc")) FitDesc(desc->AsTextField(), Desc(*t));
  const int target = t->Target();
  // Progress of 12 with target 5 is shown as 5 of 5. A target of 0 has no scale, so the bar is
  // drawn as 0 of 1 or 1 of 1.
  if (target != 0)
    SetBar(Child(item, "bar"), target, std::min(t->_Progress, target));
  else
    SetBar(Child(item, "bar"), 1, t->Reached() ? 1 : 0);
  MText(Child(item, "reward"), "奖励");
  SetElementText(Child(item, "coinLab"), " +" + std::to_string(t->Reward()));
  auto* claim = Child(item, "_ClaimBtn");
  auto* go = Child(item, "_GoToBtn");
  // Buttons are wired once per item object; a tap reads the task the row
  // shows now, since a refresh re-sorts the rows.
  for (auto* b : {claim, go}) {
    if (!b) continue;
    // The button's data serves two purposes: its value is the task id, and its presence says the
    // click is wired. It has to be read before SetData, or a new button would look wired and never
    // get its handler.
    const bool wired = b->Data().has_value();
    b->SetData(id);
    if (wired) continue;
    if (b == claim)
      b->OnClick([this, b] { TapClaim(IdOf(b)); });
    else
      b->OnClick([this, b] { TapGoTo(IdOf(b)); });
  }
  MText(claim, "领取");
  MText(go, "前往");
  // At most one of the three shows: claim when the target is reached and unpaid, go-to while it is
  // not reached and the kind leads somewhere, and the tick once claimed.
  SetShown(claim, t->CanClaim());
  // A paid task shows its tick; a go-to that leads nowhere is left out.
  SetShown(go, !t->CanClaim() && !t->_Claimed && HasGoTo(t->Kind()));
  SetShown(Child(item, "_Done"), t->_Claimed);
}

// Callers must have checked the window and the manager, as neither is tested here. Completed has
// to come before the size of _ShowData is read, since it rebuilds that list.
void TaskWnd::RefreshChests() {
  TaskMgr* mgr = TaskMgr::_Inst;
  gui::Component* w = _Wnd.get();
  const int completed = mgr->Completed();
  const int total = static_cast<int>(mgr->Data()._ShowData.size());
  SetBar(Child(w, "_BtmPanel/bar"), total, completed);
  for (int i = 0; i < static_cast<int>(tasks::kDayChests.size()); ++i) {
    auto* chest = Child(w, "_BtmPanel/_Libao" + std::to_string(i));
    const bool opened = mgr->ChestOpened(i);
    const bool ready = tasks::ChestReady(completed, i, opened);
    SetShown(Child(chest, "_Effect"), ready);
    // Opened wins over ready. With 3 completed tasks and chest 0 already opened, the pages are 2
    // for chest 0, 1 for chest 1 and 0 for chest 2.
    SetCtrl(chest, "state", opened ? 2 : ready ? 1 : 0);
  }
}

// Searches by the id stored on each row and answers null when no row shows the task, as with one
// hidden behind an earlier task of its kind.
gui::Object* TaskWnd::ItemOf(int id) const {
  auto* list = dynamic_cast<gui::List*>(Child(_Wnd.get(), "_BtmPanel/_List"));
  if (!list) return nullptr;
  for (int i = 0; i < list->NumItems(); ++i)
    if (gui::Object* item = list->GetItem(i); item && IdOf(item) == id) return item;
  return nullptr;
}

// Works for a task without a row as well: the claim still goes through, and the coins start from
// the default point.
bool TaskWnd::TapClaim(int id) {
  TaskMgr* mgr = TaskMgr::_Inst;
  if (!_Exist() || IsClosing() || !mgr) return false;
  gui::Object* item = ItemOf(id);
  const Vec2 from = CentreOf(Child(item, "icon"));
  // Claimed and written before the coins fly: a second tap finds it paid.
  const int reward = mgr->Claim(id);
  if (reward <= 0) return false;
  // Hides the button at once; the full redraw follows with a later refresh.
  SetShown(Child(item, "_ClaimBtn"), false);
  std::weak_ptr<bool> alive = alive_;
  CoinFlight::Pay(reward, from, *this, [this, alive] {
    // The window may be gone when the flight ends, so the flag is tested before `this` is used. An
    // expired pointer stops the test before it is read through.
    if (!alive.expired() && *alive.lock()) MarkDirty();
  });
  return true;
}

// Answers whether the tap led anywhere. The checks repeat what RenderItem uses to show the button,
// because scripts call this directly without one.
bool TaskWnd::TapGoTo(int id) {
  TaskMgr* mgr = TaskMgr::_Inst;
  const TaskData* t = mgr ? mgr->Data().Find(id) : nullptr;
  if (!_Exist() || IsClosing() || !t || t->CanClaim() || t->_Claimed || !HasGoTo(t->Kind())) return false;
  switch (t->Kind()) {
    case TaskType::Daily_Ads:
      // One video at a time: a second tap while one is asked for does nothing.
      if (_Asking || !Msg::HasVideo()) return false;
      // The request gets the address of _Asking, a member of this window, so alive_ goes along
      // with it to tell whether that address still exists.
      CoinFlight::PayForVideo(ShopMgr::FreeVideoReward(), _Wnd.get(), *this, alive_, &_Asking, {}, {});
      return true;
    case TaskType::Daily_Share: Msg::Send(MsgID::OnShare); return true;
    case TaskType::CARD_CHALLENGE:
      // The challenge id is set to today's key before the start message is sent, so whoever
      // handles the message finds it in place.
      ChallengeTool::_ID = ChallengeTool::GetNowKey();
      Close();
      Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::CHALLENGE));
      return true;
    // HasGoTo has already turned away the other kinds, so what arrives here are the three
    // CARD_COMPLETE ones.
    default:
      Close();
      Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::LIVING));
      return true;
  }
}

bool TaskWnd::TapChest(int index) {
  TaskMgr* mgr = TaskMgr::_Inst;
  if (!_Exist() || IsClosing() || !mgr) return false;
  // Marked opened at the tap: a tap during the flight finds it opened.
  const int coins = mgr->OpenChest(index);
  if (coins <= 0) return false;
  gui::Object* chest = Child(_Wnd.get(), "_BtmPanel/_Libao" + std::to_string(index));
  // Opening a chest does not pass through SaveAndRefresh, so the new state is drawn here directly
  // instead of waiting for the end of the flight.
  RefreshChests();
  std::weak_ptr<bool> alive = alive_;
  CoinFlight::Pay(coins, CentreOf(chest), *this, [this, alive] {
    if (!alive.expired() && *alive.lock()) MarkDirty();
  });
  return true;
}

// A pending refresh runs first, so that the loop below reads the ids of the rows as they are now.
void TaskWnd::OnUpdate(int tick) {
  (void)tick;
  if (!_Exist()) return;
  if (_Dirty) Refresh();
  auto* list = dynamic_cast<gui::List*>(Child(_Wnd.get(), "_BtmPanel/_List"));
  TaskMgr* mgr = TaskMgr::_Inst;
  if (!list || !mgr) return;
  // Asked anew at each update because a video can become ready or run out while the window is
  // open. The handler test comes first, so the question is sent only when someone can answer it.
  const bool video = !_Asking && Msg::HasHandler(MsgID::HasVideo) && Msg::HasVideo();
  for (int i = 0; i < list->NumItems(); ++i) {
    gui::Object* item = list->GetItem(i);
    const TaskData* t = mgr->Data().Find(IdOf(item));
    if (!t || t->Kind() != TaskType::Daily_Ads) continue;
    // Sets the state only when it differs, so the button is not touched on updates where nothing
    // changed.
    if (auto* go = Child(item, "_GoToBtn"); go && go->Enabled() != video) go->SetEnabled(video);
  }
}
