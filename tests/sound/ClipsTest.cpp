// Every clip the "sound" table names exists, decodes, and is fit to play:
// 16-bit, not clipped, and the music long and seamless enough to loop.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "engine/Resources.h"

namespace {

struct Decoded {
  SDL_AudioSpec fmt{};
  std::vector<int16_t> samples;  // interleaved
  double Seconds() const { return double(samples.size()) / fmt.channels / fmt.freq; }
};

bool Decode(const std::string& resource, Decoded& out) {
  auto file = engine::Resources::FindQuiet(resource);
  if (!file) return false;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file->c_str(), &out.fmt, &buf, &len)) return false;
  bool ok = out.fmt.format == AUDIO_S16LSB && out.fmt.channels >= 1;
  if (ok) {
    out.samples.resize(len / 2);
    std::copy_n(reinterpret_cast<const int16_t*>(buf), out.samples.size(), out.samples.data());
  }
  SDL_FreeWAV(buf);
  return ok;
}

TEST(SoundClips, TableNamesEveryClipTheGameAsksFor) {
  std::set<std::string> names;
  for (const Sound& s : SoundManager::GetDatas()) names.insert(s.Name);
  for (const char* wanted :
       {"背景音乐", "通用按钮", "不能移动", "移动牌", "发牌", "撤销", "提示", "魔法棒", "收牌后结算", "金币"})
    EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST(SoundClips, EveryClipInTheTableExistsAndDecodes) {
  ASSERT_FALSE(SoundManager::GetDatas().empty());
  for (const Sound& s : SoundManager::GetDatas()) {
    SCOPED_TRACE(s.Name + " -> " + s.URL);
    std::optional<std::string> path = SoundManager::GetSingleData(s.Name);
    ASSERT_TRUE(path.has_value()) << "no clip resource";
    Decoded clip;
    ASSERT_TRUE(Decode(*path, clip)) << SDL_GetError();
    EXPECT_EQ(clip.fmt.freq, 44100);
    EXPECT_GT(clip.Seconds(), 0.05);
    EXPECT_LT(clip.Seconds(), s.Name == "背景音乐" ? 600.0 : 3.0) << "effects stay short";

    int peak = 0;
    for (int16_t v : clip.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(peak, 32000) << "headroom, no clipping";
  }
}

TEST(SoundClips, MusicIsALongSeamlessLoop) {
  std::optional<std::string> path = SoundManager::GetSingleData("背景音乐");
  ASSERT_TRUE(path.has_value());
  Decoded music;
  ASSERT_TRUE(Decode(*path, music));
  EXPECT_GE(music.Seconds(), 60.0);

  // The jump from the last frame back to the first must look like any other
  // step between neighbouring frames, or the loop would click.
  const int ch = music.fmt.channels;
  const size_t frames = music.samples.size() / size_t(ch);
  ASSERT_GT(frames, 2u);
  for (int c = 0; c < ch; ++c) {
    int largestStep = 0;
    for (size_t i = 1; i < frames; ++i)
      largestStep = std::max(largestStep, std::abs(music.samples[i * ch + c] - music.samples[(i - 1) * ch + c]));
    const int seam = std::abs(music.samples[size_t(c)] - music.samples[(frames - 1) * ch + c]);
    EXPECT_LE(seam, largestStep / 2) << "channel " << c;
  }

  // and it starts already sounding (the end's tail carried over), not from silence
  int64_t startEnergy = 0;
  for (size_t i = 0; i < size_t(44100 / 10) * ch; ++i) startEnergy += std::abs(int(music.samples[i]));
  EXPECT_GT(startEnergy / (44100 / 10 * ch), 100);
}

}  // namespace
