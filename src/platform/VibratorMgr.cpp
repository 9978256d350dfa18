#include "platform/VibratorMgr.h"

void VibratorMgr::InitMgr() {}
