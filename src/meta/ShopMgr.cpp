#include "meta/ShopMgr.h"

void ShopMgr::InitMgr() {}
