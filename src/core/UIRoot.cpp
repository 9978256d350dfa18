#include "core/UIRoot.h"

void UIRoot::InitMgr() {}

void UIRoot::OnUpdate(int tick) { (void)tick; }
