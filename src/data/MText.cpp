/*
 * Settles the current language and turns text keys into its strings. The language is chosen at the
 * first call of Current: the stored one, else the device's, else the fallback. MutilLge compares
 * KEY with the current code at each lookup and reads the locale file again when they differ, so
 * SetLanguage need not touch the table. A key without a translation is shown as it is.
 */
#include "data/MText.h"

#include <algorithm>
#include <cctype>

#include "core/Msg.h"
#include "core/MsgID.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/TextField.h"

namespace {

// The position is the index CurLgeIndex returns, and the first entry stands in for an unknown
// code. The first column is the code kept in the preferences, the third the locale file's name;
// renaming a code would make a stored choice unknown.
const std::vector<LanguageInfo> kLanguages = {
    {"English", "English", "en", false},
    {"ChineseSimplified", "简体中文", "zh-CHS", false},
    {"ChineseTraditional", "繁體中文", "zh-TW", false},
    {"Russian", "русский", "ru", false},
    {"French", "Le français", "fr", false},
    {"Spanish", "Espanol", "es", false},
    {"Japanese", "日本語", "ja", false},
    {"Arabic", "عربي", "ar", true},
    {"Korean", "한국어", "ko", false},
    {"Portuguese", "Português", "pt", false},
    {"German", "Deutsche", "de", false},
    {"Indonesian", "bahasa Indonesia", "id", false},
    {"Vietnamese", "Tiếng Việt", "vi", false},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The result points into the caller's text and is valid only as long as that is.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taken as unsigned char because std::tolower is undefined for the negative values a plain char
  // may hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Well-formed UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF).
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    unsigned cp;
    // The high bits of the first byte give the length, the rest the first bits of the code point.
    // C3 A9: C3 leaves 3, A9 adds 0x29, and (3 << 6) | 0x29 = 0xE9.
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      // A continuation byte cannot start a character, nor can F8 and above.
      return false;
    }
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects values that fit a shorter form: C0 AF decodes to 0x2F, which needs one byte.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Replaces "{n}" with values[n]: "{0} of {1}" with 3 and 5 gives "3 of 5". A placeholder that is
// malformed or has no value stays in the text as written, and inserted values are not searched for
// placeholders again.
std::string FormatPlaceholders(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      std::size_t j = i + 1;
      std::size_t n = 0;
      bool digits = false;
      // Allows three digits at most, so n stays below 1000 and cannot overflow; "{0000}" is copied
      // as plain text.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i < 4) {
        n = n * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && n < values.size()) {
        out += values[n];
        i = j + 1;
        continue;
      }
    }
    out += format[i];
    ++i;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- LgeMgr

std::string LgeMgr::language;

const std::vector<LanguageInfo>& LgeMgr::Languages() { return kLanguages; }

int LgeMgr::IndexOf(std::string_view code) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i].code == code) return static_cast<int>(i);
  return -1;
}

// Accepts the code or the file name, matched exactly including case; the display name is not
// accepted. An empty result means unknown.
std::string LgeMgr::CodeForName(std::string_view name) {
  for (const auto& l : kLanguages)
    if (l.code == name || l.file == name) return std::string(l.code);
  return {};
}

std::string LgeMgr::CodeForSystemLanguage(std::string_view system) {
  system = Trim(system);
  if (IndexOf(system) >= 0) return std::string(system);
  // "ja_JP.UTF-8@euro" -> "ja-jp"
  std::string tag = Lower(system.substr(0, system.find_first_of(".@")));
  std::replace(tag.begin(), tag.end(), '_', '-');
  const std::string lang = tag.substr(0, tag.find('-'));
  if (lang == "zh") {
    // Script first, then region: zh-Hant-*, zh-TW, zh-HK and zh-MO write
    // traditional characters, every other Chinese simplified.
    if (tag.find("-hant") != std::string::npos) return "ChineseTraditional";
    // Checked before the region, so "zh-Hans-HK" is simplified in spite of its "-hk".
    if (tag.find("-hans") != std::string::npos) return "ChineseSimplified";
    for (const char* region : {"-tw", "-hk", "-mo"}) {
      const auto pos = tag.find(region);
      // The region must end the tag: "zh-tw" matches, a longer part that merely begins with "-tw"
      // does not.
      if (pos != std::string::npos && pos + 3 == tag.size()) return "ChineseTraditional";
    }
    return "ChineseSimplified";
  }
  // Indonesian is listed twice because "in" is its older ISO 639 code.
  static const std::pair<const char*, const char*> kByIso[] = {
      {"en", "English"},  {"ru", "Russian"},    {"fr", "French"},     {"es", "Spanish"},
      {"ja", "Japanese"}, {"ar", "Arabic"},     {"ko", "Korean"},     {"pt", "Portuguese"},
      {"de", "German"},   {"id", "Indonesian"}, {"in", "Indonesian"}, {"vi", "Vietnamese"},
  };
  for (const auto& [iso, code] : kByIso)
    if (lang == iso) return code;
  return {};
}

const std::string& LgeMgr::Current() {
  if (!language.empty()) return language;
  std::string stored = PlayerPrefsMgr::GetString(std::string(kPrefKey));
  if (!stored.empty() && IndexOf(stored) >= 0) {
    language = std::move(stored);
  } else {
    if (!stored.empty())
      engine::Log::Warning("stored language \"" + stored + "\" is not one of ours; using the device's");
    std::string device = CodeForSystemLanguage(engine::Device::SystemLanguage());
    // The device's language is not stored, so the game keeps following the device from run to run
    // until SetLanguage is called.
    language = device.empty() ? std::string(kFallback) : std::move(device);
  }
  // Only after language is set: this leads through RightToLeft and CurLgeIndex back into Current,
  // which would call itself without end while language is empty.
  ApplyReadingDirection();
  return language;
}

bool LgeMgr::RightToLeft() { return kLanguages[static_cast<std::size_t>(CurLgeIndex())].rightToLeft; }

// Layouts that follow the reading direction mirror in a right-to-left
// language (the toolkit knows no languages; it is told).
void LgeMgr::ApplyReadingDirection() { gui::Component::SetRightToLeft(RightToLeft()); }

bool LgeMgr::SetLanguage(std::string_view code) {
  if (IndexOf(code) < 0) {
    engine::Log::Warning("unknown language \"" + std::string(code) + "\" refused");
    return false;
  }
  language.assign(code);
  ApplyReadingDirection();
  // The choice must survive a crash right after it, so it skips the batch.
  PlayerPrefsMgr::SetString(std::string(kPrefKey), language, true);
  // Sent last, because the receivers read the new language while they handle it.
  Msg::Send(MsgID::ChangeLge);
  return true;
}

std::string_view LgeMgr::CurKey() { return kLanguages[static_cast<std::size_t>(CurLgeIndex())].displayName; }

// Never negative, so callers can index kLanguages with it directly.
int LgeMgr::CurLgeIndex() { return std::max(0, IndexOf(Current())); }

void LgeMgr::Reset() { language.clear(); }

// ---------------------------------------------------------------- MutilLge

std::string MutilLge::KEY;
MutilLge::Map MutilLge::_Kv;

std::string_view MutilLge::Key2Simple(std::string_view code) {
  for (const auto& l : kLanguages)
    if (l.code == code) return l.file;
  return {};
}

MutilLge::Map MutilLge::Parse(std::string_view text, std::vector<LocaleProblem>* problems) {
  Map kv;
  // A byte order mark would otherwise become part of the first key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNo = 0;
  std::size_t pos = 0;
  auto report = [&](std::string reason) {
    if (problems) problems->push_back({lineNo, std::move(reason)});
  };
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // "\r\n" ends one line, not two, so line numbers match an editor's.
    ++lineNo;
    if (end == std::string_view::npos) {
      // One past the end stops the loop, whose <= also lets an empty last line be counted.
      pos = text.size() + 1;
    } else {
      pos = end + 1;
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    if (Trim(line).empty()) continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      report("no \"=\"");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    if (key.empty()) {
      report("empty key");
      continue;
    }
    std::string_view value = line.substr(eq + 1);
    // The value ends at a second "=", so "a=b=c" gives "b" for "a". Unlike the key it is not
    // trimmed, so blanks around it are kept.
    value = value.substr(0, value.find('='));
    if (!ValidUtf8(line)) {
      report("not UTF-8");
      continue;
    }
    auto [it, added] = kv.emplace(std::string(key), std::string(value));
    (void)it;
    if (!added) report("repeated key \"" + std::string(key) + "\" (first value kept)");
  }
  return kv;
}

std::optional<std::string> MutilLge::GetValue(std::string_view key) {
  const std::string& current = LgeMgr::Current();
  if (KEY != current) {
    // Set before the file is read: if that fails, the table stays empty and later lookups do not
    // try the file again until the language changes or Reset is called.
    KEY = current;
    _Kv.clear();
    const std::string path = "cfg/locales/" + std::string(Key2Simple(current));
    if (auto text = engine::Resources::ReadText(path)) {
      std::vector<LocaleProblem> problems;
      _Kv = Parse(*text, &problems);
      for (const auto& p : problems)
        engine::Log::Warning(path + ":" + std::to_string(p.line) + ": line skipped: " + p.reason);
    }
  }
  // Keys in the file lose their surrounding blanks; a key asked for with a
  // trailing blank (one toast has one) must still find its line.
  auto it = _Kv.find(std::string(Trim(key)));
  if (it == _Kv.end()) return std::nullopt;
  return it->second;
}

std::string MutilLge::Translate(std::string_view key) {
  if (key.empty()) return {};
  // A line such as "key=" counts as found and gives an empty text; only a missing line falls back
  // to the key.
  if (auto v = GetValue(key)) return std::move(*v);
  return std::string(key);
}

void MutilLge::Reset() {
  // The current code is never empty, so an empty KEY forces a reload at the next lookup.
  KEY.clear();
  _Kv.clear();
}

// ---------------------------------------------------------------- MText

void SetElementText(gui::Object* element, const std::string& text) {
  if (!element) return;
  if (auto* tf = element->AsTextField()) {
    tf->SetText(text);
  } else if (auto* btn = element->AsButton()) {
    btn->SetTitle(text);
  } else if (auto* comp = element->AsComponent()) {
    // A component without a "title" text field is left unchanged, with no warning.
    if (auto* title = comp->GetChild("title"); title && title->AsTextField()) title->AsTextField()->SetText(text);
  }
}

void MText(gui::Object* element, std::string_view key) { SetElementText(element, MutilLge::Translate(key)); }

std::string MTextFormatted(std::string_view key, const std::vector<std::string>& values) {
  // Translated first, filled in after, so a key without a translation still has its own
  // placeholders replaced.
  return FormatPlaceholders(MutilLge::Translate(key), values);
}

void MTextFormat(gui::Object* element, std::string_view key, const std::vector<std::string>& values) {
  SetElementText(element, MTextFormatted(key, values));
}
