#include "meta/AutoMgr.h"

void AutoMgr::InitMgr() {}
