/*
 * Turns relative resource paths into files by trying an ordered list of root folders, and reads
 * what it finds. Configure stores the host's folders and marks the list stale; the next lookup or
 * Roots call rebuilds it. ReadText and ReadBytes go through Find and so share its path checks and
 * warnings. A lookup made before Configure sees only the two roots compiled in.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
fs::path g_assetsOption;
fs::path g_exeAssets;
std::vector<fs::path> g_roots;  // worked out once per Configure
bool g_rootsKnown = false;

// Resource paths come from tables and packages: keep them inside the roots.
std::optional<fs::path> Relative(std::string_view path) {
  // A backslash is a separator on Windows, and system calls would end the name at an embedded NUL,
  // so neither may pass.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return std::nullopt;
  fs::path p(path);
  // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would
  // normalise to "b".
  for (const auto& part : p)
    if (part == "..") return std::nullopt;
  return p.lexically_normal();
}

std::optional<fs::path> Lookup(std::string_view path, bool warn) {
  auto rel = Relative(path);
  if (!rel) {
    if (warn) Log::Warning("resource path refused: " + std::string(path));
    return std::nullopt;
  }
  // With an error code the file checks report trouble as "no such file" instead of throwing, and
  // the search moves on to the next root.
  std::error_code ec;
  if (!g_rootsKnown) Resources::Roots();
  for (const auto& root : g_roots) {
    fs::path candidate = root / *rel;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  if (warn) Log::Warning("resource not found: " + std::string(path));
  return std::nullopt;
}
}  // namespace

void Resources::Configure(const fs::path& assetsOption, const fs::path& exeDir) {
  g_assetsOption = assetsOption;
  // Without this test an empty exeDir would give plain "assets", which depends on the working
  // directory.
  g_exeAssets = exeDir.empty() ? fs::path() : exeDir / "assets";
  g_rootsKnown = false;
}

std::vector<fs::path> Resources::Roots() {
  if (g_rootsKnown) return g_roots;
  std::vector<fs::path> roots;
  std::error_code ec;
  auto add = [&](const fs::path& p) {
    if (p.empty() || !fs::is_directory(p, ec)) return;
    // Canonical forms are compared so that one folder reached by two spellings or through a link
    // counts once; the earlier entry keeps its place and its spelling.
    const fs::path canon = fs::weakly_canonical(p, ec);
    for (const auto& r : roots)
      if (fs::weakly_canonical(r, ec) == canon) return;
    roots.push_back(p);
  };
  add(g_assetsOption);
  add(g_exeAssets);
  add(SPIDER_BUILD_ASSETS);
  add(SPIDER_SOURCE_ASSETS);
  g_roots = roots;
  g_rootsKnown = true;
  return roots;
}

std::optional<fs::path> Resources::Find(std::string_view path) { return Lookup(path, true); }
std::optional<fs::path> Resources::FindQuiet(std::string_view path) { return Lookup(path, false); }

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("resource unreadable: " + std::string(path));
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
  auto file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("resource unreadable: " + std::string(path));
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Text written on other systems may start with a byte-order mark.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::vector<std::string> Resources::List(std::string_view dir) {
  std::set<std::string> names;
  // An empty dir means the roots themselves; Relative would refuse it.
  std::optional<fs::path> rel = dir.empty() ? std::optional<fs::path>(fs::path()) : Relative(dir);
  if (!rel) return {};
  std::error_code ec;
  for (const auto& root : Roots()) {
    const fs::path folder = root / *rel;
    if (!fs::is_directory(folder, ec)) continue;
    // A failure while listing ends this folder's walk and keeps the names gathered so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      names.insert(it->path().filename().string());
  }
  return {names.begin(), names.end()};
}

}  // namespace engine
