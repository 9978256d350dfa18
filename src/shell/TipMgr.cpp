#include "shell/TipMgr.h"

void TipMgr::InitSubMgr() {}

void TipMgr::OnUpdate(int tick) { (void)tick; }
