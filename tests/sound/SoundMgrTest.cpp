// The sound manager against the real "sound" table and the generated clips,
// on a silent audio device (the host still records what was started).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "core/Msg.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scene.h"
#include "shell/SoundMgr.h"

namespace {

const std::vector<std::string> kEffects = {"通用按钮", "不能移动", "移动牌",     "发牌", "撤销",
                                           "提示",     "魔法棒",   "收牌后结算", "金币"};

struct Started {
  std::string path;
  float volume;
  bool loop;
};

class SoundMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("spider_sound");
    OpenStore();
    engine::PrefsStore::Get().DeleteAll();
    engine::Scene::Clear();
    engine::Scene::Create("main");
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    engine::Audio::TakePlayed();
    engine::Log::TakeLines();
  }

  void TearDown() override {
    sound_.reset();
    engine::Scene::Clear();
    bus_.reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  void OpenStore() {
    PlayerPrefsMgr::ClearCache();
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
  }

  // A fresh manager as the registry makes one.
  void StartSoundMgr() {
    sound_ = std::make_unique<SoundMgr>();
    sound_->InitMgr();
  }

  // The game quits (pending values reach the store) and starts again.
  void Restart() {
    ASSERT_TRUE(PlayerPrefsMgr::Flush());
    sound_.reset();
    engine::Scene::Clear();
    engine::PrefsStore::Get().Close();
    OpenStore();
    engine::Scene::Create("main");
    engine::Audio::TakePlayed();
    effects_.clear();
    music_.clear();
    StartSoundMgr();
  }

  // What was started since the last look, split into effects and music;
  // the other kind is kept for the next look.
  std::vector<Started> Take(bool loop) {
    for (auto& p : engine::Audio::TakePlayed()) (p.loop ? music_ : effects_).push_back({p.path, p.volume, p.loop});
    std::vector<Started> out;
    out.swap(loop ? music_ : effects_);
    return out;
  }

  BgMusicSource* Music() const {
    engine::GameObject* main = engine::Scene::Find("main");
    return main ? main->GetComponent<BgMusicSource>() : nullptr;
  }

  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
  std::unique_ptr<SoundMgr> sound_;
  std::vector<Started> effects_, music_;
};

TEST_F(SoundMgrTest, FreshInstallPlaysMusicAndEffectsAtFullVolume) {
  StartSoundMgr();
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::GetSoundStatus), -1), 1);

  std::vector<Started> music = Take(true);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "Sound/bgm.wav");
  EXPECT_FLOAT_EQ(music[0].volume, 1.0f);

  for (const std::string& name : kEffects) {
    EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::PlayClipSound, name)), 1);
    std::vector<Started> fx = Take(false);
    ASSERT_EQ(fx.size(), 1u) << name;
    EXPECT_FLOAT_EQ(fx[0].volume, 1.0f) << name;
  }

  // Both values are written back at start, so the store holds them.
  ASSERT_TRUE(PlayerPrefsMgr::Flush());
  EXPECT_EQ(engine::PrefsStore::Get().GetInt(SoundMgr::kSoundKey), 1);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt(SoundMgr::kBgSoundKey), 1);
}

TEST_F(SoundMgrTest, SwitchOffSilencesEffectsWhileMusicPlaysOn) {
  StartSoundMgr();
  Take(true);
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::SwitchSoundStatus, 0)), 1);
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::GetSoundStatus), -1), 0);

  for (const std::string& name : kEffects) Msg::Send(MsgID::PlayClipSound, name);
  EXPECT_TRUE(Take(false).empty());

  ASSERT_NE(Music(), nullptr);
  EXPECT_TRUE(Music()->IsPlaying());
  EXPECT_FLOAT_EQ(Music()->Volume(), 1.0f);
  EXPECT_TRUE(Take(true).empty()) << "switching effects must not restart the music";

  // and back on: the very next effect is heard
  Msg::Send(MsgID::SwitchSoundStatus, 1);
  Msg::Send(MsgID::PlayClipSound, "金币");
  std::vector<Started> fx = Take(false);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].path, "Sound/coin.wav");
  EXPECT_FLOAT_EQ(fx[0].volume, 1.0f);
}

TEST_F(SoundMgrTest, SwitchSurvivesRestart) {
  StartSoundMgr();
  Msg::Send(MsgID::SwitchSoundStatus, 0);
  Restart();

  EXPECT_EQ(sound_->sound_value, 0);
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::GetSoundStatus), -1), 0);
  Msg::Send(MsgID::PlayClipSound, "通用按钮");
  EXPECT_TRUE(Take(false).empty());
  std::vector<Started> music = Take(true);
  ASSERT_EQ(music.size(), 1u) << "the music starts after a restart with effects off";
  EXPECT_FLOAT_EQ(music[0].volume, 1.0f);

  // switched on again, it stays on across the next restart too
  Msg::Send(MsgID::SwitchSoundStatus, 1);
  Restart();
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::GetSoundStatus), -1), 1);
}

TEST_F(SoundMgrTest, StoredMusicVolumeIsUsed) {
  ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{SoundMgr::kBgSoundKey, 0LL}}));
  StartSoundMgr();
  ASSERT_NE(Music(), nullptr);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.0f);
  // effects keep their own switch
  Msg::Send(MsgID::PlayClipSound, "提示");
  EXPECT_EQ(Take(false).size(), 1u);
}

TEST_F(SoundMgrTest, OverlappingEffectsAreAllStarted) {
  StartSoundMgr();
  Take(true);
  Msg::Send(MsgID::PlayClipSound, "发牌");
  Msg::Send(MsgID::PlayClipSound, "移动牌");
  Msg::Send(MsgID::PlayClipSound, "移动牌");
  std::vector<Started> fx = Take(false);
  ASSERT_EQ(fx.size(), 3u);
  EXPECT_EQ(fx[0].path, "Sound/deal.wav");
  EXPECT_EQ(fx[1].path, "Sound/move_card.wav");
  EXPECT_EQ(fx[2].path, "Sound/move_card.wav");
}

TEST_F(SoundMgrTest, UnknownNamesPlayNothingAndReportNothing) {
  StartSoundMgr();
  Take(true);
  engine::Log::TakeLines();
  for (const char* name : {"", "不存在的声音", "Sound/button.wav", "通用按钮 "})
    EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::PlayClipSound, name)), 1) << name;
  EXPECT_TRUE(Take(false).empty());
  for (const engine::LogLine& line : engine::Log::TakeLines())
    EXPECT_EQ(line.level, engine::LogLevel::Debug) << line.message;
}

TEST_F(SoundMgrTest, MusicPlayerLivesOnMainAndRestartsWithANewClip) {
  StartSoundMgr();
  Take(true);
  BgMusicSource* first = Music();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Clip(), "Sound/bgm.wav");

  Msg::Send(MsgID::PlayBgSound, "提示");
  EXPECT_EQ(Music(), first) << "one music player for the whole run";
  EXPECT_EQ(first->Clip(), "Sound/hint.wav");
  std::vector<Started> music = Take(true);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "Sound/hint.wav");

  // a name outside the table leaves the player without a clip
  Msg::Send(MsgID::PlayBgSound, "没有这首");
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(Take(true).empty());
}

TEST_F(SoundMgrTest, AutomationNamesWhatWasStarted) {
  RegisterSoundAutomation();
  StartSoundMgr();
  Msg::Send(MsgID::PlayClipSound, "魔法棒");
  engine::json reply = engine::Automation::Execute("sounds");
  ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
  const engine::json& sounds = reply.at("sounds");
  ASSERT_EQ(sounds.size(), 2u) << reply.dump();
  EXPECT_EQ(sounds[0].at("name"), "背景音乐");
  EXPECT_EQ(sounds[0].at("loop"), true);
  EXPECT_EQ(sounds[0].at("volume"), 1.0);
  EXPECT_EQ(sounds[1].at("name"), "魔法棒");
  EXPECT_EQ(sounds[1].at("path"), "Sound/magic_wand.wav");
  EXPECT_EQ(sounds[1].at("loop"), false);

  // since the last call: nothing new
  reply = engine::Automation::Execute("sounds");
  EXPECT_TRUE(reply.at("sounds").empty()) << reply.dump();

  reply = engine::Automation::Execute("sounds extra");
  EXPECT_FALSE(reply.value("ok", true));
}

}  // namespace
