#include "effects/BeizerMgr.h"

void BeizerMgr::InitMgr() {}

void BeizerMgr::OnUpdate(int tick) { (void)tick; }
