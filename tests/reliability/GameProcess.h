#pragma once
// The real program driven line by line: a command goes to its standard input,
// its one-line JSON reply is read back before the next command is chosen, so a
// test can play by looking at the board. The process can also be killed at
// any moment, which is the point of the crash tests.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

namespace reliability {

using nlohmann::json;

using gametest::TempDir;

class GameProcess {
 public:
  // `args` follow the program name; --headless and --script - are added,
  // and --verbose when the log is kept, since tests read its debug lines.
  // stderr goes to `logFile` (or is dropped).
  explicit GameProcess(const std::vector<std::string>& args, const std::string& logFile = "/dev/null") {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const int err = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) ::dup2(err, 2);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<std::string> all{SPIDER_EXE, "--headless"};
      if (logFile != "/dev/null") all.push_back("--verbose");
      all.insert(all.end(), args.begin(), args.end());
      all.push_back("--script");
      all.push_back("-");
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(SPIDER_EXE, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);
    // These runs play the board as a returning player: no launch prompt (the
    // first launch's guide, the later rating and share requests) covers it.
    Send("prefs set AutoFirst 1");
  }
  ~GameProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Writes one command without waiting for its reply.
  bool Write(const std::string& line) {
    const std::string l = line + "\n";
    size_t done = 0;
    while (done < l.size()) {
      const ssize_t n = ::write(toChild_, l.data() + done, l.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // The next reply line, or nullopt when the program ended or took longer
  // than `seconds`.
  std::optional<json> ReadReply(double seconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      const size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        if (line.empty()) continue;
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded()) return json{{"ok", false}, {"unparsed", line}};
        return j;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{fromChild_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fromChild_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      buffer_.append(buf, static_cast<size_t>(n));
    }
  }

  // A command and its reply; a null json when none came.
  json Send(const std::string& line, double seconds = 120) {
    if (!Write(line)) return json();
    auto r = ReadReply(seconds);
    // SPIDER_TRACE=1 shows the conversation when a test needs reading.
    static const bool trace = std::getenv("SPIDER_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "> %s\n< %s\n", line.c_str(), r ? r->dump().substr(0, 300).c_str() : "(none)");
    return r ? *r : json();
  }

  void Kill(int sig = SIGKILL) {
    if (pid_ > 0 && !reaped_) ::kill(pid_, sig);
  }
  // Closes the program's input (a script's end) and waits; answers the exit
  // status, or 128 + signal.
  int Wait() {
    if (pid_ <= 0) return -1;
    if (toChild_ >= 0) {
      ::close(toChild_);
      toChild_ = -1;
    }
    if (!reaped_) {
      int st = 0;
      ::waitpid(pid_, &st, 0);
      reaped_ = true;
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  std::string buffer_;
};

// The argument list of a run on `dir` with `seed`. A small screen: drawing
// is most of a headless frame's cost, and the layout scales the same.
// `extra` follows, e.g. {"--draw", "lazy"} for a run that draws only when a
// screenshot asks.
inline std::vector<std::string> RunArgs(const std::filesystem::path& dir, unsigned long long seed,
                                        const std::string& size = "180x320",
                                        const std::vector<std::string>& extra = {}) {
  std::vector<std::string> args{"--data-dir", dir.string(), "--seed", std::to_string(seed),
                                "--lang",     "en",         "--size", size};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

}  // namespace reliability
