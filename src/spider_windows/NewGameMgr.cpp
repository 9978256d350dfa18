#include "spider_windows/NewGameMgr.h"

void NewGameMgr::InitSubMgr() {}

void NewGameMgr::OnUpdate(int tick) { (void)tick; }
