#pragma once
// Shared set-up of the statistics tests: a fresh preferences store in a temp
// directory, an empty cache, the engine's class-level state reset, and a bus
// with a recorder of the messages the statistics send.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/MsgPayloads.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardStep.h"
#include "spider/rules/ChallengeTool.h"
#include "spider/rules/PlayerPrefsGame.h"

struct SentScore {
  std::string board;
  long long value;
};

class StatsRecorder final : public MessagerBase {
 public:
  StatsRecorder() {
    Bind(MsgID::ReportScore, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = MsgAs<MsgStringLong>(m)) scores.push_back({p->_ValueStr, p->_ValueLong});
      return nullptr;
    });
    Bind(MsgID::CARD01_MOBANG_NUMBER, [this](IMsg*) -> IMsgRst* {
      ++mobangNumber;
      return nullptr;
    });
  }
  ~StatsRecorder() override { MessageCenter::_UnbindMessger(this); }

  std::vector<SentScore> scores;
  int mobangNumber = 0;
};

class StatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("spider_stats");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    PlayerPrefsMgr::ClearCache();
    ResetEngineState();
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    recorder = std::make_unique<StatsRecorder>();
    engine::Log::TakeLines();
  }

  void TearDown() override {
    recorder.reset();
    bus_.reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    ResetEngineState();
    engine::Log::SetEcho(true);
  }

  static void ResetEngineState() {
    PlayerPrefsGame::_Ds1 = PlayerPrefsGame::_Ds2 = PlayerPrefsGame::_Ds4 = GameData{};
    PlayerPrefsGame::_Back = false;
    PlayerPrefsGame::_WinCounted = false;
    PlayerPrefsGame::_FreeMobang = true;
    PlayerPrefsGame::_SumBoom = 0;
    PlayerPrefsGame::_MobangTween = false;
    ChallengeTool::_ID = 0;
    ChallengeTool::_NowFn = nullptr;
    CardStep::_Stime = 0;
    CardCore01::_Start = false;
    CardCore01::_CanUpdateTime = false;
    CardCore01::_TaskClaim = 0;
  }

  // What a program restart does to the saved values: everything pending
  // reaches the platform store, and the next run starts with an empty cache.
  static void Restart() {
    ASSERT_TRUE(PlayerPrefsMgr::Flush());
    PlayerPrefsMgr::ClearCache();
    ResetEngineState();
  }

  static std::vector<engine::LogLine> ErrorLines() {
    std::vector<engine::LogLine> out;
    for (auto& l : engine::Log::TakeLines())
      if (l.level == engine::LogLevel::Error) out.push_back(l);
    return out;
  }

  std::unique_ptr<StatsRecorder> recorder;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
};
