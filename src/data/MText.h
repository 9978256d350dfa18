#pragma once
// Interface languages. Every visible text is written in Chinese in the code
// and the UI packages and is translated at display time: the Chinese text is
// the key of a per-language file "cfg/locales/<file>" of key=value lines.
//
//   LgeMgr     the thirteen languages and the current one (stored as "lge")
//   MutilLge   the loaded locale file of the current language
//   MText      set an element's text to the translation of a key
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gui {
class Object;
}

struct LanguageInfo {
  std::string_view code;         // platform language name, "Japanese"
  std::string_view displayName;  // shown in the language window, "日本語"
  std::string_view file;         // locale file under cfg/locales/, "ja"
  bool rightToLeft;              // the interface reads right to left
};

class LgeMgr {
 public:
  static constexpr std::string_view kPrefKey = "lge";
  static constexpr std::string_view kFallback = "English";

  // The table in language-index order (the language window lists it so).
  static const std::vector<LanguageInfo>& Languages();
  // Index of a code, or -1 for a code outside the table.
  static int IndexOf(std::string_view code);

  // The current language code. First use: the stored "lge"; when that is
  // empty (or not a language we know) the device's language; when that is
  // outside the table, English.
  static const std::string& Current();
  // Store the choice and re-text every open window (ChangeLge).
  // An unknown code is refused (false) and changes nothing.
  static bool SetLanguage(std::string_view code);
  // Display name and index of the current language.
  static std::string_view CurKey();
  static int CurLgeIndex();
  // The current language reads right to left (Arabic).
  static bool RightToLeft();

  // The table code for a platform locale name: "ja", "ja_JP.UTF-8",
  // "zh-CN", "zh-Hant-TW", "pt-BR", or a code itself ("Korean").
  // Empty when the language is not one of ours.
  static std::string CodeForSystemLanguage(std::string_view system);
  // The code for a code or a locale file name ("Korean" or "ko"); empty
  // when neither.
  static std::string CodeForName(std::string_view name);

  // Forget the current language (tests; the next Current() decides again).
  static void Reset();

  static std::string language;

 private:
  static void ApplyReadingDirection();
};

// One line that the locale parser could not use.
struct LocaleProblem {
  int line = 0;  // 1-based
  std::string reason;
};

class MutilLge {
 public:
  using Map = std::unordered_map<std::string, std::string>;

  // The translation of `key` in the current language, or nullopt. Loads the
  // current language's file on the first lookup after a change.
  static std::optional<std::string> GetValue(std::string_view key);
  // The translation, or the key itself when there is none.
  static std::string Translate(std::string_view key);

  // Parse a locale text: lines split at "\r" or "\n"; the key is the text
  // before the first "=" with surrounding blanks removed; the value is the
  // text between the first and the second "=" (kept as it stands). Lines
  // with no "=" or an empty key are skipped and reported; a repeated key
  // keeps its first value and is reported.
  static Map Parse(std::string_view text, std::vector<LocaleProblem>* problems = nullptr);

  // The locale file name of a code ("Japanese" -> "ja"), empty if unknown.
  static std::string_view Key2Simple(std::string_view code);

  // Drop the loaded file (the next lookup loads again).
  static void Reset();

  static std::string KEY;
  static Map _Kv;
};

// Set a text element (text field, button title, or a component's "title"
// text field) to the translation of `key`; an empty key gives empty text.
void MText(gui::Object* element, std::string_view key);
// The same, formatted: "{0}", "{1}" ... are replaced by the values.
void MTextFormat(gui::Object* element, std::string_view key, const std::vector<std::string>& values);
// The text MTextFormat would show.
std::string MTextFormatted(std::string_view key, const std::vector<std::string>& values);
// Put a plain (already translated or untranslatable) text on an element the
// way MText does: text field, button title, or a component's "title".
void SetElementText(gui::Object* element, const std::string& text);
