#include "meta/TaskMgr.h"

void TaskMgr::InitMgr() {}

void TaskMgr::OnUpdate(int tick) { (void)tick; }
