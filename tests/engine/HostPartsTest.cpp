/*
 * Exercises the parts of the engine that need no running host: behaviours in a scene, the screen's
 * size and orientation, the search for resource files and the random numbers. Each of these keeps
 * global state, so the fixtures put it back around every test. Scene tests record each hook call
 * as a text line in a shared trace and compare the whole sequence, which checks the order as well
 * as the calls themselves.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../common/GameProcess.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The trace of the running SceneTest. Traced writes through it unchecked, so it may be null only
// while no Traced can be called.
std::vector<std::string>* g_trace = nullptr;

struct Traced : Behaviour {
  std::string tag;
  // GetAddComponent creates the behaviour without arguments, so a default tag is needed.
  Traced() : tag("t") {}
  explicit Traced(std::string t) : tag(std::move(t)) {}
  void Awake() override { g_trace->push_back(tag + ".Awake"); }
  void Start() override { g_trace->push_back(tag + ".Start"); }
  void Update() override { g_trace->push_back(tag + ".Update"); }
  void OnApplicationFocus(bool f) override { g_trace->push_back(tag + (f ? ".Focus1" : ".Focus0")); }
  void OnMessage(const std::string& m, const std::string& a) override {
    g_trace->push_back(tag + "." + m + "(" + a + ")");
  }
};

// Adds a behaviour to its own object while that object is being updated, which is the hard case
// for the loop over the components. The flag limits it to one.
struct Spawner : Behaviour {
  void Update() override {
    if (!spawned) Owner()->AddComponent<Traced>("late");
    spawned = true;
  }
  bool spawned = false;
};

struct SceneTest : ::testing::Test {
  std::vector<std::string> trace;
  // The trace is set before Clear, so hooks that run during the clearing have somewhere to write.
  // TearDown keeps the same rule by clearing first and dropping the pointer last.
  void SetUp() override {
    g_trace = &trace;
    Scene::Clear();
  }
  void TearDown() override {
    Scene::Clear();
    g_trace = nullptr;
  }
};

TEST_F(SceneTest, HooksRunInOrderAndLateBehavioursStartBeforeTheirFirstUpdate) {
  GameObject* main = Scene::Create("main");
  main->AddComponent<Traced>("a");
  main->AddComponent<Spawner>();
  Scene::Create("other")->AddComponent<Traced>("b");
  // Awake runs inside AddComponent, before any update; Start waits for the first one.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "b.Awake"}));
  trace.clear();
  Scene::Update();
  // "late" is added halfway through the update of "main", yet it still gets Awake, Start and
  // Update in that same pass, before the next object has its turn.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "a.Update", "late.Awake", "late.Start", "late.Update",
                                             "b.Start", "b.Update"}));
  trace.clear();
  Scene::Update();
  // Start is not repeated, and the second update visits the objects in the order they were
  // created.
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Update", "late.Update", "b.Update"}));
  trace.clear();
  Scene::BroadcastFocus(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Focus0", "late.Focus0", "b.Focus0"}));
}

TEST_F(SceneTest, GetAddComponentAndMessagesByName) {
  GameObject* main = Scene::Create("main");
  Traced* t = main->GetAddComponent<Traced>();
  // The second call finds the existing component and returns it, so the count below stays at 1.
  EXPECT_EQ(main->GetAddComponent<Traced>(), t);
  EXPECT_EQ(main->ComponentCount(), 1u);
  EXPECT_EQ(main->GetComponent<Spawner>(), nullptr);
  EXPECT_EQ(t->Owner(), main);
  EXPECT_EQ(Scene::Find("main"), main);
  EXPECT_EQ(Scene::Find("nobody"), nullptr);
  trace.clear();
  // The answer tells whether an object of that name was found. The message reaches its behaviours
  // with name and argument unchanged, and the failed send leaves no trace.
  EXPECT_TRUE(Scene::SendMessage("main", "GameMain", "1080,2340,80"));
  EXPECT_FALSE(Scene::SendMessage("nobody", "GameMain", ""));
  EXPECT_EQ(trace, std::vector<std::string>{"t.GameMain(1080,2340,80)"});
}

struct ScreenTest : ::testing::Test {
  void SetUp() override { Screen::Reset(450, 800); }
  void TearDown() override { Screen::Reset(450, 800); }
};

TEST_F(ScreenTest, WiderThanTallIsLandscapeAndListenersHearChanges) {
  int changes = 0;
  Screen::OnChange([&] { ++changes; });
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Portrait);
  Screen::Resize(800, 450);
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Landscape);
  EXPECT_EQ(Screen::Width(), 800);
  Screen::Resize(800, 450);  // same size: no change
  Screen::Resize(500, 500);  // square counts as portrait
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Portrait);
  // Three calls but two changes: repeating the current size tells the listeners nothing.
  EXPECT_EQ(changes, 2);
}

TEST_F(ScreenTest, LockedOrientationKeepsItsShapeLetterboxed) {
  // Choosing an orientation also locks it, so the landscape window that follows cannot turn the
  // screen.
  Screen::SetOrientation(Orientation::Portrait);
  Screen::Resize(1600, 900);
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Portrait);
  EXPECT_EQ(Screen::Height(), 900);
  EXPECT_EQ(Screen::Width(), 506);  // 900 * 450 / 800, truncated
  const ScreenRect vp = Screen::Viewport();
  // The 1094 pixels left over are split evenly, giving a bar of 547 on each side.
  EXPECT_EQ(vp.x, (1600 - 506) / 2);
  EXPECT_EQ(vp.y, 0);
  // A portrait window of another size is followed as it is.
  Screen::Resize(600, 1000);
  EXPECT_EQ(Screen::Width(), 600);
  EXPECT_EQ(Screen::Height(), 1000);
  // Unlocking lets a landscape window turn the screen.
  Screen::Resize(1000, 600);
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Portrait);
  Screen::SetOrientationLock(false);
  // Unlocking applies the current window size at once, without waiting for another Resize.
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Landscape);
  EXPECT_EQ(Screen::Width(), 1000);
}

TEST_F(ScreenTest, HeadlessPhoneTurnsALockedScreenInsteadOfLetterboxing) {
  Screen::SetTurnWhenLocked(true);
  Screen::Resize(2340, 1080);
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Landscape);
  Screen::SetOrientation(Orientation::Portrait);
  // The window is still 2340 by 1080, but the locked screen swaps the two sides and fills the
  // viewport instead of shrinking to fit.
  EXPECT_EQ(Screen::Width(), 1080);
  EXPECT_EQ(Screen::Height(), 2340);
  EXPECT_EQ(Screen::Viewport().w, 1080);
  Screen::SetOrientationLock(false);
  EXPECT_EQ(Screen::Width(), 2340);
}

struct ResourcesTest : ::testing::Test {
  gametest::TempDir option, exe;
  void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The roots are global and point into the temporary directories of this test, so they are
  // cleared.
  void TearDown() override { Resources::Configure({}, {}); }
};

TEST_F(ResourcesTest, RootsAreSearchedFileByFileInOrder) {
  // sound.txt is in both roots and theme.txt only in the second. The first root must win for the
  // one file without hiding the other.
  Write(option.path / "cfg/sound.txt", "from option");
  Write(exe.path / "assets/cfg/sound.txt", "from exe");
  Write(exe.path / "assets/cfg/theme.txt", "\xEF\xBB\xBFtheme from exe");
  Resources::Configure(option.path, exe.path);
  const auto roots = Resources::Roots();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[0], option.path);
  EXPECT_EQ(roots[1], exe.path / "assets");
  // The source assets exist only on a machine that has the source tree, so their place as the last
  // root is checked only there.
  if (fs::is_directory(SPIDER_SOURCE_ASSETS)) {
    EXPECT_EQ(roots.back(), fs::path(SPIDER_SOURCE_ASSETS));
  }
  EXPECT_EQ(Resources::ReadText("cfg/sound.txt"), "from option");
  EXPECT_EQ(Resources::ReadText("cfg/theme.txt"), "theme from exe");  // byte-order mark dropped
  const auto names = Resources::List("cfg");
  EXPECT_NE(std::find(names.begin(), names.end(), "sound.txt"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "theme.txt"), names.end());
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAnswerNothingWithAWarning) {
  Write(option.path / "in.txt", "x");
  // This file really exists next to the root, so an empty answer proves that the path was refused,
  // not that the file was missing.
  Write(option.path.parent_path() / (option.path.filename().string() + "-outside.txt"), "secret");
  Resources::Configure(option.path, {});
  Log::TakeLines();
  for (const std::string& bad : std::vector<std::string>{
           "nope/missing.txt", "../" + option.path.filename().string() + "-outside.txt", "/etc/passwd", ""}) {
    EXPECT_EQ(Resources::ReadText(bad), std::nullopt) << bad;
    // Taken on each pass, so that every bad path is shown to cause exactly one warning.
    const auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
  }
  // It lies outside the temporary directory and has to be removed by hand.
  fs::remove(option.path.parent_path() / (option.path.filename().string() + "-outside.txt"));
  EXPECT_FALSE(Resources::FindQuiet("missing").has_value());
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST(RandomTest, SeedRepeatsAndRangesStayInBounds) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 104));
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 104), first[i]);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 6000; ++i) {
    const int v = Random::Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    // The upper bound is excluded, so values run from -3 to 2 and map to the slots 0 to 5.
    ++seen[v + 3];
    const float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    const float g = Random::Range(2.0f, 2.5f);
    ASSERT_GE(g, 2.0f);
    ASSERT_LE(g, 2.5f);
  }
  // An even spread would be about 1000 for each of the six values; 800 leaves room for chance.
  for (int c : seen) EXPECT_GT(c, 800);  // every value comes up
  // An empty or reversed range answers its lower bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
  // The width of this range does not fit in an int, so it checks that the computation copes with
  // that and still excludes the upper bound.
  EXPECT_LE(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX - 1);
}

}  // namespace
