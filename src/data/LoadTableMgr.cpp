/*
 * Answers GetTableStatus with a flag that InitMgr raises before binding the handler.
 */
#include "data/LoadTableMgr.h"

#include "core/MsgResults.h"

void LoadTableMgr::InitMgr() {
  _LoadCfgOver = true;
  Bind(MsgID::GetTableStatus, &LoadTableMgr::GetTableStatus);
}

IMsgRst* LoadTableMgr::GetTableStatus(IMsg* msg) {
  (void)msg;
  return MsgRstBool::Get(_LoadCfgOver);
}
