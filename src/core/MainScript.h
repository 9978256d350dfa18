#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Scene.h"

class MainRoot;

// The root behaviour on "main": fixes the screen, builds MainRoot (and with
// it the registry), takes "GameMain" from the native bridge and follows the
// device between portrait and landscape.
class MainScript : public engine::Behaviour {
 public:
  static MainScript* iinst;

  MainScript();
  ~MainScript() override;

  void Awake() override;
  void OnMessage(const std::string& method, const std::string& arg) override;

  // [screen width, screen height, top inset] in pixels.
  void GameMain(std::array<int, 3> value);
  // Re-measure the screen after a change of orientation; SCREEN_SWITCH
  // follows 0.1 s later. The argument is not used.
  static void SetRotateScreen(int orientation = 0);
  static void SetScreen(std::array<int, 3> value);
  // The figures for the screen's current shape, from the first report.
  static void MeasureScreen();

  // Parse the engine message's argument: three ints separated by "," (or
  // blanks), e.g. "1080,2340,80". Missing values are 0.
  static std::array<int, 3> ParseGameMainArg(const std::string& arg);

  MainRoot* Root() const { return _MainRoot.get(); }

 private:
  void OnScreenChanged();
  // The screen's current size becomes the reported one (portrait order).
  static void TakeScreenSize();
  // A size change within one orientation: new figures at once, then
  // SCREEN_RESIZE on the next frame.
  static void ResizeScreen();

  std::unique_ptr<MainRoot> _MainRoot;
  int screenListener_ = -1;
  bool lastLandscape_ = false;
};
