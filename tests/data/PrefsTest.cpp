// The saved-values cache: first-read defaults, write-through once a second in
// one batch, ints before strings; the key index and the automation commands.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "data/PlayerPrefsMgr.h"
#include "data/PrefsAutomation.h"
#include "data/PrefsKeys.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// Runs against a real store file in a directory of the test's own. The store and the cache are
// both process-wide, so one test's values would show up in the next without the clearing done
// here.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir = fs::temp_directory_path() / ("spine-prefs-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(store().Open(dir / "prefs.db"));
    PlayerPrefsMgr::ClearCache();
  }
  void TearDown() override {
    // The cache is emptied before anything else, so changes left pending cannot reach the next
    // test's file; the store then closes before its directory is deleted.
    PlayerPrefsMgr::ClearCache();
    store().Close();
    fs::remove_all(dir);
  }
  static engine::PrefsStore& store() { return engine::PrefsStore::Get(); }

  fs::path dir;
};

// The first default, 5, is cached and the later 7 is ignored. A default is not a change, so even a
// step longer than the one-second countdown writes nothing.
TEST_F(PrefsTest, FirstReadFixesTheDefaultAndWritesNothing) {
  EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 5), 5);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("k", 7), 5);
  EXPECT_EQ(PlayerPrefsMgr::GetString("s"), "");
  PlayerPrefsMgr::Step(1.5);
  EXPECT_FALSE(store().HasKey("k"));
  EXPECT_FALSE(store().HasKey("s"));
}

TEST_F(PrefsTest, StoredValuesWinOverTheDefault) {
  // Written past the cache, which must happen before the first read, because that read fixes the
  // cached value.
  ASSERT_TRUE(store().WriteBatch({{"ZephCoin", 340LL}, {"lge", std::string("en")}}));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ZephCoin", 100), 340);
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "en");
}

TEST_F(PrefsTest, ValueSetIsReadBackAtOnceAndWrittenWithinASecond) {
  PlayerPrefsMgr::SetInt("ZephCoin", 120);
  PlayerPrefsMgr::SetString("SuperCard01", "{\"a\":1}");
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ZephCoin", 100), 120);
  EXPECT_EQ(PlayerPrefsMgr::GetString("SuperCard01"), "{\"a\":1}");
  EXPECT_FALSE(store().HasKey("ZephCoin"));

  // 59 frames of 1/60 s: the countdown has not run out yet.
  for (int i = 0; i < 59; ++i) PlayerPrefsMgr::Step(1.0 / 60.0);
  EXPECT_FALSE(store().HasKey("ZephCoin"));
  // Sixty additions of 1/60 may fall just short of 1 in floating point, so a further frame makes
  // sure the countdown has run out.
  PlayerPrefsMgr::Step(1.0 / 60.0);
  PlayerPrefsMgr::Step(1.0 / 60.0);
  EXPECT_EQ(store().GetInt("ZephCoin"), 120);
  EXPECT_EQ(store().GetString("SuperCard01"), "{\"a\":1}");
  EXPECT_EQ(PlayerPrefsMgr::PendingCount(), 0u);
}

// The ten steps add up to 0.5 s, so nothing is written in the loop. The later 0.6 s passes the
// full second, and the one pending entry carries the last value, 100.
TEST_F(PrefsTest, TenSetsInASecondAreOneWriteOfTheLastValue) {
  for (int i = 1; i <= 10; ++i) {
    PlayerPrefsMgr::SetInt("SUPER_SCROE", i * 10);
    PlayerPrefsMgr::Step(0.05);
  }
  EXPECT_EQ(PlayerPrefsMgr::PendingCount(), 1u);
  PlayerPrefsMgr::Step(0.6);
  EXPECT_EQ(store().GetInt("SUPER_SCROE"), 100);
}

// Ints come before strings although a string was set first; within a kind the first change decides
// the place. So b stays ahead of a and carries its newer value, 3.
TEST_F(PrefsTest, BatchHoldsIntsFirstInOrderOfFirstChange) {
  PlayerPrefsMgr::SetString("TaskDataMgr", "t1");
  PlayerPrefsMgr::SetInt("b", 1);
  PlayerPrefsMgr::SetInt("a", 2);
  PlayerPrefsMgr::SetString("SuperCard01", "g");
  PlayerPrefsMgr::SetInt("b", 3);  // already pending: keeps its place
  const auto batch = PlayerPrefsMgr::BuildBatch();
  ASSERT_EQ(batch.size(), 4u);
  EXPECT_EQ(batch[0].key, "b");
  EXPECT_EQ(std::get<long long>(batch[0].value), 3);
  EXPECT_EQ(batch[1].key, "a");
  EXPECT_EQ(batch[2].key, "TaskDataMgr");
  EXPECT_EQ(batch[3].key, "SuperCard01");
}

TEST_F(PrefsTest, RightNowChangeWritesAtTheNextFrame) {
  // Leaves about 0.9 s on the countdown, so a write one frame later can come only from the
  // right-now flag.
  PlayerPrefsMgr::Step(0.1);
  PlayerPrefsMgr::SetInt("_SoundValue", 0, true);
  PlayerPrefsMgr::Step(1.0 / 60.0);
  EXPECT_EQ(store().GetInt("_SoundValue"), 0);
}

TEST_F(PrefsTest, ChangesSurviveARefusedWriteAndGoOutNextTime) {
  PlayerPrefsMgr::SetInt("ZephCoin", 77);
  // With the store closed the batch is refused; the entry stays pending and goes out in the next
  // period after reopening.
  store().Close();
  PlayerPrefsMgr::Step(1.1);
  EXPECT_EQ(PlayerPrefsMgr::PendingCount(), 1u);
  ASSERT_TRUE(store().Open(dir / "prefs.db"));
  PlayerPrefsMgr::Step(1.1);
  EXPECT_EQ(store().GetInt("ZephCoin"), 77);
}

TEST(PrefsKeysTest, IndexTypesListedAndComposedKeys) {
  struct Case {
    const char* key;
    bool known;
    PrefType type;
    int def;
    bool direct;
  };
  const Case cases[] = {
      {"ZephCoin", true, PrefType::Int, 100, false},
      {"_MO_BANG", true, PrefType::Int, 9, false},
      {"lge", true, PrefType::String, 0, false},
      {"LogMgr.Key", true, PrefType::String, 0, true},
      {"OpenScreenNum", true, PrefType::Int, 0, true},
      {"CHALLENGE_DATA20261218", true, PrefType::Int, 0, false},
      {"_ThemeBuy_103", true, PrefType::Int, 0, false},
      {"20261218TaskReward2", true, PrefType::Int, 0, false},
      {"20261200_Reward3", true, PrefType::Int, 0, false},
      {"CHALLENGE_DATA", false, PrefType::Int, 0, false},
      {"_ThemeBuy_x", false, PrefType::Int, 0, false},
      {"nonsense", false, PrefType::Int, 0, false},
      {"_CHALLENGE_ID", true, PrefType::Int, 0, false},
      {"TaskDataMgr_Day", true, PrefType::Int, 0, false},
      {"TaskDataMgr_damaged", true, PrefType::String, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto info = PrefsKeys::Find(c.key);
    ASSERT_EQ(info.has_value(), c.known);
    // Unknown keys have no info to compare, and their remaining table fields are fillers.
    if (!c.known) continue;
    EXPECT_EQ(info->type, c.type);
    EXPECT_EQ(info->defaultInt, c.def);
    EXPECT_EQ(info->direct, c.direct);
  }
  EXPECT_EQ(PrefsKeys::All().size(), 38u);
}

TEST_F(PrefsTest, AutomationGetsAndSetsTypedValues) {
  RegisterPrefsAutomation();
  // Nothing has been stored yet, so the 100 is the key index's default.
  auto coin = engine::Automation::Execute("prefs get ZephCoin");
  EXPECT_EQ(coin["ok"], true);
  EXPECT_EQ(coin["value"], 100);
  EXPECT_EQ(coin["type"], "int");

  EXPECT_EQ(engine::Automation::Execute("prefs set ZephCoin 500")["ok"], true);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ZephCoin", 100), 500);
  EXPECT_EQ(engine::Automation::Execute("prefs get ZephCoin")["value"], 500);

  // The quotes belong to the command's value syntax and are not stored.
  EXPECT_EQ(engine::Automation::Execute("prefs set lge \"zh-CN\"")["ok"], true);
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "zh-CN");

  // Direct keys go to the platform store itself.
  EXPECT_EQ(engine::Automation::Execute("prefs set OpenScreenNum 3")["ok"], true);
  // The value is there with no Step in between, because a direct key skips the delayed write.
  EXPECT_EQ(store().GetInt("OpenScreenNum"), 3);

  // Refused are a non-number for an int key, an unknown key, a missing subcommand or key, and a
  // number beyond 32 bits; the answer is ok set to false.
  for (const char* bad :
       {"prefs set ZephCoin lots", "prefs get nonsense", "prefs", "prefs get", "prefs set ZephCoin 99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(engine::Automation::Execute(bad)["ok"], false);
  }
}

}  // namespace
