#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Score panel of one game window: score, moves, clock and mode label, and the
// scoring rules. Several windows (portrait, landscape) may each own one; the
// figures themselves are shared (PlayerPrefsGame) and the one-second clock is
// a single class-level timer, so a second of play counts once whichever
// windows exist.
//
// The labels belong to the window: it installs the sinks below and receives
// the untranslated text key ("分数 {0}", "移动 {0}", "时间 {0}", "随机", ...)
// and the value to put in for {0}. Translate the key, then call Format().
class CardStep {
 public:
  using LabelSink = std::function<void(const std::string& key, const std::string& arg)>;

  CardStep();   // registers the panel and starts the shared clock if needed
  ~CardStep();  // unregisters; the clock stops with the last panel
  CardStep(const CardStep&) = delete;
  CardStep& operator=(const CardStep&) = delete;

  LabelSink _OnScore;  // "score" child
  LabelSink _OnStep;   // "step" child
  LabelSink _OnTime;   // "t2" child
  LabelSink _OnMode;   // "mode" child (arg is empty)

  // CARD01_STEP forwarded by the game window, with a STEP_STATUS value
  // (0 move, 1 deal, 2 undo, 3 run collected, 4 run taken back out).
  // Forward it to ONE panel (the current window's): the figures are shared
  // and every live panel is refreshed.
  void OnStep(int stepStatus);
  // Pushes score, moves, time and the mode label to the sinks.
  void Refresh();
  // The mode label of a deal kind (START_STATUS); other kinds leave it.
  void SetMode(int startStatus);

  // Scoring rules on the shared figures, used by OnStep.
  static void ApplyStep(int stepStatus);
  // One tick of the one-second clock. `running` is "a game is in progress
  // and the clock runs"; while false the tick counter is held at 0.
  static void ClockTick(bool running);
  // Refreshes every live panel.
  static void RefreshAll();

  // Tick counter of the clock: 2 points go every 11 s of play.
  static inline int _Stime = 0;

  // Texts.
  static std::string _STime(int seconds);                                  // m:ss, no hours: 1:05, 75:00
  static std::string Format(std::string_view text, std::string_view arg);  // {0} -> arg
  static std::optional<std::string> ModeKey(int startStatus);
  std::string ScoreText() const;  // "分数 1000" (untranslated)
  std::string StepText() const;   // "移动 0"
  std::string TimeText() const;   // "时间 0:00"

  static constexpr const char* kScoreKey = "分数 {0}";
  static constexpr const char* kStepKey = "移动 {0}";
  static constexpr const char* kTimeKey = "时间 {0}";
  static constexpr int kMoveCost = 2;
  static constexpr int kCollectScore = 200;
  static constexpr int kClockCost = 2;
  static constexpr int kClockTicksPerCost = 10;  // counter at >= 10 before raising

 private:
  static void StartClock();
  static void StopClock();
};
