#pragma once

// A manager: one long-lived object per feature, created and initialised by
// the registry (MgrCtrl) in its fixed order.
class IMgr {
 public:
  virtual ~IMgr() = default;
  virtual void InitMgr() = 0;
};

// Receivers of the registry's frame tick. `tick` is the elapsed time in
// milliseconds, always a whole multiple of 16 and possibly 0.
class ITime {
 public:
  virtual ~ITime() = default;
  virtual void OnUpdate(int tick) = 0;
};
