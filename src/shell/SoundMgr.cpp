#include "shell/SoundMgr.h"

void SoundMgr::InitMgr() {}
