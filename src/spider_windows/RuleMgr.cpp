#include "spider_windows/RuleMgr.h"

void RuleMgr::InitSubMgr() {}

void RuleMgr::OnUpdate(int tick) { (void)tick; }
