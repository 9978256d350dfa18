/*
 * Both hooks are empty: no message is bound, no tick used.
 */
#include "spider/CardEventListen.h"

void CardEventListen::InitSubMgr() {}

void CardEventListen::OnUpdate(int tick) { (void)tick; }
