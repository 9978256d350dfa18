#pragma once
// A four-suit game one move from the win, left in a fresh store the way a
// player's last session left it: seven runs collected, the eighth lies king
// to two in column 0 and its ace alone in column 1. The runs that play a win
// through the real program start from it. Header only.
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace gametest {

// Card ids of one run: deck 0..1, suit 0..3, rank index 0 (ace) .. 12 (king).
inline int CardId(int deck, int suit, int rank) { return deck * 52 + rank * 4 + suit; }

// The ace whose move wins the game.
inline constexpr int kLastAce = 1 * 52 + 0 * 4 + 3;
// The saved score before that move.
inline constexpr int kNearlyWonScore = 2992;

// The saved game ("SuperCard01") of that position.
inline std::string NearlyWonGame() {
  auto rec = [](int id, int type, int slot) {
    return json{{"_id", id}, {"_slot", slot}, {"_show", true}, {"_status", 2}, {"_type", type}};
  };
  json target = json::array();
  int pile = 0;
  for (int deck = 0; deck < 2; ++deck)
    for (int suit = 0; suit < 4; ++suit) {
      const bool last = deck == 1 && suit == 3;
      for (int rank = 12; rank >= 0; --rank) {
        if (!last)
          target.push_back(rec(CardId(deck, suit, rank), 3, pile));
        else
          target.push_back(rec(CardId(deck, suit, rank), 2, rank > 0 ? 0 : 1));
      }
      if (!last) ++pile;
    }
  return json{{"target", target}}.dump();
}

// Writes the nearly won game, its score and the four-suit statistics into
// the store in `dir`, with `extra` commands (more "prefs set" lines) before
// the statistics; answers the writing run's exit status (0 when done).
inline int SeedNearlyWon(const std::filesystem::path& dir, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = {
      "wait 0.5",
      "prefs set SuperCard01 " + json(NearlyWonGame()).dump(),
      "prefs set CUR_START_STATUS 2",
      "prefs set _START_STATUS 3",
      "prefs set SUPER_SCROE " + std::to_string(kNearlyWonScore),
  };
  lines.insert(lines.end(), extra.begin(), extra.end());
  lines.insert(
      lines.end(),
      {
          R"(prefs set _Ds4 "{\"_GameNumber\":4,\"_WinNuber\":1,\"_MinTime\":400,\"_MaxTime\":400,\"_TotalTime\":400,\"_TotalStep\":150,\"_MinStep\":150,\"_MaxStep\":150,\"_NullBackStep\":1,\"_HighScroe\":2000,\"_TotalScroe\":2000}")",
          "wait 1.2",
          "quit",
      });
  for (auto& l : lines) {
    // printf '%s' takes every line literally; only a quote needs care.
    std::string esc;
    for (char c : l) esc += c == '\'' ? std::string("'\\''") : std::string(1, c);
    l = esc;
  }
  return RunFed(PrintfFeed(lines), "--data-dir " + dir.string()).status;
}

}  // namespace gametest
