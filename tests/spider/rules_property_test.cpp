// Thousands of random legal moves, deals, collections, wand uses and undos
// over one, two and four suits. After every step the store holds each of the
// 104 ids once, in lists that agree with the cards' areas and slots, the
// column statuses are what the run-status pass gives, and every undo restores
// exactly the store from before the undone move.
#include <array>

#include "rules_fixture.h"

namespace {

using Property = EngineTest;

void ExpectConsistent(const char* after) {
  SCOPED_TRACE(after);
  ASSERT_TRUE(CardCore01::_Cards);
  std::array<int, 104> seen{};
  for (const auto& e : *CardCore01::_Cards) {
    for (const CardInfo01* c : e.list) {
      ASSERT_GE(c->_id, 0);
      ASSERT_LT(c->_id, 104);
      ++seen[static_cast<size_t>(c->_id)];
      ASSERT_EQ(CardCore01::_Key(static_cast<int>(c->_type), c->_slot), e.key) << c->_id;
    }
  }
  for (int id = 0; id < 104; ++id) ASSERT_EQ(seen[static_cast<size_t>(id)], 1) << id;
  // The statuses the pass would give, on a copy.
  Cards01::Ptr copy = CardCore01::_Cards->DeepCopy();
  for (int c = 0; c < 10; ++c) {
    copy->RunStatus(200 + c);
    const auto& mine = CardCore01::Get(CardArea::DeskTop, c);
    const auto& pass = copy->Get(200 + c);
    for (size_t i = 0; i < mine.size(); ++i) ASSERT_EQ(mine[i]->_status, pass[i]->_status) << c << "/" << i;
    if (!mine.empty()) {
      ASSERT_TRUE(mine.back()->_show) << "exposed card of column " << c;
    }
  }
}

// A random legal move: a movable card onto an accepting column.
bool RandomMove() {
  for (int attempt = 0; attempt < 40; ++attempt) {
    const int c = engine::Random::Range(0, 10);
    auto& from = CardCore01::Get(CardArea::DeskTop, c);
    std::vector<CardInfo01*> movable;
    for (CardInfo01* card : from)
      if (card->_show && card->_status == STATUS::SHOW) movable.push_back(card);
    if (movable.empty()) continue;
    CardInfo01* card = movable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(movable.size())))];
    const int d = engine::Random::Range(0, 10);
    if (d == c) continue;
    auto& to = CardCore01::Get(CardArea::DeskTop, d);
    CardInfo01* target = to.empty() ? CardCore01::_EmptyCard(2, d) : to.back();
    if (!PromptTool::InArray(*card, *target)) continue;
    CardCore01::Add(card, target);
    return true;
  }
  return false;
}

TEST_F(Property, RandomPlayKeepsTheStoreSound) {
  SettingInfo::_UnLimit(true);
  int steps = 0, undos = 0, collections = 0, wands = 0, deals = 0;
  for (COLOR_TYPE colors : {COLOR_TYPE::ONE, COLOR_TYPE::TWO, COLOR_TYPE::FOUR}) {
    for (int game = 0; game < 6; ++game) {
      SCOPED_TRACE(std::to_string(static_cast<int>(colors)) + "/" + std::to_string(game));
      engine::Random::Seed(1000u * static_cast<unsigned>(colors) + static_cast<unsigned>(game));
      SettingInfo::_CardColor(colors);
      // New players have unlimited wands.
      PlayerPrefsGame::_Ds1 = PlayerPrefsGame::_Ds2 = PlayerPrefsGame::_Ds4 = GameData{};
      CardRefresh::StartGame(game % 2 ? START_STATUS::RANDOM : START_STATUS::LIVING);
      ASSERT_EQ(CardCore01::_ColorType, colors);
      CardRefresh::All();
      Settle();
      ExpectConsistent("deal");
      std::vector<Cards01::Ptr> expected;  // the store before every recorded move
      for (int step = 0; step < 250 && CardCore01::_Start; ++step) {
        const int roll = engine::Random::Range(0, 100);
        const size_t piles = [] {
          size_t n = 0;
          for (int p = 0; p < 8; ++p) n += CardCore01::Get(CardArea::Collect, p).size();
          return n;
        }();
        const int depth = CardPath::Depth();
        Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
        const char* what;
        if (roll < 60) {
          what = "move";
          if (!RandomMove()) continue;
        } else if (roll < 72) {
          what = "deal";
          CardCore01::Dealer();
          ++deals;
        } else if (roll < 77) {
          what = "wand";
          Mobang::Action();
          ++wands;
        } else {
          what = "undo";
          CardPath::BackUp();
        }
        Settle();
        ++steps;
        if (CardPath::Depth() > depth) {
          expected.push_back(std::move(before));
        } else if (CardPath::Depth() < depth) {
          ++undos;
          ASSERT_FALSE(expected.empty());
          ASSERT_TRUE(CardCore01::_Cards->SameAs(*expected.back())) << "undo " << step;
          expected.pop_back();
        }
        size_t after = 0;
        for (int p = 0; p < 8; ++p) after += CardCore01::Get(CardArea::Collect, p).size();
        if (after > piles) ++collections;
        ExpectConsistent(what);
        ASSERT_EQ(static_cast<size_t>(CardPath::Depth()), expected.size());
        ASSERT_FALSE(CardCore01::_IsTween) << what;
      }
    }
  }
  // The walk really exercised every kind of step.
  EXPECT_GT(steps, 3000);
  EXPECT_GT(undos, 200);
  EXPECT_GT(collections, 20);
  EXPECT_GT(wands, 100);
  EXPECT_GT(deals, 100);
}

}  // namespace
