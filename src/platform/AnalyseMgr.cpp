/*
 * Passes TallyLog messages on to the analytics SDK: InitMgr binds the handler, which forwards both
 * strings and gives back no result.
 */
#include "platform/AnalyseMgr.h"

#include "core/MsgPayloads.h"
#include "engine/Log.h"
#include "sdk/analytics/Analytics.h"

void AnalyseMgr::InitMgr() { Bind(MsgID::TallyLog, &AnalyseMgr::TallyLog); }

IMsgRst* AnalyseMgr::TallyLog(IMsg* msg) {
  auto* m = dynamic_cast<MsgString2*>(msg);
  if (!m) {
    engine::Log::Warning("TallyLog needs an event name and a label");
    return nullptr;
  }
  sdk::Analytics::Event(m->_Value1, m->_Value2);
  return nullptr;
}
