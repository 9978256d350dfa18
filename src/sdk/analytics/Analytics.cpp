/*
 * Keeps a log of custom events as one JSON object per line, together with the start data stamped
 * on them. Start stores the key and channel in the shared state, Event copies them into the line
 * it appends, and Events parses the file back. Both resolve the path through File at each call, so
 * nothing is recorded while no path was set and the preferences store is closed. An append that
 * passes the cap hands the file to Trim.
 */
#include "sdk/analytics/Analytics.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Time.h"

namespace sdk {
namespace {

struct State {
  bool started = false;
  std::string appKey, channel;
  std::filesystem::path file;
};

State& S() {
  static State s;
  return s;
}

// Drops whole lines from the front until the rest fits `limit`.
void Trim(const std::filesystem::path& file, std::size_t limit) {
  // Read in binary so that sizes and offsets are true byte counts. With "aa\nbbb\ncc\n" (10 bytes)
  // and a limit of 7, the first newline moves start to 3, and the 7 bytes from "bbb" on are kept.
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  in.close();
  const std::string text = all.str();
  std::size_t start = 0;
  while (text.size() - start > limit) {
    const std::size_t nl = text.find('\n', start);
    // A last piece with no newline that is still too long goes entirely, leaving an empty file
    // rather than a cut line.
    if (nl == std::string::npos) {
      start = text.size();
      break;
    }
    start = nl + 1;
  }
  // Written beside and renamed over, so a crash leaves the old or the new
  // file, never half of one.
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
    if (!out) {
      engine::Log::Warning("analytics: cannot trim " + file.string());
      return;
    }
  }
  // The stream's scope has ended, so its buffer is written out before the rename.
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) engine::Log::Warning("analytics: cannot replace " + file.string() + ": " + ec.message());
}

}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channel) {
  S().started = true;
  S().appKey = appKey;
  S().channel = channel;
}

bool Analytics::Started() { return S().started; }

void Analytics::SetFile(std::filesystem::path file) { S().file = std::move(file); }

std::filesystem::path Analytics::File() {
  if (!S().file.empty()) return S().file;
  const auto& store = engine::PrefsStore::Get();
  if (!store.IsOpen()) return {};
  return store.File().parent_path() / "analytics.jsonl";
}

void Analytics::Event(const std::string& name, const std::string& label) {
  const std::filesystem::path file = File();
  if (file.empty()) return;
  const nlohmann::json line{{"time", engine::Time::SinceStart()},
                            {"name", name},
                            {"label", label},
                            {"appKey", S().appKey},
                            {"channel", S().channel}};
  // Invalid UTF-8 in a label is replaced rather than thrown on.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  // The size is taken before the append and the line's length added: 1,048,500 + 100 bytes passes
  // the cap of 1,048,576, and Trim cuts to at most 786,432.
  const auto before = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text;
    if (!out) {
      engine::Log::Warning("analytics: cannot write " + file.string());
      return;
    }
  }
  if (before + text.size() > kMaxBytes) Trim(file, kTrimTo);
}

std::vector<nlohmann::json> Analytics::Events() {
  std::vector<nlohmann::json> out;
  const std::filesystem::path file = File();
  if (file.empty()) return out;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a broken line parses to a discarded value; is_object rejects that as
    // well as valid JSON of another type.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) out.push_back(std::move(j));
  }
  return out;
}

// Also forgets a path given to SetFile; the file on disk stays.
void Analytics::Reset() { S() = State{}; }

void Analytics::RegisterAutomation() {
  engine::Automation::Register("analytics", [](const std::vector<std::string>& args) -> engine::json {
    if (!args.empty()) throw engine::AutomationError("usage: analytics");
    return engine::json{{"started", Started()}, {"events", Events()}};
  });
}

}  // namespace sdk
