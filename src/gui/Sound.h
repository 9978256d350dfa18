#pragma once
// One-shot sounds through the host's audio (silent when there is no device).
#include <string>

namespace gui {

struct SoundPlayer {
  // Plays a clip resource ("sound/click.wav") once at volume 0..1 times the
  // master volume; returns the host's handle (<= 0 when nothing plays).
  static int PlayOneShot(const std::string& path, float volume = 1.0f);
  static void SetMasterVolume(float v);
  static float MasterVolume();
  static void SetEnabled(bool on);
  static bool Enabled();
};

}  // namespace gui
