#include "shell/SettingMgr.h"

void SettingMgr::InitMgr() {}
