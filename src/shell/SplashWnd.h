#pragma once
// The title screen shown while the first managers get ready. When its "show"
// transition has played and the tables are ready it creates the remaining
// managers (InitMgrCtrl), opens the loading window and closes itself, once.
#include <functional>

#include "core/UIBase.h"

class SplashWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  bool _Orientation() const override { return true; }

  void OnUpdate(int tick) override;

  // Tells the native bridge that the opening screen is up (it counts the
  // launch for the app-open advertisement). Set by the bridge.
  static std::function<void()> OnSplashShown;

  // Set when "show" has played.
  bool _CanClose = false;
  // Set once InitMgrCtrl and OpenLoading have been sent.
  bool Finished() const { return finished_; }

 protected:
  bool OnShow() override;
  bool OnClose() override;
  bool OnOpen() override;

 private:
  bool finished_ = false;
  bool showStarted_ = false;
};
