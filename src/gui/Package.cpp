/*
 * Keeps the loaded UI packages in one process-wide map and builds components from their parsed
 * JSON. Add reads package.json, PackageLoader turns its components into ComponentDefs, and
 * component files beside it are merged in afterwards. Create finds a definition, opens a
 * pkg::BuildScope against endless nesting, makes the object through a registered factory or by its
 * kind, and hands the body to pkg::BuildBody. Package lookups go through NameOf, so a path and a
 * bare name reach the same entry. Missing or malformed packages are logged and give nullptr.
 */
#include "gui/Package.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/PackageBuild.h"
#include "gui/PackageRead.h"
#include "gui/Transition.h"
#include "gui/render/TextureCache.h"

namespace gui {

using nlohmann::json;

// The body stays as JSON and is read again for each object built, so a package is parsed once
// however many objects come from it.
struct ComponentDef {
  std::string name;
  json body;
};

namespace {
// The map owns the packages: erasing or replacing an entry destroys the Package, and pointers
// handed out by Add or ByName end with it.
std::map<std::string, std::unique_ptr<Package>, std::less<>>& Loaded() {
  static std::map<std::string, std::unique_ptr<Package>, std::less<>> m;
  return m;
}
// Keyed by full item address. A function-local static exists from the first call, so classes can
// be registered during static initialization.
std::map<std::string, Package::Factory, std::less<>>& Classes() {
  static std::map<std::string, Package::Factory, std::less<>> m;
  return m;
}

// Trailing slashes go first, then the "UI/" prefix: "UI/Card/" and "Card" both give "Card". A path
// of slashes alone gives an empty name, which Add refuses.
std::string NameOf(std::string_view path) {
  std::string_view p = path;
  while (!p.empty() && p.back() == '/') p.remove_suffix(1);
  if (p.substr(0, 3) == "UI/") p.remove_prefix(3);
  return std::string(p);
}

// A tree nested deeper than any layout is cut there, with a warning, before
// anything copies or walks it (both recurse).
void CutDeep(json& root, const std::string& what) {
  if (engine::CutJsonDeeperThan(root, pkg::kMaxJsonDepth))
    pkg::Warn(what + " nests deeper than " + std::to_string(pkg::kMaxJsonDepth) +
              " levels; the deeper levels are left out");
}

// Parsing throws nothing here, and does not recurse.
std::optional<json> ParseText(std::string_view text, const std::string& what, std::string& error) {
  // With exceptions off, bad text comes back as a discarded value, so that test has to precede the
  // other uses of root.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "must hold an object";
    return std::nullopt;
  }
  CutDeep(root, what);
  return root;
}
}  // namespace

struct PackageLoader {
  // The package enters the map only at the end, so a "components" value of the wrong type
  // registers nothing. A single bad component is just skipped.
  static Package* Load(std::string name, const json& root, std::string folder) {
    auto p = std::make_unique<Package>();
    p->name_ = name;
    p->folder_ = folder.empty() ? "UI/" + name : folder;
    if (auto it = root.find("components"); it != root.end()) {
      if (!it->is_object()) {
        engine::Log::Error("ui: package " + name + ": \"components\" must be an object");
        return nullptr;
      }
      // nlohmann::json keeps object keys sorted, so defs_ starts in name order, not in the order
      // of the file.
      for (const auto& [item, body] : it->items()) {
        if (!body.is_object()) {
          engine::Log::Error("ui: package " + name + ": component " + item + " is not an object");
          continue;
        }
        p->defs_.push_back(std::make_unique<ComponentDef>(ComponentDef{item, body}));
      }
    }
    return Add(std::move(p));
  }
  static void AddFiles(Package& p) {
    // One component a file: "<Item>.json" next to package.json.
    for (const std::string& f : engine::Resources::List(p.folder_)) {
      // Six characters is the shortest usable name: one for the item and five for ".json".
      // "Card.json" gives the item "Card".
      if (f == "package.json" || f.size() < 6 || f.substr(f.size() - 5) != ".json") continue;
      const std::string item = f.substr(0, f.size() - 5);
      auto text = engine::Resources::ReadText(p.folder_ + "/" + f);
      if (!text) continue;
      std::string error;
      auto body = ParseText(*text, "package " + p.name_ + ": " + f, error);
      if (!body) {
        engine::Log::Error("ui: package " + p.name_ + ": " + f + " is not valid: " + error);
        continue;
      }
      // Only the body is replaced, so the definition keeps its place in defs_ and its address.
      if (p.Def(item)) {
        pkg::Warn("package " + p.name_ + ": " + f + " repeats component " + item + "; the file wins");
        for (auto& d : p.defs_)
          if (d->name == item) d->body = std::move(*body);
      } else {
        p.defs_.push_back(std::make_unique<ComponentDef>(ComponentDef{item, std::move(*body)}));
      }
    }
  }
  static Package* Add(std::unique_ptr<Package> p) {
    Package* raw = p.get();
    Loaded()[p->name_] = std::move(p);
    return raw;
  }
};

Package::Package() = default;
Package::~Package() = default;

Package* Package::Add(std::string_view path) {
  const std::string name = NameOf(path);
  if (name.empty()) {
    engine::Log::Error("ui: empty package path");
    return nullptr;
  }
  // A loaded package is returned without reading its files again; picking up changed files takes a
  // Remove first.
  if (Package* p = ByName(name)) return p;
  const std::string folder = "UI/" + name;
  auto text = engine::Resources::ReadText(folder + "/package.json");
  if (!text) {
    engine::Log::Error("ui: package " + name + " not found (no " + folder + "/package.json)");
    return nullptr;
  }
  std::string error;
  const auto root = ParseText(*text, "package " + name, error);
  if (!root) {
    engine::Log::Error("ui: package " + name + ": package.json " + error);
    return nullptr;
  }
  Package* p = PackageLoader::Load(name, *root, folder);
  if (p) PackageLoader::AddFiles(*p);
  return p;
}

Package* Package::AddFromText(std::string name, std::string_view text, std::string folder) {
  std::string error;
  const auto root = ParseText(text, "package " + name, error);
  if (!root) {
    engine::Log::Error("ui: package " + name + " " + (error == "not valid JSON" ? "is " : "") + error);
    return nullptr;
  }
  // Dropped only after the new text has parsed, so text that is not a JSON object leaves the
  // loaded package in place.
  Remove(name);
  return PackageLoader::Load(std::move(name), *root, std::move(folder));
}

void Package::Remove(std::string_view nameOrPath) {
  auto& m = Loaded();
  auto it = m.find(NameOf(nameOrPath));
  if (it != m.end()) m.erase(it);
}

void Package::RemoveAll() { Loaded().clear(); }

Package* Package::ByName(std::string_view name) {
  auto& m = Loaded();
  auto it = m.find(NameOf(name));
  return it == m.end() ? nullptr : it->second.get();
}

std::vector<std::string> Package::LoadedNames() {
  std::vector<std::string> v;
  for (auto& [k, p] : Loaded()) v.push_back(k);
  return v;
}

// The pointer stays valid while the package is loaded, even when defs_ grows, because each
// definition is held by its own unique_ptr.
const ComponentDef* Package::Def(std::string_view item) const {
  for (auto& d : defs_)
    if (d->name == item) return d.get();
  return nullptr;
}

bool Package::HasComponent(std::string_view item) const { return Def(item) != nullptr; }

std::vector<std::string> Package::ComponentNames() const {
  std::vector<std::string> v;
  for (auto& d : defs_) v.push_back(d->name);
  return v;
}

bool Package::HasImage(std::string_view item) const {
  return TextureCache::Exists(folder_ + "/" + std::string(item) + ".png");
}

ObjectPtr Package::Create(std::string_view package, std::string_view item) {
  Package* p = ByName(package);
  if (!p) {
    engine::Log::Warning("ui: package " + std::string(package) + " is not loaded (creating " + std::string(item) + ")");
    return nullptr;
  }
  const ComponentDef* d = p->Def(item);
  if (!d) {
    engine::Log::Warning("ui: package " + p->Name() + " has no component " + std::string(item));
    return nullptr;
  }
  // Made from the stored names, not from the arguments, so "UI/Card" and "Card" give one address
  // for both the factory lookup and the self-containment check.
  const std::string url = ItemURL(p->Name(), d->name);
  // Lives until Create returns, so whatever is built inside BuildBody and OnConstructed counts as
  // nested in this item.
  pkg::BuildScope scope(url);
  if (!scope.Allowed()) {
    if (scope.ContainsItself())
      engine::Log::Error("ui: components of " + p->Name() + " nest too deep: " + url +
                         " contains itself; the inner one is left out");
    else
      engine::Log::Error("ui: components of " + p->Name() + " nest too deep (more than " +
                         std::to_string(pkg::kMaxBuildDepth) + " levels at " + url + "); the inner ones are left out");
    return nullptr;
  }
  std::shared_ptr<Component> c;
  // A factory that returns null falls through to the kind named in the body.
  if (auto f = Classes().find(url); f != Classes().end()) c = f->second();
  if (!c) c = pkg::NewComponentOfKind(d->body);
  c->SetName(d->name);
  c->SetResourceURL(url);
  c->SetPackage(p);
  pkg::BuildBody(*c, d->body, *p, p->Name() + "/" + d->name);
  // Called once children, controllers and transitions exist, so an override can look them up.
  // Transitions start only after it.
  c->OnConstructed();
  for (const auto& t : c->Transitions())
    if (t->AutoPlay()) t->Play({}, t->AutoPlayTimes());
  return c;
}

ObjectPtr Package::CreateFromURL(std::string_view url) {
  std::string pkg, item;
  if (!ParseURL(url, pkg, item)) {
    engine::Log::Warning("ui: not an item address: \"" + std::string(url) + "\"");
    return nullptr;
  }
  return Create(pkg, item);
}

std::string Package::ItemURL(std::string_view package, std::string_view item) {
  return "ui://" + std::string(package) + "/" + std::string(item);
}

bool Package::ParseURL(std::string_view url, std::string& package, std::string& item) {
  if (url.substr(0, 5) != "ui://") return false;
  url.remove_prefix(5);
  const size_t slash = url.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= url.size()) return false;
  package = std::string(url.substr(0, slash));
  item = std::string(url.substr(slash + 1));
  return true;
}

std::string Package::ImagePath(std::string_view url, std::string_view defaultPackage) {
  std::string pkg, item;
  if (ParseURL(url, pkg, item)) {
    Package* p = ByName(pkg);
    return (p ? p->Folder() : "UI/" + pkg) + "/" + item + ".png";
  }
  if (url.empty()) return {};
  if (url.size() > 4 && url.substr(url.size() - 4) == ".png") return std::string(url);
  if (defaultPackage.empty()) return {};
  return "UI/" + std::string(defaultPackage) + "/" + std::string(url) + ".png";
}

void Package::RegisterClass(std::string_view url, Factory f) { Classes()[std::string(url)] = std::move(f); }
void Package::UnregisterClass(std::string_view url) {
  auto it = Classes().find(url);
  if (it != Classes().end()) Classes().erase(it);
}

}  // namespace gui
