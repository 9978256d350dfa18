#include "meta/ShareMgr.h"

void ShareMgr::InitMgr() {}
