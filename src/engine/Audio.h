#pragma once
// Sound through SDL_mixer. Clips are cached by resource path; a missing clip
// logs a warning and plays nothing; without a device the run is silent.
#include <string>
#include <vector>

namespace engine {

struct Audio {
  static bool Available();  // device opened; false = silent run
  // Handles are > 0; -1 when nothing plays (missing clip).
  static int PlayOneShot(const std::string& resourcePath, float volume);
  static int PlayLoop(const std::string& resourcePath, float volume);
  static void SetVolume(int handle, float volume);
  static void Stop(int handle);
  static void StopAll();

  struct Played {
    std::string path;
    float volume;
    bool loop;
  };
  // Clips started since the last call, also in silent runs (for automation);
  // the newest 512 when more were started.
  static std::vector<Played> TakePlayed();

  // Host start-up. quietLibraries: the sound libraries' own probing messages
  // on stderr are silenced (the outcome is logged as one line).
  static bool Init(bool openDevice, bool quietLibraries = true);
  static void Shutdown();
};

}  // namespace engine
