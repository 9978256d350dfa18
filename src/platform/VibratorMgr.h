#pragma once

#include "core/MessagerBase.h"

// Short vibrations by message (`SetVibrator`: milliseconds, amplitude). The
// switch "OpenVibrator" is read once per run; it is on when the stored value
// is 1.
class VibratorMgr final : public MessagerBase {
 public:
  static constexpr const char* _Key = "OpenVibrator";

  void InitMgr() override;
  bool _OpenVibrator = true;

 private:
  IMsgRst* SetVibrator(IMsg* msg);
};
