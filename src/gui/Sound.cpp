/*
 * Plays clips through the host's audio at the caller's volume times a master volume, both held to
 * 0..1; the master volume and the on/off switch are shared by all callers and read when a clip
 * starts.
 */
#include "gui/Sound.h"

#include <algorithm>

#include "engine/Audio.h"

namespace gui {

namespace {
float g_master = 1.0f;
bool g_enabled = true;
}  // namespace

int SoundPlayer::PlayOneShot(const std::string& path, float volume) {
  if (!g_enabled || path.empty()) return 0;
  const float v = std::clamp(volume, 0.0f, 1.0f) * g_master;
  if (v <= 0) return 0;
  return engine::Audio::PlayOneShot(path, v);
}

void SoundPlayer::SetMasterVolume(float v) { g_master = std::clamp(v, 0.0f, 1.0f); }
float SoundPlayer::MasterVolume() { return g_master; }
void SoundPlayer::SetEnabled(bool on) { g_enabled = on; }
bool SoundPlayer::Enabled() { return g_enabled; }

}  // namespace gui
