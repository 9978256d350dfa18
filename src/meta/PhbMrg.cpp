#include "meta/PhbMrg.h"

void PhbMrg::InitMgr() {}

void PhbMrg::OnUpdate(int tick) { (void)tick; }
