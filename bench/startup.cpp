// Start-up of the real program, headless at 1080 x 2340 drawing every frame
// (`--draw always`): the wall time, the program's CPU time and its peak
// resident memory until the first card view is on the board, and until the
// board takes a move (the deal-in has landed). The virtual clock runs frames
// as fast as they are made, so the fixed delays of the start (the splash's
// opening, the loading window's 1 s + 1 s) cost only the frames they take.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// The game under a script fed line by line through a pipe.
class Game {
 public:
  explicit Game(const std::filesystem::path& data) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(in[1]);
      close(out[0]);
      const std::string dir = data.string();
      // SPIDER_BENCH_EXE runs another build of the game (a before-and-after
      // comparison in one run); the default is this build's.
      const char* exe = std::getenv("SPIDER_BENCH_EXE");
      if (!exe || !*exe) exe = SPIDER_EXE;
      execl(exe, exe, "--headless", "--size", "1080x2340", "--draw", "always", "--seed", "5", "--lang",
            "en", "--data-dir", dir.c_str(), "--script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Game() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Running() const { return pid_ > 0 && to_ && from_; }
  nlohmann::json Ask(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
    char buf[1 << 16];
    std::string reply;
    while (std::fgets(buf, sizeof buf, from_)) {
      reply += buf;
      if (!reply.empty() && reply.back() == '\n') break;
    }
    return nlohmann::json::parse(reply, nullptr, false);
  }
  // Seconds of CPU the program has used so far, and its peak resident set.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
      if (i == 14) utime = std::stoll(f);
      if (i == 15) stime = std::stoll(f);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  double PeakMB() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

void BM_StartUpToFirstCard(benchmark::State& state) {
  double firstWall = 0, firstCpu = 0, readyWall = 0, readyCpu = 0, peak = 0, virtualFirst = 0;
  for (auto _ : state) {
    const auto dir = std::filesystem::temp_directory_path() / ("spider_bench_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto t0 = std::chrono::steady_clock::now();
    {
      Game game(dir);
      if (!game.Running()) return state.SkipWithError("the game did not start");
      auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
      bool first = false;
      for (int frame = 0; frame < 60 * 20; ++frame) {
        const nlohmann::json f = game.Ask("frames 1");
        if (f.is_discarded() || !f.value("ok", false)) return state.SkipWithError("the script failed");
        if (!first) {
          const nlohmann::json b = game.Ask("board");
          if (b.value("ok", false) && b.value("views", 0) > 0) {
            first = true;
            firstWall = since();
            firstCpu = game.CpuSeconds();
            virtualFirst = f.value("time", 0.0);
          }
          continue;
        }
        const nlohmann::json s = game.Ask("state");
        if (s.value("_Start", false) && !s.value("busy", true) && !s.value("_IsTween", true)) {
          readyWall = since();
          readyCpu = game.CpuSeconds();
          break;
        }
      }
      peak = game.PeakMB();
      if (!first || readyWall == 0) return state.SkipWithError("the board never came up");
      state.SetIterationTime(readyWall);
    }
    std::filesystem::remove_all(dir);
  }
  state.counters["first_card_wall_s"] = firstWall;
  state.counters["first_card_cpu_s"] = firstCpu;
  state.counters["first_card_game_s"] = virtualFirst;
  state.counters["interactive_wall_s"] = readyWall;
  state.counters["interactive_cpu_s"] = readyCpu;
  state.counters["peak_rss_MB"] = peak;
}
BENCHMARK(BM_StartUpToFirstCard)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
