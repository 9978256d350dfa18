#include "spider_windows/MagicShopMgr.h"

void MagicShopMgr::InitSubMgr() {}

void MagicShopMgr::OnUpdate(int tick) { (void)tick; }
