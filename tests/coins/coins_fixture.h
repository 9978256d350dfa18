/*
 * Gives each coin test an emptied store, a message bus and a recorder listening on it, and builds
 * the keeper and the flights when a test first asks for them. What the code under test sends
 * travels over the bus into the recorder's lists, which the tests compare. Store, cache and bus
 * are reached through statics, so TearDown has to undo what SetUp did.
 */
#pragma once
// A fresh preferences store, a bus, the coin keeper and the flights, and a
// recorder of what they send (coin refreshes, tasks, sounds, vibrations).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../common/TestDir.h"
#include "ads/AdsCtrl.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "effects/BeizerMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "meta/ShopMgr.h"

struct TaskSent {
  TaskType type;
  int amount;
  bool add;
};

class CoinRecorder final : public MessagerBase {
 public:
  CoinRecorder() {
    // The cast skips a message whose payload is of another type, so a list holds only values that
    // were really sent as that type.
    Bind(MsgID::RefashCoin, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = dynamic_cast<MsgInt*>(m)) refreshes.push_back(p->_Value);
      return MsgRstInt::One();
    });
    Bind(MsgID::CompleteTask, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = dynamic_cast<MsgTaskType*>(m)) tasks.push_back({p->_Value, p->_Value2, p->_IsAdd});
      return nullptr;
    });
    Bind(MsgID::PlayClipSound, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = dynamic_cast<MsgString*>(m)) sounds.push_back(p->_Value);
      return nullptr;
    });
    Bind(MsgID::SetVibrator, [this](IMsg* m) -> IMsgRst* {
      if (auto* p = dynamic_cast<MsgInt2*>(m)) vibrations.push_back({p->_Value1, p->_Value2});
      return nullptr;
    });
  }
  // The bound handlers capture this, so they must leave the bus before the lists they fill are
  // destroyed.
  ~CoinRecorder() override { MessageCenter::_UnbindMessger(this); }

  std::vector<int> refreshes;
  std::vector<TaskSent> tasks;
  std::vector<std::string> sounds;
  std::vector<std::pair<int, int>> vibrations;
};

class CoinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("coins");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    // Values cached by an earlier test would otherwise hide the emptied store.
    PlayerPrefsMgr::ClearCache();
    AdsCtrl::_OnlineShowVideoNum = 0;
    // An existing bus is used as it is; bus_ then stays null and TearDown leaves that bus alone.
    // The recorder comes after, because its constructor binds.
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    recorder = std::make_unique<CoinRecorder>();
    engine::Log::TakeLines();
  }

  void TearDown() override {
    // Whatever is bound to the bus goes before the bus, and the store is closed before its
    // directory is deleted.
    flights.reset();
    shop.reset();
    recorder.reset();
    bus_.reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  // The keeper as the registry makes it: reads the balance, binds.
  ShopMgr& Shop() {
    if (!shop) {
      shop = std::make_unique<ShopMgr>();
      shop->InitMgr();
    }
    return *shop;
  }
  BeizerMgr& Flights() {
    if (!flights) {
      flights = std::make_unique<BeizerMgr>();
      flights->InitMgr();
    }
    return *flights;
  }
  // What the store itself holds (not the cache).
  std::optional<long long> Stored(const char* key) {
    // Pushes cached writes out first. A test that must prove a value was already written reads
    // PrefsStore directly instead.
    PlayerPrefsMgr::Flush();
    return engine::PrefsStore::Get().GetInt(key);
  }

  std::unique_ptr<CoinRecorder> recorder;
  std::unique_ptr<ShopMgr> shop;
  std::unique_ptr<BeizerMgr> flights;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
};
