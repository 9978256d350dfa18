#pragma once
// Tasks: counters that other features advance with `CompleteTask`, a coin
// reward for each one that reaches its target, and three day chests.
//
// Every advance and every claim writes the list at once; anything else that
// changes it (a day that ends) is written by the 5 s tick. A claim marks
// the task claimed and credits its coins before the coin flight starts, in
// one write to the store, so a kill during the flight neither loses the
// coins nor lets the task be claimed again. Day chests are marked opened at
// the tap for the same reason.
#include <memory>

#include "core/IMgr.h"
#include "core/MessagerBase.h"
#include "meta/TaskDataMgr.h"

class TaskWnd;

class TaskMgr final : public MessagerBase, public ITime {
 public:
  static constexpr int kSaveEveryMs = 5000;
  // The one task manager, or nullptr before the registry has made it.
  static TaskMgr* _Inst;

  TaskMgr();
  ~TaskMgr() override;

  void InitMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  // Advances `kind` as `CompleteTask` does.
  void CompleteTask(TaskType kind, int value, bool add);
  // The tasks' day: a new one starts the dailies again and counts a login.
  // The start runs it; the tick runs it when the program stays open past
  // midnight.
  void Login(int today);

  // Claims task `id`: answers its reward, 0 when it cannot be claimed. The
  // caller pays the coins (CoinFlight::Pay credits and writes them at once).
  int Claim(int id);
  // Completed tasks of the display list, for the chests and the bar.
  int Completed();
  bool ChestOpened(int index) const;
  // Opens day chest `index` when it is ready: marks it opened for today and
  // answers its coins (0 when not ready). The caller pays them.
  int OpenChest(int index);

  // Writes what changed, then publishes the claimable count: the board's
  // red point (CardCore01::_TaskClaim, RED_SYS TASK) and the app badge.
  void SaveAndRefresh();

  TaskDataMgr& Data() { return *_DataMgr; }
  TaskWnd* Wnd() const { return _Wnd.get(); }
  int Today() const { return _Today; }

 private:
  IMsgRst* OnCompleteTask(IMsg* msg);
  IMsgRst* OnOpenTaskWnd(IMsg* msg);
  void RegisterAutomation();

  std::unique_ptr<TaskDataMgr> _DataMgr;
  std::unique_ptr<TaskWnd> _Wnd;
  int _Today = 0;
  int _SaveTime = 0;
};
