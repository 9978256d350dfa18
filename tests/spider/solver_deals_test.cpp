// Certified winnable deals through the real engine: every winnable and
// challenge deal comes with a certificate, and playing the certificate's
// moves through the engine's own doors (PlayMove, Dealer, the collections)
// wins the game. The certificate is saved with the game, restored with it,
// kept by the replay copy, and an older saved game without one still loads.
#include "rules_fixture.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/SolverWorker.h"
#include "spider/rules/WinningLine.h"
#include "spider/rules/solver/LineChecker.h"

namespace {

class SolverDeals : public EngineTest {
 protected:
  void TearDown() override {
    DealCertifier::Reset();
    WinningLine::Reset();
    EngineTest::TearDown();
  }

  // A new game of `kind` once a certified deal of `suits` is ready.
  void Start(START_STATUS kind, int suits) {
    SettingInfo::_CardColor(solver::ColorsOf(suits));
    DealCertifier::Prepare(kind == START_STATUS::CHALLENGE ? 1 : suits);
    // Up to two minutes: a sanitizer build on a loaded machine certifies
    // two-suit deals many times slower than a player's phone.
    for (int i = 0; i < 12000 && !DealCertifier::Ready(kind == START_STATUS::CHALLENGE ? 1 : suits); ++i)
      SolverWorker::WaitIdle(0.01);
    CardRefresh::StartGame(kind);
    CardRefresh::All();
    Settle();
  }

  // Plays the certificate through the engine; the index of the first move
  // the engine refused, or -1.
  int Play(const DealCertificate& c) {
    for (size_t i = 0; i < c.moves.size(); ++i) {
      const solver::Move& m = c.moves[i];
      CardCore01::Refusal r;
      if (m.IsDeal()) {
        r = CardCore01::Dealer();
      } else {
        const auto& from = CardCore01::Get(2, m.from);
        const auto& to = CardCore01::Get(2, m.to);
        if (from.size() < m.count) return static_cast<int>(i);
        r = CardCore01::PlayMove(from[from.size() - m.count]->_id, m.to, to.empty() ? -1 : to.back()->_id);
      }
      if (r != CardCore01::Refusal::None) return static_cast<int>(i);
      Settle();
    }
    return -1;
  }
};

TEST_F(SolverDeals, EveryWinnableAndChallengeDealReplaysItsCertificateToAWin) {
  int games = 0;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    for (auto [kind, suits] : {std::pair{START_STATUS::LIVING, 1}, std::pair{START_STATUS::LIVING, 2},
                               std::pair{START_STATUS::CHALLENGE, 4}}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", kind " + std::to_string(static_cast<int>(kind)) + ", suits " +
                   std::to_string(suits));
      engine::Random::Seed(seed);
      Start(kind, suits);
      ASSERT_TRUE(DealCertifier::_Current);
      const DealCertificate c = *DealCertifier::_Current;
      // The challenge is one suit whatever the setting says.
      EXPECT_EQ(c.suits, kind == START_STATUS::CHALLENGE ? 1 : suits);
      EXPECT_TRUE(DealCertifier::InPlay(c.deal));
      EXPECT_EQ(Play(c), -1);
      EXPECT_EQ(CardChecking::Check(), 1);
      EXPECT_TRUE(CardCore01::_Success);
      ++games;
    }
  }
  EXPECT_EQ(games, 9);
  EXPECT_EQ(DealCertifier::_Refused, 0);
}

TEST_F(SolverDeals, SaveRestoreAndReplayKeepTheCertificate) {
  engine::Random::Seed(8);
  Start(START_STATUS::LIVING, 1);
  ASSERT_TRUE(DealCertifier::_Current);
  const std::string certificate = DealCertifier::_Current->ToJson();
  // One move of the line, then the saved game.
  const solver::Move m = DealCertifier::_Current->moves.front();
  if (m.IsDeal()) {
    ASSERT_EQ(CardCore01::Dealer(), CardCore01::Refusal::None);
  } else {
    const auto& from = CardCore01::Get(2, m.from);
    const auto& to = CardCore01::Get(2, m.to);
    ASSERT_EQ(CardCore01::PlayMove(from[from.size() - m.count]->_id, m.to, to.empty() ? -1 : to.back()->_id),
              CardCore01::Refusal::None);
  }
  Settle();
  PlayerPrefsStep::Refresh();
  const std::string saved = PlayerPrefsMgr::GetString(PlayerPrefsStep::kKey);
  EXPECT_EQ(PlayerPrefsStep::CertificateOf(saved), certificate);

  {
    SCOPED_TRACE("restored");
    DealCertifier::_Current.reset();
    ASSERT_TRUE(PlayerPrefsStep::LoadHistory());
    ASSERT_TRUE(DealCertifier::_Current);
    EXPECT_EQ(DealCertifier::_Current->ToJson(), certificate);
    // The rest of the line is the answer for the position restored.
    const auto a = WinningLine::For();
    EXPECT_EQ(a.state, WinningLine::State::Win);
    EXPECT_TRUE(a.fromCertificate);
    EXPECT_EQ(a.moves.size() + 1, DealCertifier::_Current->moves.size());
  }
  {
    SCOPED_TRACE("an older saved game, without a certificate");
    const auto records = PlayerPrefsStep::Parse(saved);
    ASSERT_TRUE(records);
    PlayerPrefsMgr::SetString(PlayerPrefsStep::kKey, PlayerPrefsStep::ToJson(*PlayerPrefsStep::Build(*records)));
    ASSERT_TRUE(PlayerPrefsStep::LoadHistory());
    EXPECT_FALSE(DealCertifier::_Current);
    EXPECT_EQ(CardCore01::Get(2, 0).size() + CardCore01::Get(1, 0).size() > 0, true);
  }
  {
    SCOPED_TRACE("a certificate that no longer holds is dropped");
    std::string bad = saved;
    const size_t at = bad.find("\"deal\":[");
    ASSERT_NE(at, std::string::npos);
    // Swap the first two ids of the deal: the line no longer wins it.
    const size_t a0 = at + 8, comma = bad.find(',', a0), b1 = bad.find(',', comma + 1);
    const std::string x = bad.substr(a0, comma - a0), y = bad.substr(comma + 1, b1 - comma - 1);
    bad.replace(a0, b1 - a0, y + "," + x);
    PlayerPrefsMgr::SetString(PlayerPrefsStep::kKey, bad);
    ASSERT_TRUE(PlayerPrefsStep::LoadHistory());
    EXPECT_FALSE(DealCertifier::_Current);
  }
  {
    SCOPED_TRACE("replay");
    engine::Random::Seed(9);
    Start(START_STATUS::LIVING, 1);
    const std::string dealt = DealCertifier::_Current->ToJson();
    CardRefresh::StartGame(START_STATUS::RANDOM);
    Settle();
    EXPECT_FALSE(DealCertifier::_Current);
    // A replay of a random deal has no certificate; of a certified one, its own.
    CardRefresh::StartGame(START_STATUS::REPLAY);
    EXPECT_FALSE(DealCertifier::_Current);
    Start(START_STATUS::LIVING, 1);
    const std::string second = DealCertifier::_Current->ToJson();
    EXPECT_NE(second, dealt);
    CardRefresh::StartGame(START_STATUS::REPLAY);
    Settle();
    ASSERT_TRUE(DealCertifier::_Current);
    EXPECT_EQ(DealCertifier::_Current->ToJson(), second);
  }
}

TEST_F(SolverDeals, ReadyDealsLiveInTheStoreAndADamagedOneIsDrawnAgain) {
  engine::Random::Seed(4);
  DealCertifier::Prepare(1);
  for (int i = 0; i < 2000 && !DealCertifier::Ready(1); ++i) SolverWorker::WaitIdle(0.01);
  ASSERT_TRUE(DealCertifier::Ready(1));
  const std::string stored = PlayerPrefsMgr::GetString(DealCertifier::ReadyKey(1));
  const auto c = DealCertificate::FromJson(stored);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->Holds());

  // A new run finds it in the store, checked again.
  DealCertifier::Reset();
  SettingInfo::_CardColor(COLOR_TYPE::ONE);
  DealCertifier::Start();
  EXPECT_TRUE(DealCertifier::Ready(1));
  const auto taken = DealCertifier::Take(1, 0);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->ToJson(), stored);
  EXPECT_EQ(PlayerPrefsMgr::GetString(DealCertifier::ReadyKey(1)), "");

  // A damaged one is not believed.
  DealCertifier::Reset();
  PlayerPrefsMgr::SetString(DealCertifier::ReadyKey(1), stored.substr(0, stored.size() / 2));
  DealCertifier::Start();
  EXPECT_FALSE(DealCertifier::Ready(1) && DealCertifier::Take(1, 0)->ToJson() == stored);
}

}  // namespace
