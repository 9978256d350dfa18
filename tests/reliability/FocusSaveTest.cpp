// A phone kills a game in the background without warning, and no frame runs
// there to write anything. So losing focus, going to the background and a
// clean quit must hand the pending saved game and every pending value to the
// store at once. The real program, killed right after each.
#include <gtest/gtest.h>

#include <string>

#include "Board.h"
#include "GameProcess.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "spider/rules/PlayerPrefsStep.h"

namespace reliability {
namespace {

// The saved game in a store whose program has ended, as a position.
std::optional<Position> SavedPosition(const std::filesystem::path& dir, long long* coins = nullptr) {
  engine::PrefsStore& store = engine::PrefsStore::Get();
  if (!store.Open(dir / "prefs.db")) return std::nullopt;
  const auto text = store.GetString(PlayerPrefsStep::kKey);
  if (coins) *coins = store.GetInt("ZephCoin").value_or(-1);
  store.Close();
  if (!text) return std::nullopt;
  const auto records = PlayerPrefsStep::Parse(*text);
  if (!records) return std::nullopt;
  Position p;
  for (const auto& r : *records) {
    switch (r._type) {
      case 1: p.stock.push_back(r._id); break;
      case 2: p.columns[static_cast<size_t>(r._slot)].push_back({r._id, r._show, r._status}); break;
      case 3: p.collect[static_cast<size_t>(r._slot)].push_back(r._id); break;
      default: return std::nullopt;
    }
  }
  return p;
}

struct HandOver {
  const char* name;
  const char* command;  // nullptr: a clean quit at the end of the script
};

class FocusSave : public ::testing::TestWithParam<HandOver> {};

TEST_P(FocusSave, MoveAndCoinsReachTheStoreAtOnce) {
  TempDir dir;
  Position after;
  {
    GameProcess game(RunArgs(dir.path, 11));
    ASSERT_TRUE(game.Started());
    Table table{game};
    auto start = table.WaitForBoard();
    ASSERT_TRUE(start) << "the board never came up";
    const auto moves = LegalMoves(*start);
    ASSERT_FALSE(moves.empty());
    auto settled = table.MoveBy(*start, moves[0], false);
    ASSERT_TRUE(settled);
    ASSERT_EQ(settled->moves, 1) << "the tap made no move";
    after = *settled;
    ASSERT_TRUE(game.Send("prefs set ZephCoin 777").value("ok", false));
    // Well inside the saved game's 3 s and the write-through's 1 s.
    if (GetParam().command) {
      ASSERT_TRUE(game.Send(GetParam().command).value("ok", false));
      game.Kill(SIGKILL);
      EXPECT_EQ(game.Wait(), 128 + SIGKILL);
    } else {
      EXPECT_EQ(game.Wait(), 0);
    }
  }
  long long coins = 0;
  const auto saved = SavedPosition(dir.path, &coins);
  ASSERT_TRUE(saved) << "no saved game in the store";
  EXPECT_TRUE(saved->SameLayout(after)) << "the saved game is not the position after the move";
  EXPECT_EQ(coins, 777);
}

INSTANTIATE_TEST_SUITE_P(HandOvers, FocusSave,
                         ::testing::Values(HandOver{"FocusLost", "focus lost"}, HandOver{"Paused", "pause 1"},
                                           HandOver{"CleanQuit", nullptr}),
                         [](const auto& param) { return std::string(param.param.name); });

// Without a hand-over the same kill loses the move: the write-through has not
// run yet. This is what the hand-over mends, and what the crash test bounds.
TEST(FocusSaveBaseline, KillWithoutHandOverKeepsOnlyWhatWasWritten) {
  TempDir dir;
  {
    GameProcess game(RunArgs(dir.path, 11));
    Table table{game};
    auto start = table.WaitForBoard();
    ASSERT_TRUE(start);
    const auto moves = LegalMoves(*start);
    ASSERT_FALSE(moves.empty());
    auto settled = table.MoveBy(*start, moves[0], false);
    ASSERT_TRUE(settled);
    ASSERT_EQ(settled->moves, 1);
    game.Kill(SIGKILL);
    game.Wait();
  }
  EXPECT_FALSE(SavedPosition(dir.path)) << "a new game's first move was saved within a second";
}

// Focus gained after a loss writes nothing new and the game plays on.
TEST(FocusSaveBaseline, FocusComesBackAndPlayGoesOn) {
  TempDir dir;
  GameProcess game(RunArgs(dir.path, 12));
  Table table{game};
  auto start = table.WaitForBoard();
  ASSERT_TRUE(start);
  EXPECT_TRUE(game.Send("focus lost").value("ok", false));
  EXPECT_TRUE(game.Send("focus gained").value("ok", false));
  EXPECT_FALSE(game.Send("focus sideways").value("ok", true));
  const auto moves = LegalMoves(*start);
  ASSERT_FALSE(moves.empty());
  auto settled = table.MoveBy(*start, moves[0], true);
  ASSERT_TRUE(settled);
  EXPECT_EQ(settled->moves, 1);
}

}  // namespace
}  // namespace reliability
