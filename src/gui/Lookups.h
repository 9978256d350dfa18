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
struct LookupSpec {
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
  explicit DeclaredLookups(LookupSpec spec);
  ~DeclaredLookups();
  DeclaredLookups(const DeclaredLookups&) = delete;
  DeclaredLookups& operator=(const DeclaredLookups&) = delete;

  const LookupSpec& Spec() const { return spec_; }
  const std::string& Package() const { return spec_.package; }
  const std::string& Component() const { return spec_.component; }

  // Every declaration alive, in the order they were made.
  static const std::vector<const DeclaredLookups*>& All();
  static bool IsDeclared(const DeclaredLookups* lookups);

 private:
  LookupSpec spec_;
};

}  // namespace gui
