#include "spider_windows/CardResultMgr.h"

void CardResultMgr::InitSubMgr() {}

void CardResultMgr::OnUpdate(int tick) { (void)tick; }
