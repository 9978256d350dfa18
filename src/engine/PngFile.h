#pragma once
// A surface written as a PNG file, with every write checked: encoded in
// memory first, so a full disk or a short write is reported instead of
// leaving a cut picture that was called a success.
#include <string>

struct SDL_Surface;

namespace engine {

// False, with the reason in `error`, when the file could not be written
// whole; a regular file left cut by the failure is removed.
bool WritePNG(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine
