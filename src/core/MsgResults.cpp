/*
 * Takes a result object from its pool and overwrites its value before handing it out.
 */
#include "core/MsgResults.h"

#include "core/PoolsMgr.h"

MsgRstInt* MsgRstInt::Get(int value) {
  MsgRstInt* r = PoolsMgr::Get<MsgRstInt>();
  r->_Result = value;
  return r;
}

MsgRstBool* MsgRstBool::Get(bool value) {
  MsgRstBool* r = PoolsMgr::Get<MsgRstBool>();
  r->_Result = value;
  return r;
}
