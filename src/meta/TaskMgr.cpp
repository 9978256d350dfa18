/*
 * Runs the tasks while the game is open: it takes CompleteTask messages, follows the change of
 * day, and hands out rewards for claims and chests. Changes to the list end in SaveAndRefresh,
 * which writes it and then publishes the number of claimable tasks. InitMgr has to run first, as
 * it creates the list that the rest works on. Claim and OpenChest only mark and answer an amount;
 * the window pays the coins.
 */
#include "meta/TaskMgr.h"

#include <string>

#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "meta/TaskWnd.h"
#include "platform/SDKUtils.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/ChallengeTool.h"
#include "spider/rules/StatsEnums.h"

TaskMgr* TaskMgr::_Inst = nullptr;

TaskMgr::TaskMgr() { _Inst = this; }

// Clears the shared pointer only if it still names this object, so destroying an older manager
// does not unhook a newer one.
TaskMgr::~TaskMgr() {
  if (_Inst == this) _Inst = nullptr;
}

// The list must exist before Login, which uses it without a check. Login also sets _Today before
// the messages are bound, so an advance cannot arrive while the day is still 0.
void TaskMgr::InitMgr() {
  _DataMgr = std::make_unique<TaskDataMgr>();
  Login(ChallengeTool::GetNowKey());
  Bind(MsgID::CompleteTask, &TaskMgr::OnCompleteTask);
  Bind(MsgID::OpenTaskWnd, &TaskMgr::OnOpenTaskWnd);
  RegisterAutomation();
}

// BeginDay goes first: run after the advances, it would wipe the daily login just counted. Calling
// this again on the same day adds no second login day, since CountLoginDay looks at the stamp.
void TaskMgr::Login(int today) {
  _Today = today;
  TaskDataMgr& d = *_DataMgr;
  if (d.BeginDay(today)) engine::Log::Debug("tasks: a new day, " + std::to_string(today) + "; the dailies start again");
  tasks::Advance(d._Data, TaskType::Daily_Login, 1, true, today);
  tasks::CountLoginDay(d._Data, today);
  d.MarkChanged();
  SaveAndRefresh();
}

// Ticks add up to kSaveEveryMs: at 16 a tick, the 313th brings the sum to 5008 and triggers the
// work, then counting restarts from 0. A change of day is therefore noticed at the next such
// point, not at the exact moment.
void TaskMgr::OnUpdate(int tick) {
  if (!_DataMgr) return;
  _SaveTime += tick;
  if (_SaveTime < kSaveEveryMs) return;
  _SaveTime = 0;
  const int today = ChallengeTool::GetNowKey();
  if (today != _Today)
    Login(today);
  else
    SaveAndRefresh();
}

// Past stamps are cleared before Save so that they go into the same write. Save does nothing when
// the list is unchanged, but the count, the red point and the badge are sent out each time.
void TaskMgr::SaveAndRefresh() {
  TaskDataMgr& d = *_DataMgr;
  if (tasks::ClearPastDays(d._Data, _Today)) d.MarkChanged();
  d.Save();
  const int count = tasks::ClaimableCount(d._Data);
  CardCore01::_TaskClaim = count;
  Msg::Send(MsgID::RED_SYS, static_cast<int>(REDSYS::TASK));
  SDKUtils::inst().SetBadger(count);
  if (_Wnd) _Wnd->MarkDirty();
}

// A kind that no task uses, or whose daily tasks are already done today, changes nothing and
// causes no write.
void TaskMgr::CompleteTask(TaskType kind, int value, bool add) {
  if (!_DataMgr) return;
  if (tasks::Advance(_DataMgr->_Data, kind, value, add, _Today)) {
    _DataMgr->MarkChanged();
    SaveAndRefresh();
  }
}

// The task is marked before the save, so the stored list already shows it claimed when the reward
// is answered. `t` is still valid after SaveAndRefresh because nothing there resizes the list.
int TaskMgr::Claim(int id) {
  TaskData* t = _DataMgr ? _DataMgr->Find(id) : nullptr;
  if (!t || !t->CanClaim()) return 0;
  t->_Claimed = true;
  _DataMgr->MarkChanged();
  SaveAndRefresh();
  return t->Reward();
}

// Rebuilds the display list on the way, so _ShowData is fresh afterwards; RefreshChests relies on
// that. It counts shown tasks only, whereas the claimable count covers the whole list.
int TaskMgr::Completed() { return tasks::CompletedCount(_DataMgr->_Data, _DataMgr->BuildDisplay()); }

bool TaskMgr::ChestOpened(int index) const { return PlayerPrefsMgr::GetInt(tasks::ChestKey(_Today, index), 0) != 0; }

// With 3 completed tasks, chest 1 answers 100 the first time and 0 after that, because the mark is
// set before the coins are answered.
int TaskMgr::OpenChest(int index) {
  if (!tasks::ChestReady(Completed(), index, ChestOpened(index))) return 0;
  PlayerPrefsMgr::SetInt(tasks::ChestKey(_Today, index), 1, false);
  return tasks::kDayChests[static_cast<std::size_t>(index)].coins;
}

// A message of another type is ignored, and the reply is the same either way.
IMsgRst* TaskMgr::OnCompleteTask(IMsg* msg) {
  if (auto* m = dynamic_cast<MsgTaskType*>(msg)) CompleteTask(m->_Value, m->_Value2, m->_IsAdd);
  return MsgRstInt::Zero();
}

// The window object is made on first use and reused for later openings.
IMsgRst* TaskMgr::OnOpenTaskWnd(IMsg*) {
  if (!_Wnd) _Wnd = std::make_unique<TaskWnd>();
  _Wnd->Open();
  return MsgRstInt::One();
}

// The window is closed before the base class handles the turn of the screen.
IMsgRst* TaskMgr::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return MessagerBase::_ScreenSwith(msg);
}

void TaskMgr::RegisterAutomation() {
  engine::Automation::Register("tasks", [](const std::vector<std::string>& args) -> engine::json {
    // Looks the manager up at each call instead of capturing it, so the command stays valid after
    // a manager is destroyed and answers with an error until there is one.
    TaskMgr* mgr = _Inst;
    if (!mgr || !mgr->_DataMgr) throw engine::AutomationError("the task manager is not running yet");
    const std::string sub = args.empty() ? "" : args[0];
    TaskWnd* wnd = mgr->_Wnd.get();
    // A window that is playing its closing counts as not open, matching the taps, which refuse
    // then too.
    auto needWindow = [wnd] {
      if (!wnd || !wnd->_Exist() || wnd->IsClosing()) throw engine::AutomationError("the task window is not open");
      return wnd;
    };
    engine::json reply;
    if (sub == "open") {
      Msg::Send(MsgID::OpenTaskWnd);
    } else if (sub == "claim" && args.size() == 3 && (args[1] == "id" || args[1] == "row")) {
      TaskWnd* w = needWindow();
      const int n = static_cast<int>(engine::Automation::ParseInt(args[2], "a task id or row"));
      // A row is turned into a task id before the tap, because the tap itself may change the
      // order. A row outside the list gives id 0.
      const int id = args[1] == "id" ? n : w->RowTask(n);
      reply["claimed"] = w->TapClaim(id);
    } else if (sub == "goto" && args.size() == 3 && (args[1] == "id" || args[1] == "row")) {
      TaskWnd* w = needWindow();
      const int n = static_cast<int>(engine::Automation::ParseInt(args[2], "a task id or row"));
      reply["went"] = w->TapGoTo(args[1] == "id" ? n : w->RowTask(n));
    } else if (sub == "chest" && args.size() == 2) {
      reply["opened"] =
          needWindow()->TapChest(static_cast<int>(engine::Automation::ParseInt(args[1], "a chest index")));
    } else if (!sub.empty()) {
      throw engine::AutomationError(
          "usage: tasks [open | claim id ID | claim row N | goto id ID | goto row N | chest I]");
    }
    // The report is put together after the command has run, so it shows the list as the command
    // left it. Without a command, the report is all that happens.
    TaskDataMgr& d = *mgr->_DataMgr;
    engine::json list = engine::json::array();
    for (const TaskData& t : d._Data)
      list.push_back({{"id", t._TaskID},
                      {"kind", static_cast<int>(t.Kind())},
                      {"daily", t.Daily()},
                      {"progress", t._Progress},
                      {"target", t.Target()},
                      {"claimed", t._Claimed},
                      {"claimable", t.CanClaim()},
                      {"time", t._Time},
                      {"reward", t.Reward()}});
    engine::json shown = engine::json::array();
    for (int i : d.BuildDisplay()) shown.push_back(d._Data[static_cast<std::size_t>(i)]._TaskID);
    engine::json chests = engine::json::array();
    for (int i = 0; i < static_cast<int>(tasks::kDayChests.size()); ++i) chests.push_back(mgr->ChestOpened(i));
    reply["today"] = mgr->_Today;
    reply["tasks"] = std::move(list);
    reply["shown"] = std::move(shown);
    reply["claimable"] = tasks::ClaimableCount(d._Data);
    reply["completed"] = mgr->Completed();
    reply["chests"] = std::move(chests);
    reply["window"] = wnd && wnd->_Exist() && !wnd->IsClosing();
    return reply;
  });
}
