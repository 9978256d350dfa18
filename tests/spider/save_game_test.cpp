// The saved game: its exact text, the round trip, the save timing, restoring
// and every kind of damaged text.
#include "rules_fixture.h"
#include "spider/rules/DealCertifier.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

using Save = EngineTest;

std::string Saved() { return PlayerPrefsMgr::GetString("SuperCard01"); }
// What the game writes for the store now: the records, and a winnable deal's
// certificate beside them.
std::string Written() {
  // The second argument carries the certificate. It is an empty string when no certificate is
  // current, as the pointer test covers.
  return PlayerPrefsStep::ToJson(*CardCore01::_Cards,
                                 DealCertifier::_Current ? DealCertifier::_Current->ToJson() : std::string());
}

TEST_F(Save, ExactTextOfAFreshDeal) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  // The one-argument form writes the records alone, so the text ends right after the last record
  // even though a winnable deal has a certificate.
  const std::string text = PlayerPrefsStep::ToJson(*CardCore01::_Cards);
  // The stock first (its key was created first), every record in field order.
  const CardInfo01* first = CardCore01::Get(CardArea::Deal, 0).front();
  const std::string head = "{\"target\":[{\"_id\":" + std::to_string(first->_id) +
                           ",\"_slot\":-1,\"_show\":false,\"_status\":0,\"_type\":1},";
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 120);
  EXPECT_EQ(text.find(' '), std::string::npos);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 3), "}]}");
  const CardInfo01* col0 = CardCore01::Get(CardArea::DeskTop, 0).front();
  // A face-down column card carries status 1, while the stock card above has 0. The search covers
  // the whole text because this record's position depends on how many records precede it.
  EXPECT_NE(
      text.find("{\"_id\":" + std::to_string(col0->_id) + ",\"_slot\":0,\"_show\":false,\"_status\":1,\"_type\":2}"),
      std::string::npos);
}

TEST_F(Save, RoundTripIsByteExactAndKeepsEveryList) {
  for (int round = 0; round < 20; ++round) {
    CardRefresh::StartGame(round % 2 ? START_STATUS::RANDOM : START_STATUS::LIVING);
    CardRefresh::All();
    Settle();
    // Round 0 saves the untouched deal. Five deals use up the stock of 50, so later rounds also
    // call Dealer with nothing left to hand out, and that store must survive the round trip too.
    for (int i = 0; i < round; ++i) {
      CardCore01::Dealer();
      Settle();
    }
    const std::string text = PlayerPrefsStep::ToJson(*CardCore01::_Cards);
    auto records = PlayerPrefsStep::Parse(text);
    ASSERT_TRUE(records);
    Cards01::Ptr rebuilt = PlayerPrefsStep::Build(*records);
    // Equal text also proves that the lists come back in the same order, since records are written
    // list by list.
    EXPECT_EQ(PlayerPrefsStep::ToJson(*rebuilt), text);
    for (const auto& e : *CardCore01::_Cards) {
      // An empty list leaves no record in the text, so the rebuilt store need not have its key.
      if (e.list.empty()) continue;
      ASSERT_NE(rebuilt->Find(e.key), nullptr);
      EXPECT_EQ(Ids(*rebuilt->Find(e.key)), Ids(e.list)) << e.key;
    }
  }
}

TEST_F(Save, WrittenWithinThreeSecondsOfARecordedMove) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  EXPECT_EQ(Saved(), "");  // a new game without a move is not saved
  CardRefresh::All();
  Settle();
  CardCore01::Dealer();
  Settle();
  // The deal only requests a save; the text is written by the tick.
  EXPECT_EQ(Saved(), "");
  PlayerPrefsStep::OnTick();  // the 3000 ms timer
  EXPECT_EQ(Saved(), Written());
  EXPECT_EQ(PlayerPrefsStep::_Cards.size(), 104u);
  // Nothing requested: the next tick writes nothing.
  PlayerPrefsMgr::SetString("SuperCard01", "marker");
  PlayerPrefsStep::OnTick();
  EXPECT_EQ(Saved(), "marker");
}

TEST_F(Save, AnUndoIsSavedLikeAMove) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  CardRefresh::All();
  Settle();
  // Taken from the store, not from the saved text, because nothing has been saved yet.
  const std::string before = Written();
  CardCore01::Dealer();
  Settle();
  PlayerPrefsStep::OnTick();
  // Proves the deal did reach the saved game; otherwise the last check could pass without the undo
  // having replaced anything.
  ASSERT_NE(Saved(), before);
  CardPath::BackUp();
  Settle();
  // Checks the store first, so a failure of the final check points at the saving and not at the
  // undo.
  ASSERT_EQ(Written(), before);
  PlayerPrefsStep::OnTick();
  EXPECT_EQ(Saved(), before) << "the undone deal came back in the saved game";
}

TEST_F(Save, RestoreRebuildsTheSameGameWithAnEmptyHistory) {
  SettingInfo::_CardColor(COLOR_TYPE::TWO);
  CardRefresh::StartGame(START_STATUS::LIVING);
  CardRefresh::All();
  Settle();
  CardCore01::Dealer();
  Settle();
  PlayerPrefsStep::OnTick();
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  // The restart below empties the cache, so the text must have been flushed before it can be read
  // back.
  ASSERT_TRUE(PlayerPrefsMgr::Flush());
  // A program restart.
  CardCore01::ResetAll();
  PlayerPrefsMgr::ClearCache();
  // Deliberately the wrong suit count: the TWO expected below can then come only from loading.
  CardCore01::_ColorType = COLOR_TYPE::ONE;
  ASSERT_TRUE(PlayerPrefsStep::LoadHistory());
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  EXPECT_FALSE(CardPath::_CanBack());
  // The saved text holds the current places of the cards, not the deal the game began with, so
  // there is nothing to replay.
  EXPECT_FALSE(CardCore01::_CanReplay());
  EXPECT_TRUE(CardCore01::_Start);
  EXPECT_FALSE(CardCore01::_CanUpdateTime);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::TWO);
  EXPECT_EQ(PlayerPrefsGame::_Current()._GameNumber, 1);  // statistics loaded first
}

TEST_F(Save, NoSavedGame) {
  EXPECT_FALSE(PlayerPrefsStep::LoadHistory());
  EXPECT_FALSE(CardCore01::_Cards);
}

// Assembled by hand so that a test can write values no real card has, such as id 104 or area 4.
std::string Record(int id, int slot, bool show, int status, int type) {
  return "{\"_id\":" + std::to_string(id) + ",\"_slot\":" + std::to_string(slot) +
         ",\"_show\":" + (show ? "true" : "false") + ",\"_status\":" + std::to_string(status) +
         ",\"_type\":" + std::to_string(type) + "}";
}

// A valid text with record `at` replaced.
std::string With(int at, const std::string& record, int count = 104) {
  // Ids 0 to 53 go to column id % 10, which gives columns 0 to 3 six cards and the rest five; ids
  // 54 to 103 are stock with slot -1. An `at` of -1 matches no index, so nothing is replaced and
  // only `count` matters.
  std::string text = "{\"target\":[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ",";
    text += i == at ? record : Record(i, i < 54 ? i % 10 : -1, false, 1, i < 54 ? 2 : 1);
  }
  return text + "]}";
}

TEST_F(Save, DamagedTextsAreIgnored) {
  // The undamaged text must parse, or every case below could be refused for a reason other than
  // its own damage.
  ASSERT_TRUE(PlayerPrefsStep::Parse(With(-1, "")));
  struct Case {
    const char* name;
    std::string text;
  };
  // Each case breaks one thing. Record 5 normally lies in column 5, so its replacements differ
  // from a valid record in a single field; the stock slot case uses record 60 because stock starts
  // at 54.
  const Case cases[] = {
      {"not JSON", "{\"target\":["},
      {"not an object", "[1,2,3]"},
      {"no target", "{\"other\":[]}"},
      {"103 records", With(-1, "", 103)},
      {"105 records", With(-1, "", 105)},
      {"a duplicate id", With(5, Record(4, 4, false, 1, 2))},
      {"id 104", With(5, Record(104, 5, false, 1, 2))},
      {"id -1", With(5, Record(-1, 5, false, 1, 2))},
      {"area 0", With(5, Record(5, 5, false, 1, 0))},
      {"area 4", With(5, Record(5, 5, false, 1, 4))},
      {"column 10", With(5, Record(5, 10, false, 1, 2))},
      {"column -1", With(5, Record(5, -1, false, 1, 2))},
      {"collect pile 8", With(5, Record(5, 8, false, 1, 3))},
      {"stock slot 3", With(60, Record(60, 3, false, 1, 1))},
      {"status 9", With(5, Record(5, 5, false, 9, 2))},
      {"id as text", With(5, "{\"_id\":\"5\",\"_slot\":5,\"_show\":false,\"_status\":1,\"_type\":2}")},
      {"face as number", With(5, "{\"_id\":5,\"_slot\":5,\"_show\":0,\"_status\":1,\"_type\":2}")},
      {"missing slot", With(5, "{\"_id\":5,\"_show\":false,\"_status\":1,\"_type\":2}")},
      {"record not an object", With(5, "5")},
      {"fractional id", With(5, "{\"_id\":5.5,\"_slot\":5,\"_show\":false,\"_status\":1,\"_type\":2}")},
      {"deep nesting", std::string(5000, '[') + std::string(5000, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(PlayerPrefsStep::Parse(c.text));
    // A one-card store that no saved text here describes, so a load that touched it before
    // refusing would show up in the comparison.
    Lay({{{Id(3, 0), true}}});
    Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
    PlayerPrefsMgr::SetString("SuperCard01", c.text);
    EXPECT_FALSE(PlayerPrefsStep::LoadHistory());
    EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));  // the store is left as it was
  }
}

TEST_F(Save, WinClearsAPendingSave) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  // Records a step without moving a card, which is enough to request a save.
  CardPath::Step(OPERATE::NONE);
  ASSERT_TRUE(PlayerPrefsStep::_Refresh);
  PlayerPrefsStep::Clear();  // the win
  // Were the request still pending after Clear, this tick would write the finished game back.
  PlayerPrefsStep::OnTick();
  EXPECT_EQ(Saved(), "");
}

TEST_F(Save, OrderedJsonKeepsMemberOrderWithoutWhitespace) {
  nlohmann::ordered_json j;
  // The keys are added against alphabetical order, so a sorting object would put "a" first. The
  // saved records rely on this, as their fields are not in alphabetical order either.
  j["z"] = 1;
  j["a"] = false;
  EXPECT_EQ(j.dump(), "{\"z\":1,\"a\":false}");
}

}  // namespace

namespace {

// Needs no fixture, because Parse is given nothing but the text.
TEST(SaveCorpus, SeedsReadAsTheyShould) {
  auto read = [](const char* name) {
    const std::filesystem::path p = std::filesystem::path(SPIDER_TEST_SOURCE_DIR) / "fuzz/corpus/saved_game" / name;
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so the first two expectations also
    // show that the corpus was found.
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_TRUE(PlayerPrefsStep::Parse(read("fresh_deal.json")));
  EXPECT_TRUE(PlayerPrefsStep::Parse(read("collected.json")));
  EXPECT_FALSE(PlayerPrefsStep::Parse(read("damaged_count.json")));
  EXPECT_FALSE(PlayerPrefsStep::Parse(read("empty.json")));
}

}  // namespace
