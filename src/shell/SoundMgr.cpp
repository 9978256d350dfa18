#include "shell/SoundMgr.h"

#include <algorithm>
#include <map>

#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "data/Tables.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Scene.h"
#include "gui/Sound.h"

namespace {

// Clip path -> the name it was last asked for by, so the automation can say
// which sound a player heard rather than which file.
std::map<std::string, std::string>& PlayedNames() {
  static std::map<std::string, std::string> names;
  return names;
}

std::optional<std::string> FindClip(const std::string& name) {
  std::optional<std::string> path = SoundManager::GetSingleData(name);
  if (path) PlayedNames()[*path] = name;
  return path;
}

}  // namespace

// --- BgMusicSource -----------------------------------------------------------

BgMusicSource::~BgMusicSource() { Stop(); }

void BgMusicSource::Play() {
  Stop();
  if (clip_.empty()) return;
  handle_ = engine::Audio::PlayLoop(clip_, volume_);
}

void BgMusicSource::Stop() {
  if (handle_ > 0) engine::Audio::Stop(handle_);
  handle_ = -1;
}

void BgMusicSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (handle_ > 0) engine::Audio::SetVolume(handle_, volume_);
}

// --- SoundMgr ----------------------------------------------------------------

SoundMgr::~SoundMgr() {
  // The music source belongs to "main"; it only loses its manager.
  _BgClip = nullptr;
}

void SoundMgr::InitMgr() {
  sound_value = PlayerPrefsMgr::GetInt(kSoundKey, 1);
  bgsound_value = PlayerPrefsMgr::GetInt(kBgSoundKey, 1);
  PlayerPrefsMgr::SetInt(kSoundKey, sound_value);
  PlayerPrefsMgr::SetInt(kBgSoundKey, bgsound_value);

  Bind(MsgID::PlayClipSound, &SoundMgr::PlayClipSound);
  Bind(MsgID::SwitchSoundStatus, &SoundMgr::SwitchSoundStatus);
  Bind(MsgID::GetSoundStatus, &SoundMgr::GetSoundStatus);
  Bind(MsgID::PlayBgSound, &SoundMgr::PlayBgSound);

  Msg::Send(MsgID::PlayBgSound, kMusicName);
}

IMsgRst* SoundMgr::PlayClipSound(IMsg* msg) {
  if (auto* m = MsgAs<MsgString>(msg)) {
    // The toolkit's one-shot player: every call gets its own channel, so
    // effects that overlap mix and none cuts another off. At volume 0 it
    // starts nothing at all.
    if (std::optional<std::string> path = FindClip(m->_Value))
      gui::SoundPlayer::PlayOneShot(*path, static_cast<float>(sound_value));
  }
  return MsgRstInt::One();
}

IMsgRst* SoundMgr::SwitchSoundStatus(IMsg* msg) {
  if (auto* m = MsgAs<MsgInt>(msg)) {
    sound_value = std::clamp(m->_Value, 0, 1);
    PlayerPrefsMgr::SetInt(kSoundKey, sound_value);
  }
  return MsgRstInt::One();
}

IMsgRst* SoundMgr::GetSoundStatus(IMsg*) { return MsgRstInt::Get(sound_value); }

IMsgRst* SoundMgr::PlayBgSound(IMsg* msg) {
  auto* m = MsgAs<MsgString>(msg);
  if (!m) return nullptr;
  // Looked up again each time: the scene may have been rebuilt under us.
  engine::GameObject* main = engine::Scene::Find("main");
  if (!main) return nullptr;  // no scene (yet): nothing to attach to
  _BgClip = main->GetComponent<BgMusicSource>();
  if (!_BgClip) _BgClip = main->AddComponent<BgMusicSource>();
  // A name that is not in the table leaves the player without a clip: the
  // music falls silent rather than keeping an old tune.
  _BgClip->SetClip(FindClip(m->_Value).value_or(std::string()));
  _BgClip->SetVolume(static_cast<float>(bgsound_value));
  _BgClip->Play();
  return nullptr;
}

// --- automation --------------------------------------------------------------

void RegisterSoundAutomation() {
  engine::Automation::Register("sounds", [](const std::vector<std::string>& args) -> engine::json {
    if (!args.empty()) throw engine::AutomationError("usage: sounds");
    engine::json out = engine::json::array();
    for (const engine::Audio::Played& p : engine::Audio::TakePlayed()) {
      auto it = PlayedNames().find(p.path);
      engine::json entry{{"path", p.path}, {"volume", p.volume}, {"loop", p.loop}};
      entry["name"] = it != PlayedNames().end() ? engine::json(it->second) : engine::json(nullptr);
      out.push_back(std::move(entry));
    }
    return engine::json{{"sounds", std::move(out)}};
  });
}
