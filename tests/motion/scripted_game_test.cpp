// The real program, headless, on a crafted one-suit board restored from the
// saved game: a tap moves a run, a deal, an undo of the deal, then a drag
// completes a king-to-ace run, which is collected for 200 points. The
// program runs twice: once to read where the cards are drawn, once to play.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

int Id(int rank, int suit, int deck) { return 52 * deck + 4 * rank + suit; }

using gametest::Of;
using gametest::TempDir;

// Columns 0..3 as the test needs them; the stock gets ten cards and the
// other columns the rest, face down with a face-up card at the bottom.
struct Crafted {
  std::vector<std::vector<std::pair<int, bool>>> columns = std::vector<std::vector<std::pair<int, bool>>>(10);
  std::vector<int> stock;

  Crafted() {
    for (int r = 12; r >= 1; --r) columns[0].push_back({Id(r, 0, 0), true});        // king to two
    columns[1] = {{Id(5, 1, 1), false}, {Id(0, 0, 0), true}};                       // the ace
    columns[2] = {{Id(2, 2, 1), false}, {Id(8, 1, 0), true}, {Id(7, 1, 0), true}};  // nine, eight
    columns[3] = {{Id(3, 2, 1), false}, {Id(9, 1, 0), true}};                       // ten
    std::vector<bool> used(104, false);
    for (auto& col : columns)
      for (auto& [id, up] : col) used[static_cast<size_t>(id)] = true;
    std::vector<int> rest;
    for (int id = 0; id < 104; ++id)
      if (!used[static_cast<size_t>(id)] && (id % 52) / 4 != 9) rest.push_back(id);
    // Tens go into the stock and under other cards, never to a bottom where
    // the tapped nine could choose them.
    for (int id = 0; id < 104; ++id)
      if (!used[static_cast<size_t>(id)] && (id % 52) / 4 == 9) stock.push_back(id);
    while (stock.size() < 10) {
      stock.push_back(rest.back());
      rest.pop_back();
    }
    for (size_t i = 0; i < rest.size(); ++i) columns[4 + i % 6].push_back({rest[i], false});
    for (int c = 4; c < 10; ++c) columns[static_cast<size_t>(c)].back().second = true;
  }

  std::string SavedGame() const {
    nlohmann::ordered_json target = nlohmann::ordered_json::array();
    auto add = [&target](int id, int slot, bool up, int type) {
      nlohmann::ordered_json r;
      r["_id"] = id;
      r["_slot"] = slot;
      r["_show"] = up;
      r["_status"] = up ? 2 : 1;
      r["_type"] = type;
      target.push_back(r);
    };
    for (int id : stock) add(id, 0, false, 1);
    for (int c = 0; c < 10; ++c)
      for (auto& [id, up] : columns[static_cast<size_t>(c)]) add(id, c, up, 2);
    nlohmann::ordered_json root;
    root["target"] = target;
    return root.dump();
  }
};

std::vector<json> RunGame(const std::vector<std::string>& lines) {
  TempDir dir;
  const auto script = dir.path / "script.txt";
  {
    std::ofstream out(script);
    // A returning player: no launch prompt covers the board.
    out << "prefs set AutoFirst 1\n";
    for (const auto& l : lines) out << l << "\n";
  }
  const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" SPIDER_EXE
                          "' --headless --size 360x640 --seed 5 --data-dir '" +
                          dir.path.string() + "' --script '" + script.string() + "' 2>/dev/null";
  return gametest::RunCommand(cmd).replies;
}

std::vector<int> Column(const json& state, int c) {
  std::vector<int> ids;
  for (const json& card : state["columns"][c]) ids.push_back(card["id"].get<int>());
  return ids;
}

// A point on the strip of a card that stays uncovered (its top 15 units).
std::string Strip(const json& card) {
  return std::to_string(card["x"].get<double>() + card["width"].get<double>() / 2) + " " +
         std::to_string(card["y"].get<double>() + 15);
}

TEST(ScriptedGame, TapDealUndoAndACollectedRun) {
  const Crafted board;
  const std::string restore = "prefs set SuperCard01 " + json(board.SavedGame()).dump();
  const int nine = Id(8, 1, 0), ace = Id(0, 0, 0), two = Id(1, 0, 0);

  // Where things are drawn.
  const auto look = RunGame({restore, "wait 6", "state", "card " + std::to_string(nine), "card " + std::to_string(ace),
                             "card " + std::to_string(two), "pos DEAL", "quit"});
  const auto cards = Of(look, "card");
  ASSERT_EQ(cards.size(), 3u);
  for (const json& c : cards) ASSERT_TRUE(c.value("visible", false)) << c.dump();
  const json state0 = Of(look, "state").at(0);
  ASSERT_EQ(Column(state0, 0).size(), 12u) << "the crafted game was restored";
  const json deal = Of(look, "pos").at(0);
  const std::string dealAt = std::to_string(deal["x"].get<double>()) + " " + std::to_string(deal["y"].get<double>());
  const json& twoCard = cards[2];
  const std::string onTwo = std::to_string(twoCard["x"].get<double>() + twoCard["width"].get<double>() / 2) + " " +
                            std::to_string(twoCard["y"].get<double>() + twoCard["height"].get<double>() / 2 + 10);

  const auto play = RunGame({restore, "wait 6", "state", "tap " + Strip(cards[0]), "wait 0.8", "state", "tap " + dealAt,
                             "wait 2", "state", "click Card01/_ButtonGroup/_Button_4", "wait 2", "state",
                             "drag " + Strip(cards[1]) + " " + onTwo + " 0.4", "wait 5", "state", "sounds", "quit"});
  const auto states = Of(play, "state");
  ASSERT_EQ(states.size(), 5u);
  const json& start = states[0];
  const json& tapped = states[1];
  const json& dealt = states[2];
  const json& undone = states[3];
  const json& collected = states[4];

  // The tap sent the nine and the eight onto the ten.
  const std::vector<int> col3 = Column(tapped, 3);
  ASSERT_EQ(col3.size(), 4u);
  EXPECT_EQ(col3[2], nine);
  EXPECT_EQ(col3[3], Id(7, 1, 0));
  EXPECT_TRUE(tapped["columns"][2][0]["up"].get<bool>()) << "the exposed card turned up";
  EXPECT_EQ(tapped["moves"].get<int>(), start["moves"].get<int>() + 1);
  const int moveScore = tapped["score"].get<int>() - start["score"].get<int>();

  // A deal put one card on every column; the undo took it back.
  EXPECT_TRUE(dealt["stock"].empty());
  for (int c = 0; c < 10; ++c) EXPECT_EQ(Column(dealt, c).size(), Column(tapped, c).size() + 1) << c;
  EXPECT_EQ(undone["stock"].size(), 10u);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(Column(undone, c), Column(tapped, c)) << c;

  // The ace dragged onto the two completed king to ace: collected.
  ASSERT_EQ(collected["collect"][0].size(), 13u);
  EXPECT_EQ(collected["collect"][0][0].get<int>(), Id(12, 0, 0)) << "king first";
  EXPECT_TRUE(Column(collected, 0).empty());
  EXPECT_EQ(Column(collected, 1).size(), 1u);
  EXPECT_FALSE(collected["_IsTween"].get<bool>());
  EXPECT_EQ(collected["score"].get<int>() - undone["score"].get<int>(), moveScore + 200);

  const json heard = Of(play, "sounds").at(0);
  bool moved = false, collectedSound = false;
  for (const json& s : heard["sounds"]) {
    moved = moved || (s["name"].is_string() && s["name"] == "移动牌");
    collectedSound = collectedSound || (s["name"].is_string() && s["name"] == "通用按钮");
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(collectedSound);
}

}  // namespace
