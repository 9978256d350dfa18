// The magic wand: counts, the choice of cards, the action and its end, the
// fallback to the hint, and undoing it.
#include "core/Msg.h"
#include "rules_fixture.h"

namespace {

using Wand = EngineTest;

constexpr int S = 0, H = 1, D = 3;

void Played(int games) {
  // Games started per suit count, as the statistics hold them.
  PlayerPrefsGame::_Ds1._GameNumber = games;
  PlayerPrefsGame::_Ds2._GameNumber = games;
  PlayerPrefsGame::_Ds4._GameNumber = games;
}

TEST_F(Wand, CountsShownOwnedAndFree) {
  Played(5);
  PlayerPrefsMgr::SetInt("_MO_BANG", 9);
  PlayerPrefsGame::_FreeMobang = true;
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 10);
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_MO_BANG", -1), 9);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 8);
  // Buying three while ten are shown (free wand unused): 12 owned, 13 shown.
  PlayerPrefsMgr::SetInt("_MO_BANG", 9);
  PlayerPrefsGame::_FreeMobang = true;
  PlayerPrefsGame::_MoBangNumber(13);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_MO_BANG", -1), 12);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 13);
}

class WandAction : public EngineTest {
 protected:
  void LaySpreadRun(COLOR_TYPE colors = COLOR_TYPE::FOUR) {
    std::vector<std::vector<Place>> cols(10);
    for (int r = 12; r >= 0; --r) cols[static_cast<size_t>(r % 10)].push_back({Id(r, S), r % 3 == 0 && r != 12});
    for (int c = 0; c < 9; ++c) cols[static_cast<size_t>(c)].push_back({Id(c, H), true});
    // A second, face-up K♠: a face-up card of a rank is taken first.
    cols[9].push_back({Id(12, S, 1), true});
    Lay(cols, {Id(5, D)}, {}, colors);
  }
  // Nine owned wands, and face-up K, Q, J, 10, 9 of the second deck's spades
  // before a complete run in column 5: the wand takes those five and the
  // rest from the run.
  void LayHalfRunsAndAWholeOne() {
    Played(3);
    PlayerPrefsMgr::SetInt("_MO_BANG", 9);
    PlayerPrefsGame::_FreeMobang = false;
    std::vector<std::vector<Place>> cols(10);
    for (int c = 0; c < 5; ++c) cols[static_cast<size_t>(c)] = {{Id(c, H), false}, {Id(12 - c, S, 1), true}};
    for (int r = 12; r >= 0; --r) cols[5].push_back({Id(r, S), true});
    Lay(cols);
  }
};

TEST_F(WandAction, NewPlayerHasUnlimitedWands) {
  Played(1);
  LaySpreadRun();
  const int shown = PlayerPrefsGame::_MoBangNumber();
  Msg::Send(MsgID::CARD01_MOBANG);
  Settle();
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), shown);
  EXPECT_TRUE(PlayerPrefsGame::_Unlimited());
}

TEST_F(WandAction, TakesTheRunFromWhereverItLies) {
  Played(3);
  PlayerPrefsMgr::SetInt("_MO_BANG", 9);
  PlayerPrefsGame::_FreeMobang = true;
  LaySpreadRun();
  PlayerPrefsGame::GameStart();
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  int color = -1;
  const auto run = Mobang::Choose(color);
  ASSERT_EQ(run.size(), 13u);
  EXPECT_EQ(color, S);
  EXPECT_EQ(run.front()->_id, Id(12, S, 1));  // the face-up king, not the buried one
  EXPECT_TRUE(Mobang::Action());
  EXPECT_TRUE(CardCore01::_IsTween);
  EXPECT_TRUE(Mobang::_StartTween);
  EXPECT_TRUE(board->HasText("魔法棒"));
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);  // 9 owned + the free wand, which went first
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_MO_BANG", -1), 9);
  Settle();
  const auto& pile = CardCore01::Get(CardArea::Collect, 0);
  ASSERT_EQ(pile.size(), 13u);
  EXPECT_EQ(pile.front()->_id, Id(12, S, 1));
  for (const CardInfo01* c : pile) {
    EXPECT_FALSE(c->_show);
    EXPECT_EQ(c->_status, STATUS::HIDE);
    EXPECT_EQ(c->_type, CARD_TYPE::COLLECT);
    EXPECT_EQ(c->_slot, 0);
  }
  EXPECT_FALSE(Mobang::_StartTween);
  EXPECT_FALSE(CardCore01::_IsTween);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1200);
  // Every column's new bottom card was turned face up.
  for (int c = 0; c < 10; ++c) {
    if (!Col(c).empty()) {
      EXPECT_TRUE(Col(c).back()->_show) << c;
    }
  }
  // Undo puts every card back; the wand is not given back.
  CardPath::BackUp();
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1200 - 2 - 200);
}

TEST_F(WandAction, OneSuitUsesEveryCard) {
  Played(3);
  std::vector<std::vector<Place>> cols(10);
  // Every rank present, in mixed suits.
  for (int r = 12; r >= 0; --r) cols[static_cast<size_t>(r % 10)].push_back({Id(r, r % 4), true});
  Lay(cols, {}, {}, COLOR_TYPE::ONE);
  int color = -1;
  EXPECT_EQ(Mobang::Choose(color).size(), 13u);
  EXPECT_EQ(color, 0);
}

TEST_F(WandAction, FallsBackToTheHintWhenARankIsMissing) {
  Played(3);
  std::vector<std::vector<Place>> cols(10);
  // Thirteen spades but no king of spades in the columns: it is in the stock.
  for (int r = 11; r >= 0; --r) cols[static_cast<size_t>(r % 10)].push_back({Id(r, S), true});
  cols[0].push_back({Id(0, S, 1), true});
  Lay(cols, {Id(12, S)});
  const int shown = PlayerPrefsGame::_MoBangNumber();
  EXPECT_FALSE(Mobang::Action());
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), shown);
  EXPECT_FALSE(Mobang::_StartTween);
  // The hint button ran instead: it found something or pointed at the stock.
  EXPECT_TRUE(PromptTool::_TwenTips || PromptTool::_TipsEffect);
  Settle();
  // Too few cards of any colour: the hint too.
  Lay({{{Id(3, S), true}}}, {Id(12, S)});
  EXPECT_FALSE(Mobang::Action());
  EXPECT_TRUE(PromptTool::_TipsEffect);
}

TEST_F(WandAction, RefusedWhileBusyAndShopWhenNoneLeft) {
  Played(3);
  PlayerPrefsMgr::SetInt("_MO_BANG", 0);
  PlayerPrefsGame::_FreeMobang = false;
  LaySpreadRun();
  ASSERT_FALSE(PlayerPrefsGame::_CanUseMobang());
  Msg::Send(MsgID::CARD01_MOBANG);
  EXPECT_EQ(board->Count(MsgID::OpenMagicShop), 1);
  EXPECT_FALSE(Mobang::_StartTween);
  // A purchase in the shop, then its callback uses the wand.
  PlayerPrefsGame::_MoBangNumber(3);
  ASSERT_TRUE(board->shopCallback);
  board->shopCallback(true);
  EXPECT_TRUE(Mobang::_StartTween);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 2);
  // A second request while the first animates is refused.
  EXPECT_FALSE(Mobang::Action());
  Settle();
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
}

// Every collect pile holds a whole king-to-ace run of one colour, or nothing.
::testing::AssertionResult PilesWholeOrEmpty() {
  for (int p = 0; p < CardArea::CollectPiles; ++p) {
    const auto& pile = CardCore01::Get(CardArea::Collect, p);
    if (pile.empty()) continue;
    if (pile.size() != 13) return ::testing::AssertionFailure() << "pile " << p << " holds " << pile.size();
    for (size_t i = 0; i < 13; ++i)
      if (pile[i]->Number() != 12 - static_cast<int>(i) || pile[i]->Color() != pile[0]->Color())
        return ::testing::AssertionFailure() << "pile " << p << " out of order at " << i;
  }
  return ::testing::AssertionSuccess();
}

// The wand raises the busy flag, but a turn that started before it (the
// deal's) clears that flag when it ends. Undo and deal must still wait: an
// undone deal used to put some of the wand's cards back into the stock and
// the wand then filled a pile with the rest.
TEST_F(WandAction, UndoAndDealWaitForTheWandEvenWhenTheBusyFlagWasCleared) {
  Played(3);
  std::vector<std::vector<Place>> cols(10);
  for (int r = 12; r >= 0; --r) cols[static_cast<size_t>(r % 10)].push_back({Id(r, S), true});
  for (int c = 0; c < 9; ++c) cols[static_cast<size_t>(c)].push_back({Id(c, H), true});
  std::vector<int> stock;
  for (int r = 0; r < 11; ++r) stock.push_back(Id(r, D));
  Lay(cols, stock);
  CardCore01::Dealer();
  Settle();
  ASSERT_EQ(CardPath::Plan(), CardPath::Reverse::Deal);
  const int depth = CardPath::Depth();
  ASSERT_TRUE(Mobang::Action());
  CardCore01::_IsTween = false;  // the deal's last turn ends
  CardPath::BackUp();
  EXPECT_FALSE(CardPath::_Backing);
  CardCore01::Dealer();
  EXPECT_EQ(CardCore01::Get(CardArea::Deal, 0).size(), 1u);
  Settle();
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_TRUE(PilesWholeOrEmpty());
  EXPECT_EQ(CardPath::Depth(), depth + 1);
  // Once it has ended, undo works again and takes the run back out.
  CardPath::BackUp();
  Settle();
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 0).empty());
}

// A run reported while the wand plays (its busy flag cleared as above) waits
// for the wand: a collection started meanwhile took some of the cards the
// wand had chosen. Here the wand takes its thirteen and what is left of the
// run is no longer whole, so nothing more is collected.
TEST_F(WandAction, ARunReportedDuringTheWandWaitsForIt) {
  LayHalfRunsAndAWholeOne();
  int color = -1;
  const auto run = Mobang::Choose(color);
  ASSERT_EQ(run.size(), 13u);
  ASSERT_EQ(run.front()->_id, Id(12, S, 1));
  ASSERT_EQ(run.back()->_id, Id(0, S));
  ASSERT_TRUE(Mobang::Action());
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 8);
  CardCore01::_IsTween = false;  // an earlier turn ends
  collect->Request(5);
  collect->OnTimer();
  EXPECT_EQ(collect->_OldSlot, -1) << "not started while the wand plays";
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_EQ(Ids(CardCore01::Get(CardArea::Collect, 0)).front(), Id(12, S, 1));
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 1).empty());
  EXPECT_TRUE(PilesWholeOrEmpty());
  EXPECT_EQ(Ids(Col(5)), (std::vector<int>{Id(12, S), Id(11, S), Id(10, S), Id(9, S), Id(8, S)}));
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 8);
  EXPECT_FALSE(collect->Collecting());
  EXPECT_FALSE(PlayerPrefsGame::_MobangTween);
}

// Cards the wand chose that left the columns while it played (a new game, or
// anything else that takes them away): it collects nothing and is given
// back, instead of filling a pile with what is left.
TEST_F(WandAction, CardsTakenMeanwhileLeaveThePileEmptyAndGiveTheWandBack) {
  LayHalfRunsAndAWholeOne();
  ASSERT_TRUE(Mobang::Action());
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 8);
  // The complete run of column 5 goes into the first pile meanwhile.
  CardCore01::Add(CardCore01::Get(5, Id(12, S), CardArea::DeskTop), CardCore01::_EmptyCard(CardArea::Collect, 0));
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_EQ(Ids(CardCore01::Get(CardArea::Collect, 0)).front(), Id(12, S));
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 1).empty());
  EXPECT_TRUE(PilesWholeOrEmpty());
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Col(c).back()->_id, Id(12 - c, S, 1)) << c;
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);
  EXPECT_FALSE(Mobang::_StartTween);
  EXPECT_FALSE(PlayerPrefsGame::_MobangTween);
}

}  // namespace
