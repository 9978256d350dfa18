#pragma once
// A controller is a named switch with pages. Each page sets properties of
// children of its component (the "gears" of the package data), and changing
// the page fires the controller's Changed listeners.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Types.h"

namespace gui {

class Object;
class Component;

// The properties a page may set; unset fields are left alone.
struct PageProps {
  std::optional<bool> visible;
  std::optional<Vec2> position;
  std::optional<Vec2> size;
  std::optional<float> alpha;
  std::optional<Color> color;
  std::optional<std::string> text;
  std::optional<std::string> icon;
  std::optional<bool> grayed;
};

class Controller {
 public:
  Controller(Component* owner, std::string name, std::vector<std::string> pages);

  const std::string& Name() const { return name_; }
  Component* Owner() const { return owner_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::string& PageName(int index) const;
  int PageIndexOf(std::string_view pageName) const;  // -1 if none

  int SelectedIndex() const { return selected_; }
  int PreviousIndex() const { return previous_; }
  // Out-of-range indexes are ignored (logged). Fires Changed when the page differs.
  void SetSelectedIndex(int index);
  // Applies the page without firing Changed.
  void SetSelectedIndexSilently(int index);
  const std::string& SelectedPage() const { return PageName(selected_); }
  void SetSelectedPage(std::string_view pageName);

  int OnChanged(std::function<void(Controller&)> cb);
  void OffChanged(int id);

  // Gears: what the page sets on a child. Properties given for some pages
  // fall back on the other pages to the child's values at the time the first
  // gear for that property was added (its authored look).
  void AddGear(Object* target, int page, const PageProps& props);
  // Re-applies the current page (after building).
  void Apply();

 private:
  struct Gear {
    std::weak_ptr<Object> target;
    std::map<int, PageProps> pages;
    PageProps defaults;
  };
  void ApplyGear(Gear& g, int page);

  Component* owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  int previous_ = -1;
  std::vector<Gear> gears_;
  struct Listener {
    int id;
    std::function<void(Controller&)> cb;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace gui
