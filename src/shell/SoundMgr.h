#pragma once

#include <string>

#include "core/MessagerBase.h"
#include "engine/Scene.h"

// The looping music player. It lives on "main" like every other audio
// source of the game, so it plays for the whole run.
class BgMusicSource final : public engine::Behaviour {
 public:
  ~BgMusicSource() override;

  // The clip's resource path; empty for none (then Play is silent).
  void SetClip(const std::string& path) { clip_ = path; }
  const std::string& Clip() const { return clip_; }
  // Starts the clip from its beginning, looping; a playing clip stops first.
  void Play();
  void Stop();
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  bool IsPlaying() const { return handle_ > 0; }

 private:
  std::string clip_;
  float volume_ = 1.0f;
  int handle_ = -1;
};

// Sound effects by name from the "sound" table, and the background music.
// The effect switch ("_SoundValue") mutes the effects only; the music keeps
// its own stored volume ("_BgSoundValue").
class SoundMgr final : public MessagerBase {
 public:
  static constexpr const char* kSoundKey = "_SoundValue";
  static constexpr const char* kBgSoundKey = "_BgSoundValue";
  static constexpr const char* kMusicName = "背景音乐";

  ~SoundMgr() override;

  void InitMgr() override;

  IMsgRst* PlayClipSound(IMsg* msg);
  IMsgRst* SwitchSoundStatus(IMsg* msg);
  IMsgRst* GetSoundStatus(IMsg* msg);
  IMsgRst* PlayBgSound(IMsg* msg);

  int sound_value = 1;
  int bgsound_value = 1;
  BgMusicSource* _BgClip = nullptr;
};

// Automation: `sounds` lists the effects and music started since the last
// call, each with its clip name from the "sound" table, path, volume and
// whether it loops.
void RegisterSoundAutomation();
