#include "shell/SplashLogic.h"

void SplashLogic::InitMgr() {}
