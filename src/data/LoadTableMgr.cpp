#include "data/LoadTableMgr.h"

void LoadTableMgr::InitMgr() {}
