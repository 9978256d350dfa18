#include "core/UIPkgMgr.h"

void UIPkgMgr::InitMgr() {}
