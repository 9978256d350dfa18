#pragma once
// The game-services SDK stand-in: a player who signs in after a short delay
// (or fails to), best scores per leaderboard kept in the preferences store's
// database (table svc_game_scores), and the platform's leaderboard screen,
// which the program draws with its own toolkit through a presenter it
// installs. Callbacks run on the main thread in a later frame, never inside
// the call that asked.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct BoardScore {
  std::string board;
  std::int64_t best = 0;
};

class GameServices {
 public:
  enum class Outcome { Success, Failure, Cancelled };
  struct Config {
    // Seconds from asking to the answer (game clock).
    double signInDelay = 0.5;
    Outcome interactive = Outcome::Success;
    // The silent sign-in succeeds only for a player who signed in before
    // (on this data directory) unless set otherwise.
    bool silentNeedsEarlier = true;
  };
  // SPIDER_GAMES_SIGNIN (ok, fail, cancel) and SPIDER_GAMES_DELAY (seconds)
  // set it for a run; automation `games signin` changes it.
  static Config& Settings();

  static void Activate();
  static bool IsSignedIn();
  // Starts a sign-in; `done` gets the result later.
  static void SignIn(bool interactive, std::function<void(bool)> done);
  // Keeps the best score of a board. Only for a signed-in player.
  static void ReportScore(const std::string& board, std::int64_t score, std::function<void(bool)> done);
  static std::vector<BoardScore> Scores();
  static void ShowLeaderboards();

  using Presenter = std::function<void(const std::vector<BoardScore>&)>;
  static void SetPresenter(Presenter presenter);

  // What happened this run (automation, tests).
  static int SignInsStarted();
  static int LeaderboardShows();
  // Signed out, counters cleared, the settings back to their defaults.
  static void Reset();

  static void RegisterAutomation();
};

}  // namespace sdk
