#include "platform/UserSDKMgr.h"

void UserSDKMgr::InitMgr() {}
