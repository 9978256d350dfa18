#pragma once
// The names a piece of code finds in a package component, written once beside
// that code. Every declaration registers itself, so the layout test can build
// each declared component (and its landscape variant) and check every name
// without a hand-kept list: a window cannot be added without its names being
// checked, and a layout cannot lose a name its code needs.
#include <string>
#include <utility>
#include <vector>

namespace gui {

// Every member has a default, so a declaration names only what it uses.
struct LookupNames {
  using Named = std::pair<std::string, std::vector<std::string>>;
  std::string package{};                // folder under assets/UI
  std::string component{};              // empty: only the package and its images
  bool landscape = false;               // "_" + component must hold the same names
  std::vector<std::string> children{};  // name paths ("_BtmPanel/title")
  std::vector<Named> controllers{};     // owner path ("" = the component) -> names
  std::vector<Named> transitions{};     // owner path -> names
  // path -> "text", "button", "loader", "image", "graph", "list", "progress", "component"
  std::vector<std::pair<std::string, std::string>> kinds{};
  std::vector<std::string> images{};  // pictures of the package
};

// Define one at namespace scope in the .cpp of the code that does the finding.
class DeclaredLookups {
 public:
  explicit DeclaredLookups(LookupNames names);
  ~DeclaredLookups();
  DeclaredLookups(const DeclaredLookups&) = delete;
  DeclaredLookups& operator=(const DeclaredLookups&) = delete;

  const LookupNames& Names() const { return names_; }
  const std::string& Package() const { return names_.package; }
  const std::string& Component() const { return names_.component; }

  // Every declaration alive, in the order they were made.
  static const std::vector<const DeclaredLookups*>& All();
  static bool IsDeclared(const DeclaredLookups* lookups);

 private:
  LookupNames names_;
};

}  // namespace gui
