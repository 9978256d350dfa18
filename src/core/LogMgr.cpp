#include "core/LogMgr.h"

void LogMgr::InitMgr() {}
