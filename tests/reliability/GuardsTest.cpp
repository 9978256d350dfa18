// In-process guards found by the damaged-data work: the hand-over of held-back
// values, the reading of out-of-range and wrongly typed values, and the UI
// package reader's refusal of components that contain themselves.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>

#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Resources.h"
#include "gui/Gui.h"

namespace {

namespace fs = std::filesystem;

// Changes preferences through the static PlayerPrefsMgr calls and then reads the open store
// directly, so a value held only in memory cannot pass for a written one; a second fixture builds
// UI components from small JSON packages. The manager, store, log and UI root are shared by the
// whole process, so each fixture sets up its state before a test and takes it down after. Refusals
// are checked twice where possible, by the value or object returned and by the log line that
// explains it.
class PrefsGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::TakeLines();
    // The process id keeps test processes running side by side out of each other's directory; an
    // ended run may have left one under a reused id, so it is removed first.
    dir = fs::temp_directory_path() / ("spider-guards-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir / "prefs.db"));
    // Values cached by an earlier test would otherwise answer reads in place of the new, empty
    // store.
    PlayerPrefsMgr::ClearCache();
  }
  void TearDown() override {
    // The writer's lambda holds references to the test's locals, which are gone by now; left
    // registered, a later save would call it with dangling references.
    PlayerPrefsMgr::RemovePendingWriter("test");
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    fs::remove_all(dir);
  }
  static bool Logged(const std::string& part) {
    for (const auto& l : engine::Log::TakeLines())
      if (l.message.find(part) != std::string::npos) return true;
    return false;
  }
  fs::path dir;
};

TEST_F(PrefsGuards, SaveNowRunsHeldBackWritersThenWritesOneBatch) {
  int runs = 0;
  // The writer itself sets a value, so finding that value in the store after one SaveNow proves
  // that writers run before the batch is gathered.
  PlayerPrefsMgr::AddPendingWriter("test", [&] {
    ++runs;
    PlayerPrefsMgr::SetString("SuperCard01", "held back");
  });
  PlayerPrefsMgr::SetInt("ZephCoin", 250);
  ASSERT_TRUE(PlayerPrefsMgr::SaveNow("test"));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("ZephCoin"), 250);
  EXPECT_EQ(engine::PrefsStore::Get().GetString("SuperCard01"), std::string("held back"));
  EXPECT_EQ(PlayerPrefsMgr::PendingCount(), 0u);

  // Registering the name again replaces the writer, never adds a second.
  PlayerPrefsMgr::AddPendingWriter("test", [&] { runs += 10; });
  PlayerPrefsMgr::SaveNow("test");
  // 1 from the first writer plus 10 from its replacement; had both stayed registered the sum would
  // be 12. The writer also runs when no value is pending.
  EXPECT_EQ(runs, 11);
}

TEST_F(PrefsGuards, HandOverHooksWriteOnLossOfFocusPauseAndQuitOnly) {
  PlayerPrefsMgr mgr;
  struct Case {
    const char* what;
    void (*call)(PlayerPrefsMgr&);
    bool writes;
  };
  const Case cases[] = {
      {"focus lost", [](PlayerPrefsMgr& m) { m.OnApplicationFocus(false); }, true},
      {"focus gained", [](PlayerPrefsMgr& m) { m.OnApplicationFocus(true); }, false},
      {"paused", [](PlayerPrefsMgr& m) { m.OnApplicationPause(true); }, true},
      {"resumed", [](PlayerPrefsMgr& m) { m.OnApplicationPause(false); }, false},
      {"quit", [](PlayerPrefsMgr& m) { m.OnApplicationQuit(); }, true},
  };
  // Raised before each case, giving 2 to 6, so a match in the store can only come from that case's
  // own call and not from an earlier write.
  int value = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefsMgr::SetInt("ZephCoin", ++value);
    c.call(mgr);
    EXPECT_EQ(engine::PrefsStore::Get().GetInt("ZephCoin") == value, c.writes);
    // Writes what the non-writing cases left pending, so the next case starts with nothing held
    // back.
    PlayerPrefsMgr::Flush();
  }
}

TEST_F(PrefsGuards, OutOfRangeAndWrongTypeReadAsTheDefaultWithALogLine) {
  // Written straight to the store, past the manager, whose int setter could not produce these
  // rows. INT_MIN is widened before the subtraction, giving -2147483649 without int overflow.
  ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{"ZephCoin", LLONG_MAX},
                                                    {"SUPER_SCROE", static_cast<long long>(INT_MIN) - 1},
                                                    {"_SoundValue", std::string("loud")},
                                                    {"SuperCard01", 12LL},
                                                    {"SUPER_STEP", static_cast<long long>(INT_MAX)}}));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("ZephCoin", 100), 100);
  EXPECT_TRUE(Logged("ZephCoin holds 9223372036854775807"));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SUPER_SCROE", 0), 0);
  EXPECT_TRUE(Logged("outside the range"));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_SoundValue", 1), 1);
  EXPECT_TRUE(Logged("_SoundValue holds a text"));
  EXPECT_EQ(PlayerPrefsMgr::GetString("SuperCard01"), "");
  EXPECT_TRUE(Logged("SuperCard01 holds a number"));
  // The edge of the range is a value, not damage.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SUPER_STEP", 0), INT_MAX);
  EXPECT_FALSE(Logged("SUPER_STEP"));
  // Reading alone never rewrites the damaged rows.
  PlayerPrefsMgr::Step(1.5);
  // The store returns the full 64-bit number; the int range is applied by the manager's read.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("ZephCoin"), LLONG_MAX);
  EXPECT_EQ(engine::PrefsStore::Get().GetString("_SoundValue"), std::string("loud"));
}

TEST_F(PrefsGuards, NoStoreKeepsChangesWithoutRetryingEverySecond) {
  engine::PrefsStore::Get().Close();
  PlayerPrefsMgr::SetInt("ZephCoin", 5);
  // Five steps of 1.1 s pass the one-second write interval each time, yet the change stays pending
  // and no failed write is logged.
  for (int i = 0; i < 5; ++i) PlayerPrefsMgr::Step(1.1);
  EXPECT_EQ(PlayerPrefsMgr::PendingCount(), 1u);
  EXPECT_FALSE(Logged("write with no open store"));
}

class PackageGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // SDL picks its video driver during SDL_Init, so the hint must come first; the dummy driver
    // needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure(SPIDER_TEST_SOURCE_DIR "/assets", SPIDER_TEST_BINARY_DIR);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(180, 320);
    engine::Log::TakeLines();
  }
  void TearDown() override {
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
  }
};

// A component holding itself twice (a child and a list item) used to build
// 2^32 objects before the depth limit stopped it: the program hung.
TEST_F(PackageGuards, ComponentInsideItselfIsLeftOutAtOnce) {
  // A reaches itself by both routes, directly and through three list items. B holds A just once,
  // which separates real recursion from plain reuse.
  const char* text = R"({"name":"Loop","components":{
      "A":{"size":[10,10],"children":[
        {"type":"component","name":"inner","url":"A"},
        {"type":"list","name":"l","list":{"defaultItem":"ui://Loop/A","numItems":3}}]},
      "B":{"size":[10,10],"children":[{"type":"component","name":"a","url":"A"}]}}})";
  ASSERT_TRUE(gui::Package::AddFromText("Loop", text));
  const auto start = std::chrono::steady_clock::now();
  gui::ObjectPtr a = gui::Package::Create("Loop", "A");
  gui::ObjectPtr b = gui::Package::Create("Loop", "B");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->AsComponent()->GetChild("inner"), nullptr) << "the inner copy of A was built";
  EXPECT_NE(b->AsComponent()->GetChild("a"), nullptr) << "A inside B is no loop and must be built";
  bool said = false;
  for (const auto& l : engine::Log::TakeLines()) said = said || l.message.find("contains itself") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST_F(PackageGuards, HugeListCountIsCapped) {
  // 2000000000 still fits a 32-bit int, so the count arrives intact and a small list comes from
  // the cap, not from overflow.
  const char* text = R"({"name":"Big","components":{
      "Item":{"size":[1,1]},
      "L":{"size":[10,10],"children":[{"type":"list","name":"l","list":{"defaultItem":"ui://Big/Item","numItems":2000000000}}]}}})";
  ASSERT_TRUE(gui::Package::AddFromText("Big", text));
  gui::ObjectPtr l = gui::Package::Create("Big", "L");
  ASSERT_TRUE(l);
  auto* list = dynamic_cast<gui::List*>(l->AsComponent()->GetChild("l"));
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->NumItems(), 1000);
  // A cap shortens the list; refusing the count outright would leave it empty and fail here.
  EXPECT_GT(list->NumItems(), 0);
}

}  // namespace
