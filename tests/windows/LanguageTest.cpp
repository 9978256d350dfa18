// Language choice, locale parsing and lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/MsgResults.h"
#include "data/MText.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Device.h"
#include "engine/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// Counts the ChangeLge messages that reach the bus.
class LgeListener final : public MessagerBase {
 public:
  LgeListener() {
    // The language is read while the message is being handled, not afterwards, so a test can tell
    // whether it was already changed when the listeners were called.
    Bind(MsgID::ChangeLge, MsgHandler([this](IMsg*) -> IMsgRst* {
           ++count;
           seenLanguage = LgeMgr::Current();
           return nullptr;
         }));
  }
  int count = 0;
  std::string seenLanguage;
};

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed and the test's name keep the directories of different tests apart; what an earlier
    // run left under the same name is removed before the store is opened.
    dir_ = fs::temp_directory_path() /
           ("spider_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    PlayerPrefsMgr::ClearCache();
    LgeMgr::Reset();
    MutilLge::Reset();
  }
  void TearDown() override {
    // The cache is dropped while the store is still open, and the store is closed before its
    // directory is deleted. The statics are reset as well, because they outlive the fixture and
    // would reach the next test.
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    engine::Device::Configure("", dir_, true);
    LgeMgr::Reset();
    MutilLge::Reset();
    fs::remove_all(dir_);
  }
  void Device(const std::string& lang) { engine::Device::Configure(lang, dir_, true); }
  // What a fresh run of the program would decide.
  void Restart() {
    // The order matters: values still waiting in the cache are written out first, since clearing
    // it before that would lose them. The two resets then make the language and its texts be
    // worked out again from the store.
    PlayerPrefsMgr::Flush();
    PlayerPrefsMgr::ClearCache();
    LgeMgr::Reset();
    MutilLge::Reset();
  }
  fs::path dir_;
};

TEST_F(LanguageTest, FirstRunFollowsTheDevice) {
  // The names come with hyphens, underscores, an encoding suffix or as a full language name. For
  // Chinese the script outranks the region: "zh-HK" is Traditional, but "zh-Hans-HK" is
  // Simplified. "in" is the old code for Indonesian.
  struct Case {
    const char* device;
    const char* expected;
  } cases[] = {
      {"ja", "Japanese"},
      {"ja_JP.UTF-8", "Japanese"},
      {"ko-KR", "Korean"},
      {"zh-CN", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh-TW", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"pt-BR", "Portuguese"},
      {"in_ID", "Indonesian"},
      {"Vietnamese", "Vietnamese"},
      // Outside the table, or nothing usable: English.
      {"nl-NL", "English"},
      {"C", "English"},
      {"tr", "English"},
  };
  for (const auto& c : cases) {
    // Both the decided language and the cached preferences are forgotten before each case, so that
    // the answer comes from this device name and not from the one before.
    LgeMgr::Reset();
    PlayerPrefsMgr::ClearCache();
    Device(c.device);
    EXPECT_EQ(LgeMgr::Current(), c.expected) << "device " << c.device;
  }
}

TEST_F(LanguageTest, StoredChoiceWinsOverTheDeviceAndSurvivesRestart) {
  Device("ja");
  // The bus is declared before the listener, so it exists when the listener binds and is destroyed
  // after it.
  MessageCenter bus;
  LgeListener listener;
  EXPECT_EQ(LgeMgr::Current(), "Japanese");

  // One accepted change must send exactly one message, and the texts looked up afterwards must
  // already be Korean without any reload by the caller.
  ASSERT_TRUE(LgeMgr::SetLanguage("Korean"));
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(listener.seenLanguage, "Korean") << "windows re-text after the language is set";
  EXPECT_EQ(LgeMgr::CurKey(), "한국어");
  EXPECT_EQ(LgeMgr::CurLgeIndex(), 8);
  EXPECT_EQ(MutilLge::Translate("设置"), "설정");

  Restart();
  // Read from the store itself, past the preferences cache, to show that the choice was really
  // written.
  EXPECT_EQ(engine::PrefsStore::Get().GetString("lge").value_or(""), "Korean");
  EXPECT_EQ(LgeMgr::Current(), "Korean");
}

TEST_F(LanguageTest, UnknownCodesAreRefusedAndDamagedStoreFallsBack) {
  Device("fr");
  MessageCenter bus;
  LgeListener listener;
  // A refusal leaves everything as it was: the result is false, no message goes out and the
  // device's French stays.
  EXPECT_FALSE(LgeMgr::SetLanguage("Klingon"));
  EXPECT_EQ(listener.count, 0);
  EXPECT_EQ(LgeMgr::Current(), "French");

  // Written straight to the preferences, because SetLanguage would refuse the name; this is how a
  // damaged store is produced.
  PlayerPrefsMgr::SetString("lge", "Klingon", true);
  Restart();
  EXPECT_EQ(LgeMgr::Current(), "French") << "a stored name we do not know falls back to the device";
}

TEST_F(LanguageTest, LookupFallsBackToTheKeyAndFindsTrimmedKeys) {
  Device("en");
  EXPECT_EQ(MutilLge::Translate("设置"), "Settings");
  // GetValue tells the caller that a key is unknown, while Translate hides it by returning the key
  // itself.
  EXPECT_EQ(MutilLge::GetValue("从来没有的键"), std::nullopt);
  EXPECT_EQ(MutilLge::Translate("从来没有的键"), "从来没有的键");
  EXPECT_EQ(MutilLge::Translate(""), "");
  // The deal refusal is sent with a trailing blank; the file's key has none.
  EXPECT_EQ(MutilLge::Translate("必须所有列都有牌才能发牌。当前无限制发牌选项为关闭状态 ").rfind("Every column", 0),
            0u);
  // The key is translated first and the values are put in afterwards, so the placeholder's place
  // is the translation's own. A key without a translation is still filled in: with two values, {0}
  // and {1} are replaced and {5} stays.
  EXPECT_EQ(MTextFormatted("移动 {0}", {"12"}), "Moves 12");
  EXPECT_EQ(MTextFormatted("观看广告{0}获取免费硬币", {"\n"}), "Watch an ad\nto get free coins");
  EXPECT_EQ(MTextFormatted("没有的 {0} {1} {5}", {"a", "b"}), "没有的 a b {5}") << "missing values stay visible";
}

TEST_F(LanguageTest, FileIsReloadedAfterALanguageChange) {
  Device("de");
  MessageCenter bus;
  // This lookup loads the German texts, so the one after the change would still answer "Abbrechen"
  // if they were kept.
  EXPECT_EQ(MutilLge::Translate("取消"), "Abbrechen");
  EXPECT_EQ(MutilLge::KEY, "German");
  LgeMgr::SetLanguage("Spanish");
  EXPECT_EQ(MutilLge::Translate("取消"), "Cancelar");
  EXPECT_EQ(MutilLge::KEY, "Spanish");
}

TEST(LocaleParse, LineRules) {
  std::vector<LocaleProblem> problems;
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit that
  // follows, and the "a" after it is one. In the "bad" line, C3 opens a two-byte UTF-8 sequence
  // that 28 can't continue.
  const auto kv = MutilLge::Parse(
      "\xEF\xBB\xBF"
      "a = b =c\r"      // key trimmed, value from just after the first "=" to the second
      "plain=text\r\n"  // CRLF is one line end
      "\n"
      "no equals here\n"
      " = orphan value\n"
      "plain=second\n"
      "  spaced key\t=  v  \n"
      "bad=\xC3\x28\n"
      "last=line",
      &problems);
  EXPECT_EQ(kv.at("a"), " b ");
  EXPECT_EQ(kv.at("plain"), "text") << "the first of a repeated key is kept";
  EXPECT_EQ(kv.at("spaced key"), "  v  ");
  EXPECT_EQ(kv.at("last"), "line");
  EXPECT_EQ(kv.count("bad"), 0u);
  // Nine lines are read: four give entries, four are reported as problems, and the blank one is
  // skipped silently.
  EXPECT_EQ(kv.size(), 4u);

  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].line, 4);
  EXPECT_EQ(problems[0].reason, "no \"=\"");
  EXPECT_EQ(problems[1].line, 5);
  EXPECT_EQ(problems[1].reason, "empty key");
  EXPECT_EQ(problems[2].line, 6);
  EXPECT_NE(problems[2].reason.find("repeated"), std::string::npos);
  EXPECT_EQ(problems[3].line, 8);
  EXPECT_EQ(problems[3].reason, "not UTF-8");
}

TEST(LocaleParse, EmptyValueAndOnlyEquals) {
  const auto kv = MutilLge::Parse("k=\n==\nx==y");
  EXPECT_EQ(kv.at("k"), "");
  EXPECT_EQ(kv.at("x"), "") << "value ends at the second \"=\"";
  // The line "==" has nothing before its first "=", so it makes no entry under an empty key.
  EXPECT_EQ(kv.count(""), 0u);
}

// The shipped locale files: all thirteen, parse cleanly, carry the same keys,
// keep every placeholder of the key, and leave no value empty.
TEST(LocaleFiles, CompleteAndConsistent) {
  const fs::path dir = fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/cfg/locales";
  auto read = [&](std::string_view file) {
    std::ifstream in(dir / std::string(file), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  std::vector<LocaleProblem> problems;
  const auto english = MutilLge::Parse(read("en"), &problems);
  // A file that can't be opened reads as empty text, so this stops the test before the other
  // languages are compared with nothing.
  ASSERT_GT(english.size(), 50u);
  for (const auto& lang : LgeMgr::Languages()) {
    SCOPED_TRACE(std::string(lang.file));
    ASSERT_TRUE(fs::exists(dir / std::string(lang.file)));
    // Emptied for each file, so that a problem is reported only under the language it belongs to.
    problems.clear();
    const auto kv = MutilLge::Parse(read(lang.file), &problems);
    for (const auto& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    std::set<std::string> keys, englishKeys;
    for (const auto& [k, v] : kv) {
      keys.insert(k);
      EXPECT_FALSE(v.empty()) << k;
      for (int n = 0; n < 3; ++n) {
        const std::string ph = "{" + std::to_string(n) + "}";
        // Checked in both directions: a translation may neither drop a placeholder of its key nor
        // bring in one the key lacks. Only presence counts, not how often or where it stands.
        EXPECT_EQ(k.find(ph) != std::string::npos, v.find(ph) != std::string::npos) << k << " -> " << v;
      }
    }
    for (const auto& [k, v] : english) englishKeys.insert(k);
    // Comparing whole sets catches a key missing from a language as well as one that English
    // doesn't have.
    EXPECT_EQ(keys, englishKeys);
  }
}

}  // namespace
