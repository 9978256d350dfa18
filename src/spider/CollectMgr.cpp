/*
 * Both hooks are empty: no message is bound, no tick used.
 */
#include "spider/CollectMgr.h"

void CollectMgr::InitSubMgr() {}

void CollectMgr::OnUpdate(int tick) { (void)tick; }
