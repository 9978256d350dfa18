#pragma once

#include <string>

#include "core/Vec2.h"

// Screen figures that windows and flying effects place themselves by.
struct AppParam {
  // As first reported to GameMain, portrait order.
  static int _DefultScreenWidth;
  static int _DefultScreenHeight;
  static int _DefultTopHeight;
  // Usable size in pixels for the current orientation (height without the
  // top inset).
  static int _ScreenWidth;
  static int _ScreenHeight;
  // Centre of the usable area in UI units.
  static Vec2 offxy;
  // The privacy page the settings window opens.
  static std::string _PrivacyURL;

  // The shared orientation value the board and the settings read: 1 in
  // portrait, 3 in landscape (wider than high). Portrait means 1 or 2.
  static int _CurrentOrient;
  static bool IsPortrait() { return _CurrentOrient == 1 || _CurrentOrient == 2; }

  // The toolkit's content scale: UI laid out on 720 x 1280 (1280 x 720 in
  // landscape), scaled to match width or height, whichever fits.
  static constexpr int kDesignWidth = 720;
  static constexpr int kDesignHeight = 1280;
  static float Scale();
  static float ScaleFor(int screenWidth, int screenHeight);

  static int GUIBaseWidth();
  static int GUIBaseHeight();
};
