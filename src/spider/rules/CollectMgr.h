#pragma once
// Collection of completed king-to-ace runs: a queue of reported columns,
// one collection at a time, started every 16 ms when the board is idle,
// animated, then moved onto the first empty collect pile. Also plays the
// magic wand's collect animation on request.
#include <vector>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"
#include "core/TimeMgr.h"

class CollectMgr final : public GameCoreBase, public ITime {
 public:
  static inline CollectMgr* _Inst = nullptr;

  CollectMgr();
  ~CollectMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;

  // CARD01_COLLECT: MsgInt (a column) or MsgInt3 (column, king id, colour).
  IMsgRst* OnCollect(IMsg* msg);
  // The 16 ms timer: start the waiting collection when the board is idle.
  void OnTimer();
  void StartTimer();

  // A column reported a complete run.
  void Request(int column);
  // A collection waiting or under way.
  bool Collecting() const { return _Slot >= 0 || _OldSlot >= 0; }
  // The wand's animation request.
  void WandRequest(int column, int kingId, int color);

  int _Slot = -1;           // column to be collected next
  std::vector<int> _Later;  // columns waiting behind it, in report order
  int _OldSlot = -1;        // column whose collection is under way
  int _Current = -1;        // collect animation used last (0..3)
  TimeEventRef _Timer;

  // The king of a complete run at the bottom of a column and its colour;
  // -1 when the column holds no king followed by twelve SHOW cards.
  static int FindRunKing(int column, int& color);

 private:
  void Start(int column);
  void Finish(int column);
  void Drop();
};
