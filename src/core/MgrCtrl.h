#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/IMgr.h"
#include "core/MessagerBase.h"
#include "core/TimeMgr.h"

class MessageCenter;

// The manager registry: five managers at once, twenty-six more when
// InitMgrCtrl arrives, all in a fixed order that is also the order of their
// InitMgr calls, of their tick, and of their binding to the bus.
class MgrCtrl final : public MessagerBase {
 public:
  static constexpr std::size_t kFirstCount = 5;
  static constexpr std::size_t kDataCount = 27;

  MgrCtrl();
  ~MgrCtrl() override;

  // Handler of InitMgrCtrl; int 1. A repeated InitMgrCtrl builds nothing.
  IMsgRst* Init(IMsg* msg);
  // The frame tick from the timer service; the float is not read.
  void OnUpdate(int tick, float ignored);

  // The bus is not there yet when the registry is constructed.
  void InitBind() override {}

  struct Entry {
    std::unique_ptr<IMgr> mgr;
    ITime* time = nullptr;  // the manager's ITime side, if it has one
  };

  std::array<Entry, kFirstCount> _FirstData;
  std::optional<std::array<Entry, kDataCount>> _Data;

  // The event registered with the timer service, if one was running.
  TimeEventRef TickEvent() const { return tickEvent_; }

 private:
  std::shared_ptr<MgrCtrl*> alive_ = std::make_shared<MgrCtrl*>(this);
  TimeEventRef tickEvent_;
};
