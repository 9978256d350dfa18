/*
 * Runs the rules engine without a window and without real time. SetUp clears the engine's static
 * state and opens an empty preferences store, then creates the message bus before the objects that
 * bind to it. A test usually calls Lay to build a board, plays through the engine's static methods
 * and calls Settle to run out timers and animations. Messages reach BoardStandIn, which logs them
 * and then applies refreshes to the same global store the test reads. Because that state outlives
 * a test object, TearDown resets it again.
 */
#pragma once
// Shared set-up of the engine tests: a fresh preferences store, a bus with a
// stand-in for the game window (it records every message and does to the
// store what the board's refresh handlers do), the collect and wand managers,
// and the tick animator driven by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/MsgPayloads.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "spider/rules/CardChecking.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/CardRefresh.h"
#include "spider/rules/CardStep.h"
#include "spider/rules/CollectMgr.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/Mobang.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/WinningLine.h"

// One logged message with its payload flattened: numbers in field order, or texts. Both lists stay
// empty for a payload Record does not know.
struct Sent {
  MsgID id;
  std::vector<int> ints;
  std::vector<std::string> texts;
};

// The game window as far as the store is concerned.
class BoardStandIn final : public MessagerBase {
 public:
  // Only the messages listed here are logged; for another id Count() gives 0 even if it was sent.
  // The handlers keep a pointer to this object, which is why the destructor unbinds them.
  BoardStandIn() {
    for (MsgID id : {MsgID::CARD01_REFRESH, MsgID::CARD01_SINGLE_REFRESH, MsgID::CARD01_STEP, MsgID::CARD01_SUCCESS,
                     MsgID::CARD01_DEALER, MsgID::CARD01_TWEEN, MsgID::CARD01_TISHI, MsgID::CARD01_BREAK,
                     MsgID::CARD01_MOBANG_NUMBER, MsgID::TEXT, MsgID::PlayClipSound, MsgID::OpenMagicWnd,
                     MsgID::OpenMagicShop, MsgID::CARD01_COLLECT}) {
      // Logging comes before reacting, so messages sent from inside a reaction appear after the
      // one that caused them.
      Bind(id, [this](IMsg* m) -> IMsgRst* {
        Record(m);
        React(m);
        return nullptr;
      });
    }
  }
  ~BoardStandIn() override { MessageCenter::_UnbindMessger(this); }

  std::vector<Sent> sent;
  std::function<void(bool)> shopCallback;

  int Count(MsgID id) const {
    int n = 0;
    for (const Sent& s : sent) n += s.id == id ? 1 : 0;
    return n;
  }
  std::vector<Sent> Of(MsgID id) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.id == id) out.push_back(s);
    return out;
  }
  bool HasText(const std::string& text) const {
    for (const Sent& s : sent)
      for (const std::string& t : s.texts)
        if (t == text) return true;
    return false;
  }

 private:
  // Tries the payload types one after another. A callback payload is not logged but kept in
  // shopCallback, where the latest one replaces the one before.
  void Record(IMsg* m) {
    Sent s{m->_ID, {}, {}};
    if (auto* p = MsgAs<MsgInt>(m)) s.ints = {p->_Value};
    if (auto* p = MsgAs<MsgInt2>(m)) s.ints = {p->_Value1, p->_Value2};
    if (auto* p = MsgAs<MsgInt3>(m)) s.ints = {p->_Value1, p->_Value2, p->_Value3};
    if (auto* p = MsgAs<MsgInt4>(m)) s.ints = {p->_Value1, p->_Value2, p->_Value3, p->_Value4};
    if (auto* p = MsgAs<MsgString>(m)) s.texts = {p->_Value};
    if (auto* p = MsgAs<MsgString2>(m)) s.texts = {p->_Value1, p->_Value2};
    if (auto* p = MsgAs<MsgCallBackBool>(m)) shopCallback = p->_Cb;
    sent.push_back(std::move(s));
  }

  void React(IMsg* m) {
    switch (m->_ID) {
      // With a number, the busy flag is cleared whatever the value, but the board is refreshed
      // only for 1. Without a number, the board is refreshed and the flag left alone.
      case MsgID::CARD01_REFRESH:
        if (auto* p = MsgAs<MsgInt>(m)) {
          if (p->_Value == 1) CardRefresh::All();
          CardCore01::_IsTween = false;
        } else {
          CardRefresh::All();
        }
        break;
      case MsgID::CARD01_SINGLE_REFRESH:
        CardCore01::_IsTween = false;
        // The payload type selects the refresh: {2, 1} refreshes column 1, a negative column means
        // the whole board, and {2, 0, 0} updates only the statuses of column 0.
        if (auto* p = MsgAs<MsgInt2>(m)) {
          if (p->_Value1 == 2) {
            if (p->_Value2 < 0)
              CardRefresh::All();
            else
              CardRefresh::Column(p->_Value2);
          }
        } else if (auto* p3 = MsgAs<MsgInt3>(m)) {
          CardRefresh::ColumnStatusOnly(p3->_Value2);
        }
        break;
      case MsgID::CARD01_STEP:
        if (auto* p = MsgAs<MsgInt>(m)) CardStep::ApplyStep(p->_Value);
        break;
      case MsgID::CARD01_SUCCESS:
        // Only 1 ends the game. Other results, such as -1 for a board not in order, leave it
        // running.
        if (auto* p = MsgAs<MsgInt>(m); p && p->_Value == 1) {
          CardCore01::_Start = false;
          PlayerPrefsStep::Clear();
        }
        break;
      default: break;
    }
  }
};

// Card ids: rank index 0 (ace) .. 12 (king), suit 0..3, deck 0..1.
inline int Id(int rank, int suit, int deck = 0) { return 52 * deck + 4 * rank + suit; }

// A card of a column in Lay, face up or down. The last entry of a column is its bottom card, the
// one open to play.
struct Place {
  int id;
  bool up;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("spider_rules");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    // The cache would otherwise still answer with values from the store of the test before.
    PlayerPrefsMgr::ClearCache();
    ResetEngine();
    engine::Random::Seed(12345);
    // A bus that already exists is used as it is; bus_ then stays empty and TearDown leaves that
    // bus alone.
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    board = std::make_unique<BoardStandIn>();
    collect = std::make_unique<CollectMgr>();
    collect->InitMgr();
    wand = std::make_unique<Mobang>();
    wand->InitMgr();
    CardAnimator::Set(nullptr);
    // From here animations advance only when a test asks for it, through RunAll or Settle.
    CardAnimator::Tick().SetSchedulerDriven(false);
    CardAnimator::Tick().RunAll();
  }

  void TearDown() override {
    // Pending animations run out while the board, the managers and the bus still exist, since
    // their callbacks may use them.
    CardAnimator::Tick().RunAll();
    ResetEngine();
    MessageCenter::_UnbindMessger(wand.get());
    MessageCenter::_UnbindMessger(collect.get());
    wand.reset();
    collect.reset();
    board.reset();
    // The bus goes after its listeners: the board's destructor still unbinds itself from it.
    bus_.reset();
    PlayerPrefsMgr::ClearCache();
    // Closed before the folder is removed; on Windows an open file cannot be deleted.
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  static void ResetEngine() {
    // Run first, so a late callback cannot write into state that has just been reset.
    CardAnimator::Tick().RunAll();
    // No certified deal or winning line carried over from another test.
    DealCertifier::Reset();
    WinningLine::Reset();
    CardCore01::ResetAll();
    CardCore01::_ColorType = COLOR_TYPE::ONE;
    PromptTool::Reset();
    Mobang::Reset();
    CardChecking::Reset();
    PlayerPrefsStep::Reset();
    PlayerPrefsGame::_Ds1 = PlayerPrefsGame::_Ds2 = PlayerPrefsGame::_Ds4 = GameData{};
    PlayerPrefsGame::_Back = false;
    PlayerPrefsGame::_FreeMobang = true;
    PlayerPrefsGame::_SumBoom = 0;
    PlayerPrefsGame::_MobangTween = false;
    CardStep::_Stime = 0;
  }

  // Everything the timers and animations would do until the board is idle.
  void Settle(int rounds = 200) {
    // The limit makes a board that never comes to rest fail its checks instead of hanging the test
    // run.
    for (int i = 0; i < rounds; ++i) {
      const int ran = CardAnimator::Tick().RunAll();
      // Both this and checking are read before the calls that may clear them. A round that did
      // work therefore counts as work, and another follows, because a collection can start an
      // animation and an animation can lead to a new check.
      const bool waiting = collect->_Slot >= 0 && !CardCore01::Busy();
      collect->OnTimer();
      const bool checking = CardChecking::_Checking;
      CardChecking::OnTick();
      if (ran == 0 && !waiting && !checking && CardAnimator::Tick().Pending() == 0) return;
    }
  }

  // A game in progress laid out by hand: columns top to bottom, the stock
  // from the next card to deal, the collect piles king first. Statuses come
  // from the run-status pass.
  void Lay(const std::vector<std::vector<Place>>& columns, const std::vector<int>& stock = {},
           const std::vector<std::vector<int>>& piles = {}, COLOR_TYPE colors = COLOR_TYPE::FOUR) {
    CardCore01::ResetAll();
    CardCore01::_ColorType = colors;
    // The colour count is set in the engine and in the preferences alike, so the two cannot
    // disagree.
    PlayerPrefsGame::_CurColor(colors);
    CardCore01::_Cards = Cards01::New();
    Cards01& cards = *CardCore01::_Cards;
    auto add = [&cards](int key, int id, bool up, CARD_TYPE type, int slot) {
      CardInfo01* c = CardInfo01::Get();
      c->_id = id;
      c->_show = up;
      // Provisional: StatusAll below works out which face-up cards can move.
      c->_status = up ? STATUS::SHOW_MASK : STATUS::HIDE;
      c->_type = type;
      c->_slot = slot;
      cards.Add(key, c);
    };
    cards.Get(100);
    // The results are dropped. The calls are there so that columns a test leaves out have a list
    // too; the keys are 100 for the stock, 200 plus the column and 300 plus the pile.
    for (int c = 0; c < 10; ++c) cards.Get(200 + c);
    for (int id : stock) add(100, id, false, CARD_TYPE::DEAL, -1);
    for (size_t c = 0; c < columns.size(); ++c)
      for (const Place& p : columns[c])
        add(200 + static_cast<int>(c), p.id, p.up, CARD_TYPE::DESK_TOP, static_cast<int>(c));
    for (size_t p = 0; p < piles.size(); ++p)
      for (int id : piles[p]) add(300 + static_cast<int>(p), id, true, CARD_TYPE::COLLECT, static_cast<int>(p));
    CardRefresh::StatusAll();
    // Add refuses to move cards unless a game is in progress.
    CardCore01::_Start = true;
    // Cleared last, so the log starts with what the test itself does.
    board->sent.clear();
  }

  // The live list, not a copy: popping a card from it changes the board.
  static Cards01::List& Col(int c) { return CardCore01::Get(CardArea::DeskTop, c); }
  static std::vector<int> Ids(const Cards01::List& list) {
    std::vector<int> out;
    for (const CardInfo01* c : list) out.push_back(c->_id);
    return out;
  }

  std::unique_ptr<BoardStandIn> board;
  std::unique_ptr<CollectMgr> collect;
  std::unique_ptr<Mobang> wand;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
};
