#pragma once
// A fresh store and bus, a clock the test sets by date, the task manager as
// the registry makes it, and a recorder of what it sends.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "data/Tables.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "meta/ShopMgr.h"
#include "meta/TaskMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/ChallengeTool.h"

class TaskRecorder final : public MessagerBase {
 public:
  TaskRecorder() {
    Bind(MsgID::RED_SYS, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = dynamic_cast<MsgInt*>(m)) reds.push_back(p->_Value);
      return nullptr;
    });
  }
  ~TaskRecorder() override { MessageCenter::_UnbindMessger(this); }
  std::vector<int> reds;
};

class TasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("tasks");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    PlayerPrefsMgr::ClearCache();
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    recorder = std::make_unique<TaskRecorder>();
    CardCore01::_TaskClaim = 0;
    SetToday(20261225);
    ChallengeTool::_NowFn = [] { return now_; };
    engine::Log::TakeLines();
  }

  void TearDown() override {
    tasks_.reset();
    shop.reset();
    recorder.reset();
    bus_.reset();
    ChallengeTool::_NowFn = nullptr;
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  // Noon of a date key, local time.
  static void SetToday(int date) {
    std::tm t{};
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    now_ = std::mktime(&t);
  }

  // A program start: the task manager as the registry makes it (a start
  // after an earlier one first writes and forgets the earlier's cache, as
  // a new process would).
  TaskMgr& Start() {
    if (tasks_) Restart();
    tasks_ = std::make_unique<TaskMgr>();
    tasks_->InitMgr();
    return *tasks_;
  }
  void Restart() {
    tasks_.reset();
    PlayerPrefsMgr::Flush();
    PlayerPrefsMgr::ClearCache();
  }
  TaskMgr& Tasks() { return *tasks_; }
  const TaskData& Task(int id) {
    const TaskData* t = tasks_->Data().Find(id);
    EXPECT_NE(t, nullptr) << "task " << id;
    static const TaskData none{};
    return t ? *t : none;
  }
  ShopMgr& Shop() {
    if (!shop) {
      shop = std::make_unique<ShopMgr>();
      shop->InitMgr();
    }
    return *shop;
  }
  // What the platform store holds (not the cache).
  static std::string StoredText(const char* key) {
    PlayerPrefsMgr::Flush();
    return engine::PrefsStore::Get().GetString(key).value_or("");
  }
  static std::vector<std::string> Lines(engine::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : engine::Log::TakeLines())
      if (l.level == level) out.push_back(l.message);
    return out;
  }

  std::unique_ptr<TaskRecorder> recorder;
  std::unique_ptr<ShopMgr> shop;

 private:
  static inline std::time_t now_ = 0;
  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
  std::unique_ptr<TaskMgr> tasks_;
};
