#include "platform/AnalyseMgr.h"

void AnalyseMgr::InitMgr() {}
