#pragma once
// The real program run headless by the tests: a script goes in, one JSON
// reply per command comes back on its standard output. Header only, so that
// this folder makes no test executable of its own.
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gametest {

using nlohmann::json;

// A fresh directory removed when the test ends, even one a test made
// unwritable.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spider-test-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// A shell command that prints each of `lines` on a line of its own.
inline std::string PrintfFeed(const std::vector<std::string>& lines) {
  std::string feed = "printf '%s\\n'";
  for (const auto& l : lines) feed += " '" + l + "'";
  return feed;
}

struct GameRun {
  int status = -1;            // exit code, or 128 + the signal that ended it
  std::vector<json> replies;  // one per output line; a line that is no JSON is a discarded value
};

// Runs shell `cmd` and reads each line of its output as a JSON reply.
inline GameRun RunCommand(const std::string& cmd) {
  GameRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  const int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    if (end > start) run.replies.push_back(json::parse(out.substr(start, end - start), nullptr, false));
    start = end + 1;
  }
  return run;
}

// Runs the game headless with the output of shell command `feed` as its
// script; `env` holds extra NAME=value settings for the game's environment.
inline GameRun RunFed(const std::string& feed, const std::string& options, const std::string& env = "") {
  return RunCommand("(" + feed + ") | env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env +
                    " '" SPIDER_EXE "' --headless " + options + " --script - 2>/dev/null");
}

// Runs the game headless with `lines` as its script; answers its replies.
inline std::vector<json> RunScript(const std::vector<std::string>& lines, const std::string& options,
                                   const std::string& env = "") {
  return RunFed(PrintfFeed(lines), options, env).replies;
}

// The n-th reply (0-based) of a command, or null.
inline json Reply(const std::vector<json>& replies, const std::string& cmd, int n = 0) {
  for (const json& r : replies)
    if (r.is_object() && r.value("cmd", "") == cmd && n-- == 0) return r;
  return json();
}

// Every reply of a command, in order.
inline std::vector<json> Of(const std::vector<json>& replies, const std::string& cmd) {
  std::vector<json> out;
  for (const json& r : replies)
    if (r.is_object() && r.value("cmd", "") == cmd) out.push_back(r);
  return out;
}

}  // namespace gametest
