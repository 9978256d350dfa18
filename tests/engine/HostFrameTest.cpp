/*
 * Runs the engine's host headless inside the test process and checks what one frame does, in which
 * order, and how long the host may sleep until the next. Scene, scheduler, screen and time are
 * global, so the HeadlessHost fixture resets and starts them before each test and clears them
 * afterwards. Further tests use the same engine without that fixture: audio with and without a
 * device, and the device's language, id and opened addresses, each with temporary directories for
 * its files.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../common/GameProcess.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Points at a vector local to the running test. It must be set before a frame updates a Recorder
// and is cleared once the frames are done.
std::vector<std::string>* g_order = nullptr;

struct Recorder : Behaviour {
  void Update() override { g_order->push_back("update@" + std::to_string(Time::FrameCount())); }
};

// The host started headless inside the test process, as RunApp does.
struct HeadlessHost : ::testing::Test {
  // Time and Screen keep their values between tests, so both are reset before the host starts. The
  // small 60 by 100 screen is the size the screenshot test expects.
  void SetUp() override {
    Options o;
    o.headless = true;
    o.width = 60;
    o.height = 100;
    Time::Reset();
    Screen::Reset(o.width, o.height);
    ASSERT_TRUE(HostSetup::Start(o));
  }
  // Behaviours and scheduled work go first, while the host still exists, so none of them is left
  // over for the next test.
  void TearDown() override {
    Scene::Clear();
    Scheduler::Clear();
    HostSetup::Stop();
  }
};

TEST_F(HeadlessHost, FrameRunsUpdateThenSchedulerThenRenderHooks) {
  std::vector<std::string> order;
  g_order = &order;
  Scene::Create("main")->AddComponent<Recorder>();
  Scheduler::Post([&] { order.push_back("posted"); });
  Host::AddRenderHook([&](SDL_Renderer*) { order.push_back("render"); });
  Host::Frame(1.0 / 60);
  Host::Frame(1.0 / 60);
  g_order = nullptr;
  // Posted work runs once and is gone, so the second frame has no "posted". The frame number is
  // already 1 in the first Update, which means the count advances before behaviours run.
  EXPECT_EQ(order, (std::vector<std::string>{"update@1", "posted", "render", "update@2", "render"}));
}

TEST_F(HeadlessHost, ScreenshotHoldsWhatTheHooksDrewAtTheScreenSize) {
  ASSERT_NE(Host::CanvasSurface(), nullptr);
  Host::AddRenderHook([](SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 200, 10, 20, 255);
    SDL_RenderClear(r);
  });
  Host::Frame(1.0 / 60);
  gametest::TempDir dir;
  const auto file = (dir.path / "shot.png").string();
  ASSERT_TRUE(Host::SavePNG(file));
  SDL_Surface* img = IMG_Load(file.c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 60);
  EXPECT_EQ(img->h, 100);
  // The format of a loaded PNG depends on the file. Converting to RGBA32 fixes the byte order in
  // memory, so px[0] to px[2] are red, green and blue.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(px[0], 200);
  EXPECT_EQ(px[1], 10);
  EXPECT_EQ(px[2], 20);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(img);

  HostSetup::ResizeWindow(100, 60);  // turned: the canvas follows the screen
  EXPECT_EQ(Host::CanvasSurface()->w, 100);
  EXPECT_EQ(Screen::GetOrientation(), Orientation::Landscape);
}

TEST_F(HeadlessHost, NextWakeIsTheNearestWorkAskedForInTheFrameOrBySources) {
  EXPECT_GT(Host::NextWake(), 1e6);  // nothing to do: sleep until input
  const int later = Scheduler::After(2.0, [] {});
  Host::Frame(0.5);
  // The 2.0 second timer has already used the 0.5 second frame, leaving 1.5.
  EXPECT_NEAR(Host::NextWake(), 1.5, 1e-9);
  double source = 0.75;
  const int id = Host::AddWakeSource([&] { return source; });
  EXPECT_NEAR(Host::NextWake(), 0.75, 1e-9);
  // The source is captured by reference, so this moves its answer far away and takes it out of the
  // comparison without removing it.
  source = 1e9;
  const int hook = Host::AddRenderHook([](SDL_Renderer*) { Host::WakeWithin(0.25); });
  Host::Frame(0.5);
  // After two frames the timer still has 1.0 second left, so the hook's wish of 0.25 is the
  // nearest.
  EXPECT_NEAR(Host::NextWake(), 0.25, 1e-9);
  Host::RemoveRenderHook(hook);
  Host::Frame(0.5);  // a wish holds for the frame that made it only
  EXPECT_NEAR(Host::NextWake(), 0.5, 1e-9);
  Scheduler::Cancel(later);
  Host::RemoveWakeSource(id);
  EXPECT_GT(Host::NextWake(), 1e6);
  Scheduler::Post([] {});  // work waiting: the next frame at once
  EXPECT_EQ(Host::NextWake(), 0);
  // Uses up the posted work, so that the 0 expected below can only come from the routine.
  Host::Frame(0.1);
  Scheduler::Start([] { return true; });  // a routine runs every frame
  EXPECT_EQ(Host::NextWake(), 0);
}

struct FocusProbe : Behaviour {
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

TEST_F(HeadlessHost, FocusAndPauseReachBehavioursOncePerChange) {
  // The scene owns the component; probe stays valid until TearDown clears the scene.
  auto* probe = Scene::Create("main")->AddComponent<FocusProbe>();
  Host::SetFocus(false);
  Host::SetFocus(false);
  Host::SetPaused(true);
  Host::SetPaused(false);
  Host::SetFocus(true);
  // Five calls give four entries, because the second SetFocus(false) changes nothing. Pause and
  // focus are tracked separately.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// A valid one-channel 16-bit WAV of `samples` silent samples.
void WriteWav(const std::filesystem::path& p, int samples) {
  std::ofstream out(p, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = static_cast<uint32_t>(samples) * 2;
  out << "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36, plus the samples.
  u32(36 + data);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  // Bytes per second: 22050 samples of one channel at 2 bytes each.
  u32(44100);
  u16(2);
  u16(16);
  out << "data";
  u32(data);
  for (int i = 0; i < samples; ++i) u16(0);
}

TEST(AudioTest, PlaysOrStaysSilentAndRecordsEitherWay) {
  gametest::TempDir assets;
  std::filesystem::create_directories(assets.path / "Sound");
  WriteWav(assets.path / "Sound/click.wav", 2205);
  Resources::Configure(assets.path, {});
  for (const bool device : {false, true}) {
    SCOPED_TRACE(device ? "with a (dummy) device" : "silent");
    // SDL reads the driver name when audio is opened, so this has to come before Init.
    if (device) setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Init(device);
    EXPECT_EQ(Audio::Available(), device);
    // Drops what Init logged, so that the single warning counted below belongs to the missing
    // clip.
    Log::TakeLines();
    const int h = Audio::PlayOneShot("Sound/click.wav", 0.5f);
    EXPECT_GT(h, 0);
    const int loop = Audio::PlayLoop("Sound/click.wav", 2.0f);  // volume is clamped, not refused
    EXPECT_GT(loop, h);
    Audio::SetVolume(loop, 0.1f);
    Audio::Stop(loop);
    Audio::Stop(12345);  // unknown handles are ignored
    EXPECT_EQ(Audio::PlayOneShot("Sound/missing.wav", 1), -1);
    const auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    const auto played = Audio::TakePlayed();
    // Only the two clips that exist are recorded; the missing one leaves a warning but no entry.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, "Sound/click.wav");
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FALSE(played[0].loop);
    EXPECT_TRUE(played[1].loop);
    EXPECT_TRUE(Audio::TakePlayed().empty());
    // Unread, the record keeps only the newest clips: a long session without
    // a script reading it must not grow it without end.
    for (int i = 0; i < 600; ++i) Audio::PlayOneShot("Sound/click.wav", static_cast<float>(i) / 1000);
    const auto kept = Audio::TakePlayed();
    // Of 600 clips the oldest 88 are dropped. The volume encodes the index, so the first one kept
    // is number 88 (0.088) and the last is 599 (0.599).
    ASSERT_EQ(kept.size(), 512u);
    EXPECT_FLOAT_EQ(kept.back().volume, 0.599f);
    EXPECT_FLOAT_EQ(kept.front().volume, 0.088f);
    Audio::Shutdown();
  }
  // The asset directory is about to go, so later tests must not keep searching it.
  Resources::Configure({}, {});
}

TEST(DeviceTest, LanguageIdAndAddresses) {
  gametest::TempDir data;
  Device::Configure("zh-CN", data.path, true);
  EXPECT_EQ(Device::SystemLanguage(), "zh-CN");
  const std::string id = Device::UniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((data.path / "device-id").c_str(), &st), 0);
  // The id file is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Device::Configure("", data.path, true);  // a later run keeps the id
  EXPECT_EQ(Device::UniqueId(), id);
  // With no language configured, the answer falls back to something that is still not empty.
  EXPECT_FALSE(Device::SystemLanguage().empty());
  EXPECT_EQ(Device::AppVersion(), SPIDER_VERSION);

  Device::TakeOpenedURLs();
  Device::OpenURL("https://example.org/privacy");
  Device::OpenURL("file:///etc/passwd");
  Device::OpenURL("javascript:alert(1)");
  // Of the three addresses only the https one is passed on; the file and javascript schemes are
  // dropped.
  EXPECT_EQ(Device::TakeOpenedURLs(), std::vector<std::string>{"https://example.org/privacy"});
  Device::Configure("", {}, true);
}

}  // namespace
