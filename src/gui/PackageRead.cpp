/*
 * Reads points and colours through the typed getters, so a missing or bad value comes back as
 * nullopt.
 */
#include "gui/PackageRead.h"

#include "engine/Log.h"

namespace gui::pkg {

void Warn(const std::string& s) { engine::Log::Warning("ui: " + s); }

std::optional<Vec2> V2(const json& j, const char* key) {
  // One number serves both axes: 5 gives {5, 5}.
  const auto v = GetFloats<2>(j, key, /*spread=*/true);
  if (!v) return std::nullopt;
  return Vec2{(*v)[0], (*v)[1]};
}

std::optional<Color> Col(const json& j, const char* key) {
  const auto s = Get<std::string>(j, key);
  if (!s) return std::nullopt;
  auto c = Color::Parse(*s);
  if (!c) Warn("bad colour \"" + *s + "\"");
  return c;
}

}  // namespace gui::pkg
