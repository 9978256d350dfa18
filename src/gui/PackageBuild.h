#pragma once
// Building objects from a package's parsed components: one small reader per
// kind of object and per section of a component. Internal to the toolkit.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gui/Component.h"

namespace gui {

class Package;

namespace pkg {

// How deep components are being built inside each other, counted across
// items and inline children. A scoped object: whatever way a build ends,
// the depth and the list of items being built are as they were before it.
class BuildScope {
 public:
  // `url` is the item being built (empty for an inline child).
  explicit BuildScope(const std::string& url = {});
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  // False when this build would be one level too deep, or would build an
  // item inside itself; nothing may be built then.
  bool Allowed() const { return allowed_; }
  bool ContainsItself() const { return loop_; }
  static int Depth();

 private:
  bool allowed_ = true, loop_ = false, pushed_ = false;
};

// The kind of component an item extends ("component", "button", ...).
std::shared_ptr<Component> NewComponentOfKind(const nlohmann::json& body);
// Sizes, controllers, children, relations, gears, transitions and the
// kind's own section of a component's body.
void BuildBody(Component& c, const nlohmann::json& j, const Package& pkg, const std::string& where);

}  // namespace pkg
}  // namespace gui
