/*
 * Turns the statistics record into JSON and back, adds won games to it and derives the displayed
 * figures. ToJson and FromJson both walk the kMembers table, so the stored names and their order
 * are set in one place. Reading keeps whatever members are usable, and AddWin and the derived
 * figures guard against overflow and division by zero.
 */
#include "spider/rules/GameData.h"

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"

namespace {

using Field = int32_t GameData::*;
// Ties a stored name to a pointer to member; a counter without a row in the table is neither saved
// nor loaded.
struct Member {
  const char* name;
  Field field;
};

// Field order is the stored member order.
constexpr std::array<Member, 11> kMembers{{
    {"_GameNumber", &GameData::_GameNumber},
    {"_WinNuber", &GameData::_WinNuber},
    {"_MinTime", &GameData::_MinTime},
    {"_MaxTime", &GameData::_MaxTime},
    {"_TotalTime", &GameData::_TotalTime},
    {"_TotalStep", &GameData::_TotalStep},
    {"_MinStep", &GameData::_MinStep},
    {"_MaxStep", &GameData::_MaxStep},
    {"_NullBackStep", &GameData::_NullBackStep},
    {"_HighScroe", &GameData::_HighScroe},
    {"_TotalScroe", &GameData::_TotalScroe},
}};

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// Adds in 64 bits and clamps to 0..INT32_MAX: 2147483600 + 100 gives 2147483647 instead of
// wrapping to a negative number.
int32_t SaturatingAdd(int32_t a, int64_t b) {
  int64_t sum = int64_t{a} + b;
  if (sum > kMax) return static_cast<int32_t>(kMax);
  if (sum < 0) return 0;
  return static_cast<int32_t>(sum);
}

int32_t NonNegative(int v) { return v < 0 ? 0 : static_cast<int32_t>(v); }

}  // namespace

std::string GameData::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Member& m : kMembers) j[m.name] = this->*m.field;
  return j.dump();
}

GameDataRead GameData::FromJson(std::string_view text) {
  GameDataRead out;
  if (text.empty()) return out;
  // One flat object; a text nesting deeper is no record of ours, and a
  // hostile depth must not reach the parsed tree's recursive walks.
  constexpr int kMaxDepth = 8;
  if (!engine::JsonNestingWithin(text, kMaxDepth)) {
    out.damaged = true;
    out.problem = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return out;
  }

  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    out.damaged = true;
    out.problem = "not valid JSON";
    return out;
  }
  if (!j.is_object()) {
    out.damaged = true;
    out.problem = "not a JSON object";
    return out;
  }
  for (const Member& m : kMembers) {
    auto it = j.find(m.name);
    const char* problem = nullptr;
    if (it == j.end()) {
      problem = "missing";
    } else if (it->is_number_unsigned()) {
      // Compared at full width before narrowing, so 2147483648 is refused instead of turning
      // negative. Negative numbers take the signed branch below.
      uint64_t v = it->get<uint64_t>();
      if (v <= static_cast<uint64_t>(kMax))
        out.data.*m.field = static_cast<int32_t>(v);
      else
        problem = "out of range";
    } else if (it->is_number_integer()) {
      int64_t v = it->get<int64_t>();
      if (v >= 0 && v <= kMax)
        out.data.*m.field = static_cast<int32_t>(v);
      else
        problem = "out of range";
    } else {
      problem = "not an integer";
    }
    // Only the first problem is kept, but the loop goes on so that later members are still read.
    if (problem && !out.damaged) {
      out.damaged = true;
      out.problem = std::string(m.name) + " " + problem;
    }
  }
  return out;
}

// Leaves _GameNumber alone; counting a started game is up to the caller. Negative arguments count
// as 0.
void GameData::AddWin(int seconds, int moves, int score, bool usedUndo) {
  const int32_t t = NonNegative(seconds);
  const int32_t s = NonNegative(moves);
  const int32_t sc = NonNegative(score);
  // The first win sets the minimums; a record whose minimum was never set
  // (0, e.g. after a damaged text) is treated the same way.
  const bool first = _WinNuber <= 0;

  // The test for a first win has to come before this, since the count is at least 1 afterwards.
  _WinNuber = SaturatingAdd(_WinNuber, 1);
  _TotalTime = SaturatingAdd(_TotalTime, t);
  _TotalStep = SaturatingAdd(_TotalStep, s);
  _TotalScroe = SaturatingAdd(_TotalScroe, sc);

  if (t > _MaxTime) _MaxTime = t;
  if (s > _MaxStep) _MaxStep = s;
  if (sc > _HighScroe) _HighScroe = sc;

  if (first || _MinTime <= 0 || t < _MinTime) _MinTime = t;
  if (first || _MinStep <= 0 || s < _MinStep) _MinStep = s;

  if (!usedUndo) _NullBackStep = SaturatingAdd(_NullBackStep, 1);
}

// Started games are counted, so one still in progress shows as a loss until it is won.
int GameData::Losses() const {
  int64_t l = int64_t{_GameNumber} - _WinNuber;
  return l < 0 ? 0 : static_cast<int>(l);
}

int GameData::WinRate() const {
  if (_GameNumber <= 0 || _WinNuber <= 0) return 0;
  // Adding _GameNumber - 1 rounds up: 1 win in 3 games gives (100 + 2) / 3 = 34. The product needs
  // 64 bits above about 21 million wins, and the cap covers records with more wins than games.
  int64_t rate = (int64_t{_WinNuber} * 100 + _GameNumber - 1) / _GameNumber;
  return rate > 100 ? 100 : static_cast<int>(rate);
}

int GameData::AverageTime() const {
  if (_WinNuber <= 0) return 0;
  // Whole seconds, rounded down: 1000 seconds over 3 wins gives 333.
  return _TotalTime / _WinNuber;
}
