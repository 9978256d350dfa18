#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/IMgr.h"
#include "core/IMsg.h"
#include "core/MessagerBase.h"
#include "core/RingQueue.h"

// The bus. Dispatch is synchronous: every bound messager with a handler for
// the id runs, in binding order, on the sender's stack; the last result is
// returned. The payload goes back to its pool when the dispatch ends, the
// results at the bus's next frame tick (it is the first manager ticked).
class MessageCenter final : public IMgr, public ITime {
 public:
  MessageCenter();
  ~MessageCenter() override;

  MessageCenter(const MessageCenter&) = delete;
  MessageCenter& operator=(const MessageCenter&) = delete;

  // The one bus; nullptr before the registry has built it.
  static MessageCenter* _Inst;

  // Dispatch on the one bus. Takes ownership of `msg` (returned to its
  // pool). Every sender passes _NeedCbValue true.
  static IMsgRst* SendMessage(IMsg* msg, bool _NeedCbValue = true);
  static void _BindMessger(IMessager* messager);
  // Take a messager off the bus. The game never does; a messager that is
  // destroyed (tests) must not stay listed.
  static void _UnbindMessger(IMessager* messager);

  void BindMessger(IMessager* messager);
  IMsgRst* Dispatch(IMsg* msg);

  void InitMgr() override {}
  // Recycle every result queued since the last tick.
  void OnUpdate(int tick) override;

  const std::vector<IMessager*>& Messagers() const { return _Msgr; }
  std::size_t PendingResults() const { return _RecycleData.size(); }

  std::vector<IMessager*> _Msgr;
  RingQueue<IMsgRst*> _RecycleData;

 private:
  void LogUnhandled(MsgID id);
  std::unordered_map<std::uint16_t, int> _Unhandled;
};
