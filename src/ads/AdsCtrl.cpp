#include "ads/AdsCtrl.h"

void AdsCtrl::InitMgr() {}

void AdsCtrl::OnUpdate(int tick) { (void)tick; }
