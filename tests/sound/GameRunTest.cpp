// The real program, headless: the bridge's start-up with --inset, and the
// music with the effect switch kept across two runs on one data directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "spider-sound-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Runs the game with `lines` as its script; answers the reply of each command.
std::vector<json> RunGame(const std::vector<std::string>& lines, const std::string& options, const std::string& env = "") {
    std::string feed = "printf '%s\\n'";
    for (const auto& l : lines) feed += " '" + l + "'";
    const std::string cmd = "(" + feed + ") | env " + env + " '" SPIDER_EXE "' --headless " + options + " --script - 2>/dev/null";
    std::vector<json> replies;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return replies;
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        if (end > start) replies.push_back(json::parse(out.substr(start, end - start), nullptr, false));
        start = end + 1;
    }
    return replies;
}

json Reply(const std::vector<json>& replies, const std::string& cmd) {
    for (const json& r : replies)
        if (r.is_object() && r.value("cmd", "") == cmd) return r;
    return json();
}

TEST(SoundGameRun, InsetAnswerRacesTheTimeout) {
    struct Case {
        const char* delay;
        int inset;
    };
    for (const Case& c : {Case{"0.05", 96}, Case{"0.3", 0}}) {
        SCOPED_TRACE(std::string("answer after ") + c.delay + " s");
        TempDir data;
        const auto replies = RunGame({"wait 0.5", "bridge", "quit"}, "--inset 96 --data-dir '" + data.path.string() + "'",
                                 std::string("SPIDER_INSET_DELAY=") + c.delay);
        const json bridge = Reply(replies, "bridge");
        ASSERT_TRUE(bridge.is_object()) << "no reply to bridge";
        EXPECT_EQ(bridge.value("isInitScreen", false), true);
        EXPECT_EQ(bridge.value("inset", -1), c.inset);
        EXPECT_GE(bridge.value("versionNum", -1), 0) << "the version answer arrived";
    }
}

TEST(SoundGameRun, MusicStartsAfterTheSplashAndTheSwitchIsKept) {
    TempDir data;
    const std::string options = "--data-dir '" + data.path.string() + "'";

    auto first = RunGame({"wait 3", "sounds", "prefs set _SoundValue 0", "wait 1.2", "quit"}, options);
    json sounds = Reply(first, "sounds");
    ASSERT_TRUE(sounds.is_object()) << "no reply to sounds";
    int music = 0;
    for (const json& s : sounds["sounds"]) {
        if (s.value("loop", false)) {
            ++music;
            EXPECT_EQ(s.value("name", ""), "背景音乐");
            EXPECT_EQ(s.value("volume", 0.0), 1.0);
        }
    }
    EXPECT_EQ(music, 1);

    auto second = RunGame({"wait 3", "prefs get _SoundValue", "sounds", "quit"}, options);
    const json stored = Reply(second, "prefs");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("value", -1), 0);
    sounds = Reply(second, "sounds");
    ASSERT_TRUE(sounds.is_object());
    music = 0;
    for (const json& s : sounds["sounds"]) {
        if (s.value("loop", false)) ++music;
        else EXPECT_EQ(s.value("volume", 0.0), 0.0) << "an effect was heard with the switch off: " << s.dump();
    }
    EXPECT_EQ(music, 1) << "the music plays on with effects off";
}

}  // namespace
