#pragma once
// The loading screen between the splash and the board: it restores the
// saved game, opens the board after 1 s and closes; 1 s later the restored
// game is shown (or a new winnable deal starts), and 2 s after that a launch
// prompt may open.
#include <memory>

#include "core/UIBase.h"

namespace gui {
class Controller;
}

class LoadingWnd final : public UIBase {
 public:
  LoadingWnd();
  ~LoadingWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  bool _Orientation() const override { return true; }
  std::uint8_t _CanShowAdsBanner() const override { return 0; }
  void ChangeLge() override;

  gui::Controller* _Control = nullptr;  // "type"
  bool _Restored = false;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  // Guards the delayed steps against a window destroyed meanwhile (tests).
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
