#pragma once

#include <memory>

#include "core/MessagerBase.h"

class SplashWnd;

// Owns the splash window and opens it on OpenSplash.
class SplashLogic final : public MessagerBase {
 public:
  SplashLogic();
  ~SplashLogic() override;

  void InitMgr() override;
  IMsgRst* OpenSplash(IMsg* msg);

  std::unique_ptr<SplashWnd> _Wnd;
};
