#pragma once

#include "core/MessagerBase.h"

// Tells the splash whether the tables are ready. Tables are read on first
// use, so the answer is always yes once the manager is initialised.
class LoadTableMgr final : public MessagerBase {
 public:
  void InitMgr() override;
  IMsgRst* GetTableStatus(IMsg* msg);

  bool _LoadCfgOver = false;
};
