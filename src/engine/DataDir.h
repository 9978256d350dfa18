#pragma once
// The player's data directory: made owner-only when this program makes it,
// and otherwise taken as it is (a shared or system folder given over
// --data-dir keeps its mode; a loose one is only warned about).
#include <filesystem>

namespace engine {

// Makes `dir` (mode 0700) when it is missing, parents with the usual mode.
// False, with an error in the log, when it is not a directory and cannot be
// one.
bool PrepareDataDir(const std::filesystem::path& dir);

}  // namespace engine
