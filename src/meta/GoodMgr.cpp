#include "meta/GoodMgr.h"

void GoodMgr::InitMgr() {}

void GoodMgr::OnUpdate(int tick) { (void)tick; }
