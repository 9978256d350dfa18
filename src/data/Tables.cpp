/*
 * Describes each record type to the table parser with a factory and named setters, and looks up
 * sound clips by name. Each Type() builds its description once, on the first call, and
 * TableManager hands it out through GetTableType(). SoundManager::GetSingleData works on the
 * loaded records instead and turns a sound's name into a resource path that exists.
 */
#include "data/Tables.h"

#include <array>
#include <filesystem>

#include "engine/Resources.h"

namespace {
template <class R>
TableType MakeType(std::string name, std::vector<TableMember> members) {
  // Each record starts from its member initializers. The factory must make the same R the setters
  // were built for, because they cast TableBase& to R& without a check.
  return TableType{std::move(name), [] { return std::unique_ptr<TableBase>(new R()); }, std::move(members)};
}

// The extension includes its dot and is matched exactly: "Sound/a.ogg" passes, while "Sound/a"
// gives an empty extension and fails.
bool IsAudioPath(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac";
}
}  // namespace

const TableType& MagicShop::Type() {
  static const TableType type = MakeType<MagicShop>("MagicShop", {
                                                                     TableMember::Of("ID", &MagicShop::ID),
                                                                     TableMember::Of("Count", &MagicShop::Count),
                                                                     TableMember::Of("Coin", &MagicShop::Coin),
                                                                 });
  return type;
}

const TableType& Sound::Type() {
  static const TableType type = MakeType<Sound>("Sound", {
                                                             TableMember::Of("ID", &Sound::ID),
                                                             TableMember::Of("Name", &Sound::Name),
                                                             TableMember::Of("URL", &Sound::URL),
                                                         });
  return type;
}

// TableMember::Of takes int and std::string members only, so the type code and the daily flag are
// plain ints here.
const TableType& Task::Type() {
  static const TableType type = MakeType<Task>("Task", {
                                                           TableMember::Of("ID", &Task::ID),
                                                           TableMember::Of("Name", &Task::Name),
                                                           TableMember::Of("Desc", &Task::Desc),
                                                           TableMember::Of("bType", &Task::bType),
                                                           TableMember::Of("StarNum", &Task::StarNum),
                                                           TableMember::Of("IsDaily", &Task::IsDaily),
                                                           TableMember::Of("Reward", &Task::Reward),
                                                           TableMember::Of("IntParams", &Task::IntParams),
                                                           TableMember::Of("StrParams", &Task::StrParams),
                                                           TableMember::Of("UICoexist", &Task::UICoexist),
                                                           TableMember::Of("lv", &Task::lv),
                                                           TableMember::Of("achievement", &Task::achievement),
                                                       });
  return type;
}

// ID and Index both feed Key(): ID 3 with Index 2 is found under 203, not under 3.
const TableType& Theme::Type() {
  static const TableType type = MakeType<Theme>("Theme", {
                                                             TableMember::Of("ID", &Theme::ID),
                                                             TableMember::Of("Index", &Theme::Index),
                                                             TableMember::Of("Coin", &Theme::Coin),
                                                             TableMember::Of("Video", &Theme::Video),
                                                         });
  return type;
}

// The key map is built on numbers, so a name needs a scan in file order. The first match decides:
// a later record of the same name is not tried, even when this one yields no path.
std::optional<std::string> SoundManager::GetSingleData(std::string_view name) {
  for (const Sound& s : GetDatas()) {
    if (s.Name != name) continue;
    // Without this an empty URL would go on to be looked up as a bare ".wav".
    if (s.URL.empty()) return std::nullopt;
    // The URL may name the clip without its extension, the way resource
    // paths are written elsewhere; the generated clips are .wav.
    if (IsAudioPath(s.URL)) {
      if (engine::Resources::FindQuiet(s.URL)) return s.URL;
      return std::nullopt;
    }
    // The first existing file wins, so a .wav hides an .ogg of the same name. A .flac is found
    // only when the URL spells it out.
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
      const std::string path = s.URL + ext;
      if (engine::Resources::FindQuiet(path)) return path;
    }
    return std::nullopt;
  }
  return std::nullopt;
}
