#pragma once
// Resources by path relative to assets/ ("cfg/sound.txt", "UI/Card/p1_1_1.png").
// Roots, first match wins, file by file: --assets DIR, assets/ next to the
// binary, the build tree's assets, the source tree's assets.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Resources {
  static std::optional<std::string> ReadText(std::string_view path);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);
  static std::optional<std::filesystem::path> Find(std::string_view path);
  // Like Find but without the warning; for optional files.
  static std::optional<std::filesystem::path> FindQuiet(std::string_view path);
  static std::vector<std::filesystem::path> Roots();
  // File and folder names directly under `dir`, merged over all roots, sorted.
  static std::vector<std::string> List(std::string_view dir);

  // Host start-up: the --assets root (empty = none) and the binary's folder.
  static void Configure(const std::filesystem::path& assetsOption, const std::filesystem::path& exeDir);
};

}  // namespace engine
