/*
 * Works out how far the 720 x 1280 design is scaled to fit the screen, and how large the usable
 * area is in design units.
 */
#include "core/AppParam.h"

#include <algorithm>

#include "engine/Screen.h"

int AppParam::_DefultScreenWidth = 0;
int AppParam::_DefultScreenHeight = 0;
int AppParam::_DefultTopHeight = 0;
int AppParam::_ScreenWidth = 0;
int AppParam::_ScreenHeight = 0;
Vec2 AppParam::offxy{};
std::string AppParam::_PrivacyURL = "https://zephyr-games.example/spider-solitaire/privacy.html";
int AppParam::_CurrentOrient = 1;

float AppParam::ScaleFor(int screenWidth, int screenHeight) {
  // A size not yet known gives 1, so the base sizes never divide by zero.
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // The design size turns with the screen.
  const bool landscape = screenWidth > screenHeight;
  const float designW = static_cast<float>(landscape ? kDesignHeight : kDesignWidth);
  const float designH = static_cast<float>(landscape ? kDesignWidth : kDesignHeight);
  // The smaller ratio fits both ways: 1080 x 2400 gives min(1.5, 1.875) = 1.5.
  return std::min(static_cast<float>(screenWidth) / designW, static_cast<float>(screenHeight) / designH);
}

float AppParam::Scale() { return ScaleFor(engine::Screen::Width(), engine::Screen::Height()); }

int AppParam::GUIBaseWidth() { return static_cast<int>(static_cast<float>(_ScreenWidth) / Scale()); }

int AppParam::GUIBaseHeight() { return static_cast<int>(static_cast<float>(_ScreenHeight) / Scale()); }
