#include "spider_windows/CardThemeMgr.h"

void CardThemeMgr::InitSubMgr() {}

void CardThemeMgr::OnUpdate(int tick) { (void)tick; }
