/*
 * Keeps the clock, score and move count of a game and passes them as text to the label sinks of
 * the live panels. Each panel adds itself to one shared list on construction, and one shared timer
 * advances the figures while a game runs. A step or a running tick first changes the figures in
 * PlayerPrefsGame, then refreshes the panels, so the panels hold no figures of their own.
 */
#include "spider/rules/CardStep.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/TimeMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/PlayerPrefsGame.h"

namespace {

std::vector<CardStep*>& Panels() {
  static std::vector<CardStep*> panels;
  return panels;
}

TimeEventRef& Clock() {
  static TimeEventRef clock;
  return clock;
}

// Callers widen to 64 bits before adding, so a step at INT32_MAX stays there and does not
// overflow, and a score of 1 less a move's cost of 2 becomes 0, not -1.
int Clamp(int64_t v) {
  if (v < 0) return 0;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<int>(v);
}

}  // namespace

CardStep::CardStep() {
  Panels().push_back(this);
  StartClock();
}

CardStep::~CardStep() {
  auto& panels = Panels();
  panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
  if (panels.empty()) StopClock();
}

void CardStep::StartClock() {
  if (Clock()) return;
  // One class-level timer, however many panels exist: a second of play
  // counts once.
  Clock() = TimeMgr::AddInterEvent(
      [](int, float) {
        const bool running = CardCore01::_Start && CardCore01::_CanUpdateTime;
        ClockTick(running);
        if (running) RefreshAll();
      },
      1000, -1);
}

void CardStep::StopClock() {
  if (Clock()) Clock()->Destroy();
  // An empty handle is what lets StartClock build a new timer for the next panel.
  Clock().reset();
  _Stime = 0;
}

void CardStep::ClockTick(bool running) {
  // A stopped tick drops the count so far: after 9 seconds of play and a pause, the next charge is
  // a full 11 running ticks away.
  if (!running) {
    _Stime = 0;
    return;
  }
  PlayerPrefsGame::_Time(Clamp(int64_t{PlayerPrefsGame::_Time()} + 1));
  if (_Stime >= kClockTicksPerCost) {
    PlayerPrefsGame::_Scroe(PlayerPrefsGame::_Scroe() - kClockCost);
    _Stime = 0;
  } else {
    ++_Stime;
  }
}

void CardStep::ApplyStep(int stepStatus) {
  switch (static_cast<STEP_STATUS>(stepStatus)) {
    // An undo is charged like a move: a score of 500 drops to 498 and the move count still rises
    // by one.
    case STEP_STATUS::BACK: PlayerPrefsGame::_Back = true; [[fallthrough]];
    case STEP_STATUS::NONE:
    case STEP_STATUS::DEALER:
      PlayerPrefsGame::_Step(Clamp(int64_t{PlayerPrefsGame::_Step()} + 1));
      PlayerPrefsGame::_Scroe(Clamp(int64_t{PlayerPrefsGame::_Scroe()} - kMoveCost));
      break;
    case STEP_STATUS::IN_COLLECT:
      PlayerPrefsGame::_Scroe(Clamp(int64_t{PlayerPrefsGame::_Scroe()} + kCollectScore));
      break;
    case STEP_STATUS::OUT_COLLECT:
      PlayerPrefsGame::_Scroe(Clamp(int64_t{PlayerPrefsGame::_Scroe()} - kCollectScore));
      break;
    default: break;
  }
}

void CardStep::OnStep(int stepStatus) {
  ApplyStep(stepStatus);
  RefreshAll();
}

void CardStep::RefreshAll() {
  // Copy: a sink may build or drop a panel.
  const std::vector<CardStep*> panels = Panels();
  // A panel destroyed by an earlier sink is still in the copy, so its pointer is looked up in the
  // live list before use.
  for (CardStep* p : panels) {
    if (std::find(Panels().begin(), Panels().end(), p) != Panels().end()) p->Refresh();
  }
}

void CardStep::Refresh() {
  StartClock();  // in case no timer service existed when the panel was built
  SetMode(PlayerPrefsGame::_StartStatus());
  if (_OnScore) _OnScore(kScoreKey, std::to_string(PlayerPrefsGame::_Scroe()));
  if (_OnStep) _OnStep(kStepKey, std::to_string(PlayerPrefsGame::_Step()));
  if (_OnTime) _OnTime(kTimeKey, _STime(PlayerPrefsGame::_Time()));
}

void CardStep::SetMode(int startStatus) {
  std::optional<std::string> key = ModeKey(startStatus);
  if (key && _OnMode) _OnMode(*key, std::string());
}

std::optional<std::string> CardStep::ModeKey(int startStatus) {
  switch (static_cast<START_STATUS>(startStatus)) {
    case START_STATUS::RANDOM: return std::string("随机");
    case START_STATUS::LIVING: return std::string("活局");
    case START_STATUS::CHALLENGE: return std::string("挑战");
    default: return std::nullopt;
  }
}

std::string CardStep::_STime(int seconds) {
  if (seconds < 0) seconds = 0;
  const int minutes = seconds / 60, rest = seconds % 60;
  std::string out = std::to_string(minutes);
  out += ':';
  if (rest < 10) out += '0';
  out += std::to_string(rest);
  return out;
}

std::string CardStep::Format(std::string_view text, std::string_view arg) {
  std::string out;
  out.reserve(text.size() + arg.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find("{0}", pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(arg);
    // The search resumes behind the placeholder in the source text, so a {0} inside arg is copied
    // as it is and can't cause a loop.
    pos = hit + 3;
  }
  out.append(text.substr(pos));
  return out;
}

std::string CardStep::ScoreText() const { return Format(kScoreKey, std::to_string(PlayerPrefsGame::_Scroe())); }
std::string CardStep::StepText() const { return Format(kStepKey, std::to_string(PlayerPrefsGame::_Step())); }
std::string CardStep::TimeText() const { return Format(kTimeKey, _STime(PlayerPrefsGame::_Time())); }
