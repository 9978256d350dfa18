// The card faces as a player reads them, from the generated pictures: every
// index starts at one margin, a covered card shows nothing but its index
// strip, the courts of every theme differ from each other and from the pips,
// and the four-colour deck inks rank and pip in the suit's colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardCore01.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kSource = fs::path(SPIDER_TEST_SOURCE_DIR);
const fs::path kCardDir = fs::path(SPIDER_TEST_BINARY_DIR) / "assets" / "UI" / "Card";
constexpr double kPx = 2;  // picture pixels per card unit

using Surface = std::shared_ptr<SDL_Surface>;

// Pictures in ARGB8888, loaded once per name.
Surface Picture(const std::string& name) {
  static std::map<std::string, Surface> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Surface s;
  if (SDL_Surface* raw = IMG_Load((kCardDir / (name + ".png")).string().c_str())) {
    s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    SDL_FreeSurface(raw);
  }
  cache[name] = s;
  return s;
}

struct Px {
  int a, r, g, b;
};

Px At(const SDL_Surface* s, int x, int y) {
  const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF)};
}

json CardComponent() {
  std::ifstream in(kSource / "assets/UI/Card/SingleCard.json", std::ios::binary);
  return json::parse(in);
}

const json* FindChild(const json& body, const std::string& name) {
  auto it = body.find("children");
  if (it == body.end()) return nullptr;
  for (const json& c : *it) {
    if (c.value("name", "") == name) return &c;
    if (const json* deeper = FindChild(c, name)) return deeper;
  }
  return nullptr;
}

// The mean colour of a picture's solid ink (alpha above 200).
struct Ink {
  double r = 0, g = 0, b = 0;
  long n = 0;
};
Ink MeanInk(const SDL_Surface* s) {
  Ink k;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Px p = At(s, x, y);
      if (p.a <= 200) continue;
      k.r += p.r, k.g += p.g, k.b += p.b, ++k.n;
    }
  if (k.n) k.r /= k.n, k.g /= k.n, k.b /= k.n;
  return k;
}
double Distance(const Ink& a, const Ink& b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); }

// The share of pixels whose colour or cover differs clearly; both pictures
// must have one size.
double Differing(const SDL_Surface* a, const SDL_Surface* b) {
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const Px p = At(a, x, y), q = At(b, x, y);
      if (std::abs(p.a - q.a) + std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 96) ++n;
    }
  return static_cast<double>(n) / (a->w * a->h);
}

int CardId(int rank, int suit) { return (rank - 1) * 4 + suit; }  // rank 1..13, suit 0..3

class CardPictures : public ::testing::Test {
 protected:
  void SetUp() override { CardCore01::_ColorType = COLOR_TYPE::FOUR; }
  void TearDown() override { CardCore01::_ColorType = COLOR_TYPE::ONE; }
};

}  // namespace

TEST_F(CardPictures, EveryIndexStartsAtTheSameMarginFromTheEdge) {
  const json card = CardComponent();
  const json* icon = FindChild(card, "icon");
  ASSERT_TRUE(icon);
  const double boxX = icon->at("xy")[0].get<double>();
  for (int theme = 0; theme < ThemeCtrl::kFrontCount; theme += 2) {
    double least = 1e9, most = -1;
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        const std::string name = ThemeCtrl::FaceOf(CardId(rank, suit), theme).icon;
        const Surface s = Picture(name);
        ASSERT_TRUE(s) << name;
        int first = s->w;
        for (int y = 0; y < s->h; ++y)
          for (int x = 0; x < first; ++x)
            if (At(s.get(), x, y).a > 128) first = x;
        ASSERT_LT(first, s->w) << name << " has no ink";
        const double margin = boxX + first / kPx;  // card units from the card's left edge
        least = std::min(least, margin);
        most = std::max(most, margin);
        // clear of the rounded corner, as far in as the ace's
        EXPECT_GE(margin, 6.0) << name;
      }
    EXPECT_LE(most - least, 1.0 / kPx) << "theme " << theme << ": index margins from " << least << " to " << most;
  }
}

TEST_F(CardPictures, ACoveredCardShowsNothingBelowItsIndexStrip) {
  const json card = CardComponent();
  const json* p2 = FindChild(card, "p2");
  ASSERT_TRUE(p2);
  const double pipY = p2->at("xy")[1].get<double>();
  const double courtY = p2->at("gears").at("type").at("court").at("xy")[1].get<double>();
  // The deepest strip the board leaves visible of a covered card.
  const double strip = PositionMgr::_InferHeight;
  for (int theme = 0; theme < ThemeCtrl::kFrontCount; ++theme)
    for (int rank = 1; rank <= 13; ++rank) {
      const ThemeCtrl::Face f = ThemeCtrl::FaceOf(CardId(rank, 1), theme);
      const Surface s = Picture(f.p2);
      ASSERT_TRUE(s) << f.p2;
      const double top = f.type == 1 ? courtY : pipY;
      const int rows = std::min(s->h, static_cast<int>(std::ceil((strip - top) * kPx)));
      long covered = 0;
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < s->w; ++x)
          if (At(s.get(), x, y).a > 8) ++covered;
      EXPECT_EQ(covered, 0) << f.p2 << " shows " << covered << " pixels in the strip of a covered card";
    }
}

TEST_F(CardPictures, CourtsDifferFromEachOtherAndFromThePipsInEveryTheme) {
  for (int theme = 0; theme < ThemeCtrl::kFrontCount; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    const ThemeCtrl::Face ten = ThemeCtrl::FaceOf(CardId(10, 0), theme);
    Surface courts[3];
    for (int i = 0; i < 3; ++i) {
      const ThemeCtrl::Face f = ThemeCtrl::FaceOf(CardId(11 + i, 0), theme);
      EXPECT_NE(f.p2, ten.p2) << "rank " << 11 + i << " shows the pip";
      courts[i] = Picture(f.p2);
      ASSERT_TRUE(courts[i]) << f.p2;
      const Surface pip = Picture(ten.p2);
      ASSERT_TRUE(pip);
      if (pip->w == courts[i]->w && pip->h == courts[i]->h) {
        EXPECT_GT(Differing(courts[i].get(), pip.get()), 0.25) << f.p2 << " looks like the pip";
      }
    }
    // a jack, a queen and a king differ in a good part of their picture
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) EXPECT_GT(Differing(courts[i].get(), courts[j].get()), 0.08) << i << " " << j;
  }
}

TEST_F(CardPictures, FourColourDeckInksRankAndPipInTheSuitColour) {
  for (int theme : {4, 5}) {
    Ink rankInk[4];
    for (int suit = 0; suit < 4; ++suit) {
      const ThemeCtrl::Face f = ThemeCtrl::FaceOf(CardId(7, suit), theme);
      const Surface rank = Picture(f.icon), pip = Picture(f.p2);
      ASSERT_TRUE(rank && pip) << f.icon << " " << f.p2;
      rankInk[suit] = MeanInk(rank.get());
      ASSERT_GT(rankInk[suit].n, 0) << f.icon;
      EXPECT_LT(Distance(rankInk[suit], MeanInk(pip.get())), 40) << f.icon << " and " << f.p2 << " differ in colour";
    }
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        EXPECT_GT(Distance(rankInk[a], rankInk[b]), 90) << "theme " << theme << ": suits " << a << " and " << b;
  }
}
