// The table parser, its logged errors, the managers and the game's tables.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/PoolsMgr.h"
#include "core/TaskType.h"
#include "data/LoadTableMgr.h"
#include "data/Tables.h"
#include "engine/Log.h"

namespace {

// Takes every pending log line but returns only the Error messages, so lower levels are thrown
// away with the rest. Because the log is emptied, a second call sees only what was logged since
// the first, and a test can check its errors step by step.
std::vector<std::string> Errors() {
  std::vector<std::string> out;
  for (const engine::LogLine& l : engine::Log::TakeLines()) {
    if (l.level == engine::LogLevel::Error) out.push_back(l.message);
  }
  return out;
}

class ParserTest : public ::testing::Test {
 protected:
  // Discards whatever earlier tests left in the log. Without this the exact comparisons against
  // Errors() would depend on the order in which tests run.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::TakeLines();
  }
  // The cast is unchecked: it holds only for rows parsed with Task::Type(), just as ThemeAt needs
  // rows parsed with Theme::Type().
  static const Task& TaskAt(const TableArray& rows, std::size_t i) { return static_cast<const Task&>(*rows[i]); }
  static const Theme& ThemeAt(const TableArray& rows, std::size_t i) { return static_cast<const Theme&>(*rows[i]); }
};

TEST_F(ParserTest, LineEndingsAndBlankLinesDoNotMatter) {
  const std::string unix = "编号\t名称\n ID\tName\tURL\n1\t移动牌\tSound/a.wav\n2\t发牌\tSound/b.wav\n";
  const std::string dos = "编号\t名称\r\nID\tName\tURL\r\n\r\n1\t移动牌\tSound/a.wav\r\n2\t发牌\tSound/b.wav\r\n\r\n";
  // No newline after the last row, so this also proves that the final record is kept when the text
  // simply ends.
  const std::string fixedUnix = "c\nID\tName\tURL\n1\t移动牌\tSound/a.wav\n2\t发牌\tSound/b.wav";
  auto a = TableParser::ParseText(Sound::Type(), "sound", fixedUnix);
  auto b = TableParser::ParseText(Sound::Type(), "sound", dos);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->size(), 2u);
  ASSERT_EQ(b->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& x = static_cast<const Sound&>(*(*a)[i]);
    const auto& y = static_cast<const Sound&>(*(*b)[i]);
    EXPECT_EQ(x.ID, y.ID);
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.URL, y.URL);
  }
  // The last cell of a CRLF line is where a stray carriage return would stick, so it is compared
  // with a literal and not just with the other parse.
  EXPECT_EQ(static_cast<const Sound&>(*(*b)[1]).URL, "Sound/b.wav");
  // " ID" matches no member: its column is ignored, the others still map.
  auto c = TableParser::ParseText(Sound::Type(), "sound", unix);
  ASSERT_TRUE(c);
  // 0 is the member's default. The cell held 1, but its column had no member to go to.
  EXPECT_EQ(static_cast<const Sound&>(*(*c)[0]).ID, 0);
  EXPECT_EQ(static_cast<const Sound&>(*(*c)[0]).Name, "移动牌");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ParserTest, ShortRowsAndEmptyCellsKeepDefaults) {
  const std::string text =
      "caption\n"
      "ID\tName\tDesc\tbType\tStarNum\tIsDaily\tReward\tIntParams\tStrParams\n"
      "7\t每日登录\n"
      "8\t\t描述{0}\t\t2\n";
  // The header names nine columns. Row 7 stops after two cells, and row 8 stops after five with
  // its second and fourth cells empty, so both missing and empty cells are covered, for strings
  // and for ints.
  auto rows = TableParser::ParseText(Task::Type(), "Task", text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(TaskAt(*rows, 0).ID, 7);
  EXPECT_EQ(TaskAt(*rows, 0).Name, "每日登录");
  EXPECT_EQ(TaskAt(*rows, 0).Desc, "");
  EXPECT_EQ(TaskAt(*rows, 0).Reward, 0);
  EXPECT_EQ(TaskAt(*rows, 1).Name, "");
  EXPECT_EQ(TaskAt(*rows, 1).Desc, "描述{0}");
  // ToInt refuses an empty string, yet an empty int cell still leaves the record usable with its
  // default of 0.
  EXPECT_EQ(TaskAt(*rows, 1).bType, 0);
  EXPECT_EQ(TaskAt(*rows, 1).StarNum, 2);
}

TEST_F(ParserTest, BadIntCellIsLoggedAndTheRestOfTheRecordIsSet) {
  const std::string text = "c\nID\tIndex\tCoin\tVideo\n1\t0\t100\t0\n2\tabc\t200\t1\n";
  auto rows = TableParser::ParseText(Theme::Type(), "theme", text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  const Theme& bad = ThemeAt(*rows, 1);
  EXPECT_EQ(bad.ID, 2);
  EXPECT_EQ(bad.Index, 0);
  EXPECT_EQ(bad.Coin, 200);
  EXPECT_EQ(bad.Video, 1);
  // Row and Column count from 1, and Row includes the caption and the header: caption 1, names 2,
  // first record 3, so the record with "abc" is row 4. Index is the second name, hence Column=2.
  // The bad cell costs only its own member: Coin and Video to its right are still set.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"表数据错误: Row=4 Column=2 Name=Index Want=Int32 Get=abc"}));
}

// A theme row's key is ID + Index * 100; a hostile Index must neither
// overflow (undefined) nor land on a real row's key.
TEST_F(ParserTest, ThemeKeysOfHugeIndexesArePinned) {
  const std::string text = "c\nID\tIndex\n1\t0\n2\t99999999\n3\t-99999999\n-2147483648\t-2147483648\n";
  auto rows = TableParser::ParseText(Theme::Type(), "theme", text);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 4u);
  EXPECT_EQ(ThemeAt(*rows, 0).Key(), 1);
  // 2 + 99999999 * 100 is 9999999902, far above INT_MAX (2147483647), so the key stops at the
  // limit instead of wrapping. The next row gives -9999999897 and stops at INT_MIN in the same
  // way.
  EXPECT_EQ(ThemeAt(*rows, 1).Key(), INT_MAX);
  EXPECT_EQ(ThemeAt(*rows, 2).Key(), INT_MIN);
  EXPECT_EQ(ThemeAt(*rows, 3).Key(), INT_MIN);
}

TEST_F(ParserTest, IntCells) {
  struct Case {
    const char* cell;
    std::optional<int> value;
  };
  // The whole cell must be one number that fits in an int. A sign and surrounding spaces are
  // accepted, but trailing letters, a fraction, a lone sign or a value one past INT_MAX give
  // nullopt, which keeps a bad cell distinct from a real 0.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {" 12 ", 12},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(TableParser::ToInt(c.cell), c.value);
  }
}

TEST_F(ParserTest, StringCellsLoseOuterQuotesAndDoubledQuotes) {
  struct Case {
    const char* cell;
    const char* text;
  };
  // Two steps are at work: a matching outer pair of quotes is removed, then each doubled quote
  // inside becomes a single one. A lone opening quote, as in the fifth case, has no partner and
  // stays.
  const Case cases[] = {
      {"plain", "plain"},
      {"\"quoted, with \"\"inner\"\" quotes\"", "quoted, with \"inner\" quotes"},
      {"\"\"", "\""},  // one quote after the pair is reduced; too short to strip
      {"\"a\"", "a"},
      {"\"ab", "\"ab"},
      {"say \"\"hi\"\"", "say \"hi\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(TableParser::ToStringCell(c.cell), c.text);
  }
}

TEST_F(ParserTest, TooFewLinesOrNoNameYieldNoTable) {
  // Blank lines are not counted, so this text has only a caption and a header. At least one record
  // line must follow them.
  EXPECT_FALSE(TableParser::ParseText(Theme::Type(), "theme", "c\nID\tIndex\n\n\r\n"));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：theme"}));
  // The text is long enough here, so the refusal comes from the empty name alone. ProcessTable
  // refuses it with the same message, which is why that message appears twice below.
  EXPECT_FALSE(TableParser::ParseText(Theme::Type(), "", "c\nID\n1\n"));
  EXPECT_FALSE(TableParser::ProcessTable(Theme::Type(), ""));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"表名有问题", "表名有问题"}));
  // A missing resource reports nothing.
  EXPECT_FALSE(TableParser::ProcessTable(Theme::Type(), "no_such_table"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ParserTest, EmptyHeaderNamesAreDroppedBeforeNumberingColumns) {
  // "ID", "", "Coin": Coin is column 1 once the empty name is dropped.
  auto rows = TableParser::ParseText(MagicShop::Type(), "magic_shop", "c\nID\t\tCoin\n3\t50\t999\n");
  ASSERT_TRUE(rows);
  const auto& pack = static_cast<const MagicShop&>(*(*rows)[0]);
  EXPECT_EQ(pack.ID, 3);
  // The cells are not shifted along with the names: Coin takes the second cell, 50, although its
  // name stands above 999. An empty header name therefore moves every column to its right.
  EXPECT_EQ(pack.Coin, 50);
}

// A manager over text in memory, to test the key map without resources.
class MemoryThemes final : public TableBaseManager {
 public:
  explicit MemoryThemes(std::string text) : text_(std::move(text)) {}
  bool Open() const override { return open; }
  std::string GetTableName() const override { return "theme"; }
  const TableType& GetTableType() const override { return Theme::Type(); }
  // Parses first and builds the key map second, since the map is made from the rows held in array.
  // Lookups by key work only after both steps.
  void Load() {
    array = TableParser::ParseText(GetTableType(), GetTableName(), text_);
    SetDataMap();
  }
  // Public so that a test can close the table after loading it; Open() reports this value.
  bool open = true;

 private:
  std::string text_;
};

TEST_F(ParserTest, KeyMapTakesTheLaterOfTwoEqualKeysAndThemesKeyByKind) {
  MemoryThemes themes("c\nID\tIndex\tCoin\tVideo\n3\t1\t100\t0\n3\t1\t250\t0\n0\t2\t0\t1\n");
  themes.Load();
  const TableArray* all = themes._GetData();
  ASSERT_NE(all, nullptr);
  // The array keeps both rows with key 103 (3 + 1 * 100); only the key map lets the later one,
  // with Coin 250, replace the earlier.
  EXPECT_EQ(all->size(), 3u);
  const auto* t = static_cast<const Theme*>(themes._GetSingleData(103));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Coin, 250);
  EXPECT_NE(themes._GetSingleData(200), nullptr);
  // The bare ID is not a key: row 3 of kind 1 is found under 103 only.
  EXPECT_EQ(themes._GetSingleData(3), nullptr);
  // Closing the manager hides rows that are already loaded, both from the full list and from the
  // lookup by key.
  themes.open = false;
  EXPECT_EQ(themes._GetData(), nullptr);
  EXPECT_EQ(themes._GetSingleData(103), nullptr);
}

// The game's own tables, read from the assets.
TEST(GameTablesTest, WandPacksAreFiveWithOneVideoPack) {
  auto packs = MagicShopManager::GetDatas();
  ASSERT_TRUE(packs);
  ASSERT_EQ(packs.size(), 5u);
  int video = 0;
  for (std::size_t i = 0; i < packs.size(); ++i) {
    // IDs must run 0 to 4 in file order, so a pack's position and its ID are interchangeable.
    EXPECT_EQ(packs[i].ID, static_cast<int>(i));
    EXPECT_GT(packs[i].Count, 0);
    // A price of 0 coins is what marks the video pack.
    if (packs[i].Coin == 0) ++video;
  }
  EXPECT_EQ(video, 1);
  ASSERT_NE(MagicShopManager::GetSingleData(4), nullptr);
  EXPECT_EQ(MagicShopManager::GetSingleData(5), nullptr);
}

TEST(GameTablesTest, ThemesCoverEveryKindWithFreeCoinAndVideoThemes) {
  // Themes per kind, which gives the keys 0 to 9, 100 to 110 and 200 to 205. The first key after
  // each run must be absent, so adding a theme to the assets means changing these counts too.
  const int counts[] = {10, 11, 6};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    int free = 0, coin = 0, video = 0;
    for (int i = 0; i < counts[kind]; ++i) {
      const Theme* t = ThemeManager::GetSingleData(kind * 100 + i);
      ASSERT_NE(t, nullptr) << i;
      EXPECT_EQ(t->ID, i);
      EXPECT_EQ(t->Index, kind);
      // Video is tested before Coin, so a theme with both set counts as a video theme.
      if (t->Video > 0)
        ++video;
      else if (t->Coin > 0)
        ++coin;
      else
        ++free;
    }
    EXPECT_EQ(ThemeManager::GetSingleData(kind * 100 + counts[kind]), nullptr);
    EXPECT_GE(free, 1);
    EXPECT_GE(coin, 1);
    EXPECT_GE(video, 1);
    // The default theme of each kind is free.
    EXPECT_EQ(ThemeManager::GetSingleData(kind * 100)->Coin, 0);
    EXPECT_EQ(ThemeManager::GetSingleData(kind * 100)->Video, 0);
  }
}

TEST(GameTablesTest, EveryClipNameHasASoundRow) {
  std::set<std::string> names;
  for (const Sound& s : SoundManager::GetDatas()) {
    names.insert(s.Name);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(s.URL.rfind("Sound/", 0), 0u) << s.URL;
  }
  for (const char* clip :
       {"背景音乐", "通用按钮", "不能移动", "移动牌", "发牌", "撤销", "提示", "魔法棒", "收牌后结算", "金币"}) {
    // names is a set, so the count is 0 or 1: this proves that a row exists, not that it is the
    // only one with that name.
    EXPECT_EQ(names.count(clip), 1u) << clip;
  }
  // Unknown names, and exact matching only.
  EXPECT_FALSE(SoundManager::GetSingleData(std::string_view("没有这个")));
  // The trailing space is deliberate: a name is not trimmed before the lookup.
  EXPECT_FALSE(SoundManager::GetSingleData(std::string_view("金币 ")));
}

TEST(GameTablesTest, TasksCoverEveryAdvancedKindDailyAndCumulative) {
  auto tasks = TaskManager::GetDatas();
  ASSERT_TRUE(tasks);
  std::set<int> kinds;
  int daily = 0, cumulative = 0;
  std::set<int> ids;
  for (const Task& t : tasks) {
    kinds.insert(t.bType);
    (t.IsDaily == 1 ? daily : cumulative)++;
    // insert reports false in second when the ID is already there, which exposes duplicates during
    // the same pass.
    EXPECT_TRUE(ids.insert(t.ID).second) << "duplicate task id " << t.ID;
    EXPECT_NE(t.Desc.find("{0}"), std::string::npos) << t.ID;
    EXPECT_GT(t.Reward, 0) << t.ID;
    EXPECT_GT(t.IntParams, 0) << t.ID;
  }
  for (TaskType k :
       {TaskType::Daily_Login, TaskType::Daily_Ads, TaskType::Daily_Share, TaskType::Daily_GetCoin, TaskType::LJ_Login,
        TaskType::LJ_UseCoin, TaskType::LJ_LookAds, TaskType::LJ_CompleteDaily, TaskType::CARD_CHALLENGE,
        TaskType::CARD_COMPLETE1, TaskType::CARD_COMPLETE2, TaskType::CARD_COMPLETE3}) {
    // bType holds the number of a TaskType. Several tasks may share a kind, because the set merges
    // them; each listed kind needs at least one.
    EXPECT_EQ(kinds.count(static_cast<int>(k)), 1u) << static_cast<int>(k);
  }
  EXPECT_GT(daily, 0);
  EXPECT_GT(cumulative, 0);
}

TEST(GameTablesTest, LoadTableMgrAnswersReady) {
  LoadTableMgr mgr;
  EXPECT_FALSE(mgr._LoadCfgOver);
  mgr.InitMgr();
  EXPECT_TRUE(mgr._LoadCfgOver);
  // InitMgr must have run by now, as it is expected to leave a handler for GetTableStatus behind.
  // The handler is called without a message and must still answer true.
  const MsgHandler* h = mgr.TryValue(MsgID::GetTableStatus);
  ASSERT_NE(h, nullptr);
  IMsgRst* r = (*h)(nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->_B());
  // The result goes back through PoolsMgr once it has been read, so r must not be used after this
  // line.
  PoolsMgr::Reset(r);
}

}  // namespace
