#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
// The sound libraries probe every device they know and print each failure on
// stderr: a machine without a sound card gets a dozen lines of them. The one
// line that matters ("no device, running silent") is ours.
class QuietStderr {
 public:
  explicit QuietStderr(bool on) {
    if (!on) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

struct Playing {
  int channel;
  Mix_Chunk* chunk;
};

struct State {
  bool available = false;
  std::map<std::string, Mix_Chunk*> clips;  // nullptr = exists but silent run
  std::map<int, Playing> playing;
  // Only automation ever reads this, so a player's long session must not
  // grow it without end: the oldest are dropped past a cap no script
  // reaches between two reads.
  std::vector<Audio::Played> played;
  int nextHandle = 1;
};
State& S() {
  static State s;
  return s;
}

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Answers whether the clip exists; `chunk` is set when a device is open.
bool Load(const std::string& path, Mix_Chunk*& chunk) {
  auto it = S().clips.find(path);
  if (it != S().clips.end()) {
    chunk = it->second;
    return true;
  }
  auto file = Resources::Find(path);  // warns when missing
  if (!file) return false;
  chunk = nullptr;
  if (S().available) {
    chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
      Log::Warning("audio: cannot load " + path + ": " + Mix_GetError());
      return false;
    }
  }
  S().clips[path] = chunk;
  return true;
}

const Playing* Live(int handle) {
  auto it = S().playing.find(handle);
  if (it == S().playing.end()) return nullptr;
  const Playing& p = it->second;
  // The channel may since have finished and been reused by another clip.
  if (!Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != p.chunk) {
    S().playing.erase(it);
    return nullptr;
  }
  return &p;
}

int Play(const std::string& path, float volume, bool loop) {
  Mix_Chunk* chunk = nullptr;
  if (!Load(path, chunk)) return -1;
  constexpr size_t kMaxPlayed = 512;
  if (S().played.size() >= kMaxPlayed) S().played.erase(S().played.begin());
  S().played.push_back({path, volume, loop});
  const int handle = S().nextHandle++;
  if (!S().available) return handle;
  // Forget handles whose sound has ended so the table stays small.
  for (auto it = S().playing.begin(); it != S().playing.end();) {
    if (!Mix_Playing(it->second.channel) || Mix_GetChunk(it->second.channel) != it->second.chunk)
      it = S().playing.erase(it);
    else
      ++it;
  }
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return handle;  // every channel busy: dropped, as a phone would
  Mix_Volume(channel, MixVolume(volume));
  S().playing[handle] = {channel, chunk};
  return handle;
}
}  // namespace

bool Audio::Init(bool openDevice, bool quietLibraries) {
  if (!openDevice) return false;
  bool opened = false;
  {
    QuietStderr quiet(quietLibraries);
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!opened) {
    Log::Warning(std::string("audio: no device, running silent: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  {
    QuietStderr quiet(quietLibraries);
    opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (!opened) {
    Log::Warning(std::string("audio: no device, running silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  S().available = true;
  return true;
}

void Audio::Shutdown() {
  if (S().available) {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : S().clips)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  S().clips.clear();
  S().playing.clear();
  S().available = false;
}

bool Audio::Available() { return S().available; }
int Audio::PlayOneShot(const std::string& resourcePath, float volume) { return Play(resourcePath, volume, false); }
int Audio::PlayLoop(const std::string& resourcePath, float volume) { return Play(resourcePath, volume, true); }

void Audio::SetVolume(int handle, float volume) {
  if (!S().available) return;
  if (const Playing* p = Live(handle)) Mix_Volume(p->channel, MixVolume(volume));
}

void Audio::Stop(int handle) {
  if (!S().available) return;
  if (const Playing* p = Live(handle)) Mix_HaltChannel(p->channel);
  S().playing.erase(handle);
}

void Audio::StopAll() {
  if (S().available) Mix_HaltChannel(-1);
  S().playing.clear();
}

std::vector<Audio::Played> Audio::TakePlayed() {
  std::vector<Played> out;
  out.swap(S().played);
  return out;
}

}  // namespace engine
