#include "shell/LoadingMgr.h"

void LoadingMgr::InitSubMgr() {}

void LoadingMgr::OnUpdate(int tick) { (void)tick; }
