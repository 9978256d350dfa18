#include "spider_windows/ChallengeMgr.h"

void ChallengeMgr::InitMgr() {}
