#include "data/TextMgr.h"

void TextMgr::InitSubMgr() {}

void TextMgr::OnUpdate(int tick) { (void)tick; }
