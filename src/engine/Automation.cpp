/*
 * Drives the engine from text commands and answers them with JSON lines. Run reads the input and
 * passes each line to Execute, which splits it into words, looks the first one up in a shared
 * registry and calls its handler. The registry starts with the built-in commands and changes
 * through Register and Unregister. Handlers report bad arguments by throwing, and Execute turns
 * that into an error reply, so a wrong command does not stop a script. Among the built-ins, wait
 * and frames step the game.
 */
#include "engine/Automation.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {
// The wait command multiplies seconds by 60, the inverse of this step, so the two must change
// together.
constexpr double kFrame = 1.0 / 60.0;
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;  // a day of game time

std::map<std::string, Automation::Handler>& Registry();

// Set by the quit command and by RunFrames when the host asks to stop. Run clears it at the start,
// so an earlier run cannot end a later one.
bool g_quit = false;

bool ParseBool(const std::string& text, const char* what) {
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  throw AutomationError(std::string(what) + " must be 0 or 1, not '" + text + "'");
}

void Expect(const std::vector<std::string>& args, std::size_t n, const char* usage) {
  if (args.size() != n) throw AutomationError(std::string("usage: ") + usage);
}

// The quit test comes before each frame, so the count in the reply is of frames really run and may
// be less than n.
json RunFrames(long long n) {
  long long done = 0;
  for (; done < n && !Host::QuitRequested(); ++done) Host::Frame(kFrame);
  json r{{"frames", done}, {"time", Time::SinceStart()}};
  if (Host::QuitRequested()) {
    g_quit = true;
    r["quit"] = true;
  }
  return r;
}

const char* OrientationName() { return Screen::GetOrientation() == Orientation::Landscape ? "landscape" : "portrait"; }

json ScreenReply() {
  return {{"width", Screen::Width()},
          {"height", Screen::Height()},
          {"orientation", OrientationName()},
          {"inset", Screen::TopInset()}};
}

void RegisterBuiltins(std::map<std::string, Automation::Handler>& r) {
  r["wait"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "wait SECONDS");
    const double s = Automation::ParseNumber(a[0], "SECONDS");
    // The limit is tested on the double, before llround, so the rounded count fits a long long.
    // Rounding is to the nearest frame: 0.5 gives 30 frames, 0.01 gives 1 and 0.008 gives none.
    if (s < 0 || s * 60 > static_cast<double>(kMaxFrames)) throw AutomationError("SECONDS out of range: " + a[0]);
    return RunFrames(std::llround(s * 60));
  };
  r["frames"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "frames N");
    const long long n = Automation::ParseInt(a[0], "N");
    if (n < 0 || n > kMaxFrames) throw AutomationError("N out of range: " + a[0]);
    return RunFrames(n);
  };
  r["log"] = [](const std::vector<std::string>& a) {
    Expect(a, 0, "log");
    json lines = json::array();
    for (auto& l : Log::TakeLines()) {
      json line{{"level", LogLevelName(l.level)}, {"message", l.message}};
      if (!l.stack.empty()) line["stack"] = l.stack;
      lines.push_back(std::move(line));
    }
    return json{{"lines", std::move(lines)}};
  };
  r["quit"] = [](const std::vector<std::string>& a) {
    Expect(a, 0, "quit");
    g_quit = true;
    return json::object();
  };
  r["screen"] = [](const std::vector<std::string>& a) {
    Expect(a, 0, "screen");
    return ScreenReply();
  };
  r["resize"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "resize WxH");
    int w = 0, h = 0;
    if (!ParseSize(a[0], w, h)) throw AutomationError("size must be WxH with positive numbers, not '" + a[0] + "'");
    HostSetup::ResizeWindow(w, h);
    return ScreenReply();
  };
  r["focus"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "focus lost|gained");
    // Words as a test reads them; 0/1 as the first scripts wrote them.
    const bool focused = a[0] == "gained" ? true : a[0] == "lost" ? false : ParseBool(a[0], "focus (lost|gained)");
    Host::SetFocus(focused);
    return json::object();
  };
  r["pause"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "pause 0|1");
    Host::SetPaused(ParseBool(a[0], "pause"));
    return json::object();
  };
  r["touch"] = [](const std::vector<std::string>& a) {
    if (a.size() != 3 && a.size() != 4) throw AutomationError("usage: touch down|move|up|cancel X Y [FINGER]");
    static const std::map<std::string, TouchPhase> phases{{"down", TouchPhase::Began},
                                                          {"move", TouchPhase::Moved},
                                                          {"up", TouchPhase::Ended},
                                                          {"cancel", TouchPhase::Cancelled}};
    auto it = phases.find(a[0]);
    if (it == phases.end()) throw AutomationError("touch phase must be down, move, up or cancel, not '" + a[0] + "'");
    Touch t;
    t.phase = it->second;
    t.x = static_cast<float>(Automation::ParseNumber(a[1], "X"));
    t.y = static_cast<float>(Automation::ParseNumber(a[2], "Y"));
    t.finger = a.size() == 4 ? static_cast<int>(Automation::ParseInt(a[3], "FINGER")) : 0;
    if (t.finger < 0 || t.finger > 9) throw AutomationError("FINGER must be 0..9");
    Input::InjectTouch(t);
    return json::object();
  };
  r["key"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "key [MOD+]NAME");
    // Modifiers lead, each ended by '+': "ctrl+Z", "ctrl+shift+Z". A name
    // that is not a modifier ends the prefix, so "Keypad +" stays a key.
    static const std::map<std::string, int> mods = {
        {"ctrl", KMOD_CTRL}, {"shift", KMOD_SHIFT}, {"alt", KMOD_ALT}, {"gui", KMOD_GUI}, {"cmd", KMOD_GUI}};
    std::string name = a[0];
    int mod = 0;
    // "ctrl+shift+Z" loses "ctrl+", then "shift+", leaving Z with both masks set. "ctrl++" leaves
    // "+", where plus is 0 and the loop ends. "ctrl+" has nothing after the sign, so it stays
    // whole and fails the name lookup below.
    for (size_t plus = name.find('+'); plus != std::string::npos && plus > 0; plus = name.find('+')) {
      std::string head = name.substr(0, plus);
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      auto it = mods.find(head);
      if (it == mods.end() || plus + 1 == name.size()) break;
      mod |= it->second;
      name.erase(0, plus + 1);
    }
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) throw AutomationError("unknown key name: " + name);
    Input::InjectKey({static_cast<int>(key), mod, true});
    Input::InjectKey({static_cast<int>(key), mod, false});
    return json::object();
  };
  r["screenshot"] = [](const std::vector<std::string>& a) {
    Expect(a, 1, "screenshot FILE.png");
    if (!Host::SavePNG(a[0])) throw AutomationError("cannot write " + a[0]);
    return json{{"file", a[0]}};
  };
  r["sounds"] = [](const std::vector<std::string>& a) {
    Expect(a, 0, "sounds");
    json out = json::array();
    // Reading drains the list, so a script that wants a clean count asks once before the action it
    // tests.
    for (auto& p : Audio::TakePlayed()) out.push_back({{"path", p.path}, {"volume", p.volume}, {"loop", p.loop}});
    return json{{"sounds", std::move(out)}};
  };
  r["urls"] = [](const std::vector<std::string>& a) {
    Expect(a, 0, "urls");
    return json{{"urls", Device::TakeOpenedURLs()}};
  };
}

// Built on first use, so Register can be called early and still finds the built-ins in place.
// RegisterBuiltins fills a local map, since entering this function again during its own static
// initialisation is undefined.
std::map<std::string, Automation::Handler>& Registry() {
  static std::map<std::string, Automation::Handler> registry = [] {
    std::map<std::string, Automation::Handler> r;
    RegisterBuiltins(r);
    return r;
  }();
  return registry;
}
}  // namespace

// A name already present is replaced, built-ins included.
void Automation::Register(const std::string& command, Handler handler) { Registry()[command] = std::move(handler); }
void Automation::Unregister(const std::string& command) { Registry().erase(command); }

std::vector<std::string> Automation::Split(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= n) break;
    if (line[i] == '"') {
      std::size_t j = i + 1;
      // A backslash makes the scan step over the next character, so an escaped quote does not end
      // the word. A backslash at the very end pushes j past n, which the test below reports as
      // unterminated.
      for (; j < n && line[j] != '"'; ++j)
        if (line[j] == '\\') ++j;
      if (j >= n) throw AutomationError("unterminated quoted word");
      try {
        // The slice keeps its quotes, which makes it a complete JSON string for the parser to
        // decode; "" yields an empty word.
        words.push_back(json::parse(line.substr(i, j + 1 - i)).get<std::string>());
      } catch (const json::exception&) {
        throw AutomationError("bad quoted word: " + line.substr(i, j + 1 - i));
      }
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < n && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      words.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return words;
}

json Automation::Execute(const std::string& line) {
  // Declared outside the try so that error replies can name the command; it is still empty when
  // Split itself throws.
  std::string command;
  try {
    auto words = Split(line);
    if (words.empty() || words[0][0] == '#') return {};
    command = words[0];
    auto it = Registry().find(command);
    if (it == Registry().end()) throw AutomationError("unknown command: " + command);
    const Handler handler = it->second;  // a handler may re-register itself
    json result = handler(std::vector<std::string>(words.begin() + 1, words.end()));
    json reply{{"ok", true}, {"cmd", command}};
    // Merged keys overwrite, so a handler that returns ok or cmd replaces the values set above,
    // and Run judges the command by that ok.
    if (result.is_object())
      for (auto& [k, v] : result.items()) reply[k] = v;
    else if (!result.is_null())
      reply["result"] = std::move(result);
    return reply;
  } catch (const AutomationError& e) {
    return {{"ok", false}, {"cmd", command}, {"error", e.what()}};
  } catch (const std::exception& e) {
    return {{"ok", false}, {"cmd", command}, {"error", std::string("internal error: ") + e.what()}};
  }
}

int Automation::Run(std::istream& in, std::ostream& out) {
  int status = 0;
  g_quit = false;
  std::string line;
  while (!g_quit && !Host::QuitRequested() && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    json reply = Execute(line);
    if (reply.is_null()) continue;
    // One failed command marks the whole run, but the lines after it are still executed.
    if (!reply.value("ok", false)) status = 1;
    // "ok" and "cmd" first, for people reading the replies.
    nlohmann::ordered_json ordered{{"ok", reply["ok"]}, {"cmd", reply["cmd"]}};
    for (auto& [k, v] : reply.items())
      if (k != "ok" && k != "cmd") ordered[k] = v;
    // Indent -1 keeps the reply on one line. The replace handler substitutes invalid UTF-8, where
    // the default would throw outside Execute's catch clauses.
    out << ordered.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // A program that waits for each reply before sending the next command would hang on buffered
    // output.
    out.flush();
  }
  return status;
}

// from_chars ignores the locale, so the decimal sign is always a point. It also reads "inf" and
// "nan", which isfinite turns away, so callers need only test the range.
double Automation::ParseNumber(const std::string& text, const char* what) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v))
    throw AutomationError(std::string(what) + " must be a number, not '" + text + "'");
  return v;
}

// "12.0" and "12 " are refused because text is left over, and a value beyond long long is an
// error, not a wrapped number.
long long Automation::ParseInt(const std::string& text, const char* what) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end)
    throw AutomationError(std::string(what) + " must be a whole number, not '" + text + "'");
  return v;
}

}  // namespace engine
