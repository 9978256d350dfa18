/*
 * The set-up hook is empty, so it binds no message.
 */
#include "spider/Mobang.h"

void Mobang::InitSubMgr() {}
