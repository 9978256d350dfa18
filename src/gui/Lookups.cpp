#include "gui/Lookups.h"

#include <algorithm>

namespace gui {

namespace {
// Built on first use: declarations are made during static initialisation, in
// an order between files that nothing fixes.
std::vector<const DeclaredLookups*>& Registry() {
  static std::vector<const DeclaredLookups*> all;
  return all;
}
}  // namespace

DeclaredLookups::DeclaredLookups(LookupNames names) : names_(std::move(names)) { Registry().push_back(this); }

DeclaredLookups::~DeclaredLookups() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<const DeclaredLookups*>& DeclaredLookups::All() { return Registry(); }

bool DeclaredLookups::IsDeclared(const DeclaredLookups* lookups) {
  const auto& all = Registry();
  return std::find(all.begin(), all.end(), lookups) != all.end();
}

}  // namespace gui
