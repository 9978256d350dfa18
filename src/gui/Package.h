#pragma once
// Packages: folders assets/UI/<Name>/ with a package.json (components,
// controllers, transitions as data) and PNG pictures looked up by name. The
// format is described in docs/ui-packages.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Component.h"

namespace gui {

struct ComponentDef;  // internal: a parsed component

class Package {
 public:
  // Loads "UI/Card" (or "Card"); adding a loaded package returns it again.
  // nullptr (and a log line) when the package is missing or malformed.
  static Package* Add(std::string_view path);
  // Loads a package from JSON text (tests, generated packages).
  static Package* AddFromText(std::string name, std::string_view json, std::string folder = {});
  // Unloads by name or path; objects already built keep working.
  static void Remove(std::string_view nameOrPath);
  static void RemoveAll();
  static Package* ByName(std::string_view name);
  static std::vector<std::string> LoadedNames();

  // Builds a component by package and item name; nullptr (logged) when the
  // package or item is missing. A custom class registered for the item is
  // used instead of the item's own kind.
  static ObjectPtr Create(std::string_view package, std::string_view item);
  static ObjectPtr CreateFromURL(std::string_view url);
  // "ui://Package/item".
  static std::string ItemURL(std::string_view package, std::string_view item);
  // Splits an address into package and item; false when it is not one.
  static bool ParseURL(std::string_view url, std::string& package, std::string& item);
  // Resource path of a picture of a package ("UI/Card/p1_1_13.png"), or
  // empty when the address is not a picture.
  static std::string ImagePath(std::string_view url, std::string_view defaultPackage = {});

  using Factory = std::function<std::shared_ptr<Component>()>;
  // Every object built from the item (at any depth) is made by the factory;
  // the package's children, controllers and transitions are then added to it
  // and OnConstructed() is called.
  static void RegisterClass(std::string_view url, Factory f);
  static void UnregisterClass(std::string_view url);

  const std::string& Name() const { return name_; }
  // Folder of the package's pictures, "UI/<Name>".
  const std::string& Folder() const { return folder_; }
  bool HasComponent(std::string_view item) const;
  std::vector<std::string> ComponentNames() const;
  // Whether a picture of that name exists for the package.
  bool HasImage(std::string_view item) const;

  Package();
  ~Package();
  const ComponentDef* Def(std::string_view item) const;

 private:
  std::string name_, folder_;
  std::vector<std::unique_ptr<ComponentDef>> defs_;
  friend struct PackageLoader;
};

}  // namespace gui
