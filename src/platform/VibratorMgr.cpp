#include "platform/VibratorMgr.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "platform/SDKUtils.h"

void VibratorMgr::InitMgr() {
  _OpenVibrator = PlayerPrefsMgr::GetInt(_Key, 1) == 1;
  Bind(MsgID::SetVibrator, &VibratorMgr::SetVibrator);
}

IMsgRst* VibratorMgr::SetVibrator(IMsg* msg) {
  // Answers 1 whether or not the device vibrates: the flyers that ask do
  // not care.
  if (_OpenVibrator) {
    if (auto* m = dynamic_cast<MsgInt2*>(msg)) SDKUtils::inst().SetVibrator(m->_Value1, m->_Value2);
  }
  return MsgRstInt::One();
}
