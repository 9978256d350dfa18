#pragma once

#include "core/MessagerBase.h"

// Game code records analytics events through `TallyLog` (event name, label),
// so no feature depends on the SDK itself.
class AnalyseMgr final : public MessagerBase {
 public:
  void InitMgr() override;

 private:
  IMsgRst* TallyLog(IMsg* msg);
};
