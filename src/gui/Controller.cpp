/*
 * Switches a set of objects between pages of property values. AddGear stores a page's values for a
 * target and, the first time a property is controlled, the target's value at that moment. Apply
 * then writes the selected page to each target, filling the gaps from those stored defaults. A
 * page change updates the indexes, applies the gears and only then calls the listeners, so
 * callbacks see the new look.
 */
#include "gui/Controller.h"

#include <algorithm>

#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Graph.h"
#include "gui/Image.h"
#include "gui/Loader.h"
#include "gui/TextField.h"

namespace gui {

namespace {
// Gives PageName something to return by reference when the index names no page, such as the
// initial previous index of -1.
const std::string kEmpty;

// Only whether a field of `which` is set matters here, not its value. A property the object's type
// does not offer stays unset, so no default is kept for it.
PageProps Capture(Object* o, const PageProps& which) {
  PageProps d;
  if (which.visible) d.visible = o->Visible();
  if (which.position) d.position = o->Position();
  if (which.size) d.size = o->Size();
  if (which.alpha) d.alpha = o->Alpha();
  if (which.grayed) d.grayed = o->Grayed();
  if (which.color) {
    if (auto* i = o->AsImage())
      d.color = i->GetColor();
    else if (auto* t = o->AsTextField())
      d.color = t->TextColor();
    else if (auto* l = o->AsLoader())
      d.color = l->GetColor();
    else if (auto* g = o->AsGraph())
      d.color = g->FillColor();
    else if (auto* b = o->AsButton())
      d.color = b->TitleColor();
  }
  if (which.text) {
    if (auto* t = o->AsTextField())
      d.text = t->Text();
    else if (auto* b = o->AsButton())
      d.text = b->Title();
  }
  if (which.icon) {
    if (auto* l = o->AsLoader())
      d.icon = l->URL();
    else if (auto* b = o->AsButton())
      d.icon = b->Icon();
    else if (auto* i = o->AsImage())
      d.icon = i->URL();
  }
  return d;
}

// Adds to `into` the fields of `from` that `into` lacks.
void Merge(PageProps& into, const PageProps& from) {
  // Fields already set win: alpha 0.5 merged with alpha 1 and grayed true gives alpha 0.5 and
  // grayed true.
  if (!into.visible) into.visible = from.visible;
  if (!into.position) into.position = from.position;
  if (!into.size) into.size = from.size;
  if (!into.alpha) into.alpha = from.alpha;
  if (!into.color) into.color = from.color;
  if (!into.text) into.text = from.text;
  if (!into.icon) into.icon = from.icon;
  if (!into.grayed) into.grayed = from.grayed;
}

void Set(Object* o, const PageProps& p) {
  if (p.visible) o->SetVisible(*p.visible);
  if (p.position) o->SetPosition(*p.position);
  if (p.size) o->SetSize(p.size->x, p.size->y);
  if (p.alpha) o->SetAlpha(*p.alpha);
  if (p.grayed) o->SetGrayed(*p.grayed);
  // The types are tried in the same order as in Capture, so a default goes back to the property it
  // was read from.
  if (p.color) {
    if (auto* i = o->AsImage())
      i->SetColor(*p.color);
    else if (auto* t = o->AsTextField())
      t->SetColor(*p.color);
    else if (auto* l = o->AsLoader())
      l->SetColor(*p.color);
    else if (auto* g = o->AsGraph())
      g->SetFillColor(*p.color);
    else if (auto* b = o->AsButton())
      b->SetTitleColor(*p.color);
  }
  if (p.text) {
    if (auto* t = o->AsTextField())
      t->SetText(*p.text);
    else if (auto* b = o->AsButton())
      b->SetTitle(*p.text);
  }
  if (p.icon) {
    if (auto* l = o->AsLoader())
      l->SetURL(*p.icon);
    else if (auto* b = o->AsButton())
      b->SetIcon(*p.icon);
    else if (auto* i = o->AsImage())
      i->SetURL(*p.icon);
  }
}
}  // namespace

Controller::Controller(Component* owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {}

const std::string& Controller::PageName(int index) const {
  return index >= 0 && index < PageCount() ? pages_[index] : kEmpty;
}

// With duplicate names the first page is found.
int Controller::PageIndexOf(std::string_view pageName) const {
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i] == pageName) return i;
  return -1;
}

void Controller::SetSelectedIndex(int index) {
  if (index < 0 || index >= PageCount()) {
    engine::Log::Warning("ui: controller \"" + name_ + "\" has no page " + std::to_string(index));
    return;
  }
  // Choosing the current page again only rewrites its values; the previous index stays and no
  // listener runs.
  if (index == selected_) {
    Apply();
    return;
  }
  SetSelectedIndexSilently(index);
  // Listeners run from a copy, so a callback may add or remove listeners without upsetting the
  // loop. One removed during the loop is still called this time.
  auto snapshot = listeners_;
  for (auto& l : snapshot) l.cb(*this);
}

void Controller::SetSelectedIndexSilently(int index) {
  if (index < 0 || index >= PageCount()) return;
  // Both indexes change before Apply. Passing the current index, say 2, makes the previous index 2
  // as well.
  previous_ = selected_;
  selected_ = index;
  Apply();
}

void Controller::SetSelectedPage(std::string_view pageName) {
  const int i = PageIndexOf(pageName);
  if (i < 0) {
    engine::Log::Warning("ui: controller \"" + name_ + "\" has no page \"" + std::string(pageName) + "\"");
    return;
  }
  SetSelectedIndex(i);
}

int Controller::OnChanged(std::function<void(Controller&)> cb) {
  // Ids count up from 1 and are not reused after removal.
  const int id = nextId_++;
  listeners_.push_back({id, std::move(cb)});
  return id;
}

void Controller::OffChanged(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void Controller::AddGear(Object* target, int page, const PageProps& props) {
  if (!target) return;
  Gear* g = nullptr;
  // Each target has one gear, shared by its pages. An expired gear locks to null and so cannot
  // match the non-null target.
  for (auto& x : gears_)
    if (x.target.lock().get() == target) g = &x;
  if (!g) {
    gears_.push_back({target->weak_from_this(), {}, {}});
    g = &gears_.back();
  }
  // Remember the authored value of every property the gear starts to control.
  PageProps fresh;
  // The values put in `fresh` are placeholders that mark what to capture. A property that already
  // has a default is skipped, because the target may be showing a page's value by now: with
  // authored alpha 1 and a page applied at 0.5, adding another page's alpha keeps 1 as the
  // default.
  if (props.visible && !g->defaults.visible) fresh.visible = true;
  if (props.position && !g->defaults.position) fresh.position = Vec2{};
  if (props.size && !g->defaults.size) fresh.size = Vec2{};
  if (props.alpha && !g->defaults.alpha) fresh.alpha = 0.f;
  if (props.color && !g->defaults.color) fresh.color = Color{};
  if (props.text && !g->defaults.text) fresh.text = std::string{};
  if (props.icon && !g->defaults.icon) fresh.icon = std::string{};
  if (props.grayed && !g->defaults.grayed) fresh.grayed = false;
  Merge(g->defaults, Capture(target, fresh));
  PageProps& p = g->pages[page];
  // New values replace earlier ones for the same page, and the rest stay: alpha 0.8 added to
  // visible false, alpha 0.5 gives visible false, alpha 0.8.
  PageProps merged = props;
  Merge(merged, p);
  p = merged;
}

void Controller::ApplyGear(Gear& g, int page) {
  auto t = g.target.lock();
  if (!t) return;
  PageProps p;
  // Works on a copy, so the defaults merged in next do not become part of the stored page. A page
  // without an entry gets the defaults alone.
  if (auto it = g.pages.find(page); it != g.pages.end()) p = it->second;
  Merge(p, g.defaults);
  Set(t.get(), p);
}

void Controller::Apply() {
  for (auto& g : gears_) ApplyGear(g, selected_);
}

}  // namespace gui
