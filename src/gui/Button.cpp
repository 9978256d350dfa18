/*
 * Turns touches and clicks into a pressed and a selected state and shows both through a controller
 * page and a pressed look. The handlers set up in the constructor call SetDown and SetSelected,
 * which store the flag, let UpdateState pick the page and ask for a redraw. Title and icon are
 * kept in the button as well as in its children, so they can be set before the children exist;
 * OnConstructed then brings the two into line.
 */
#include "gui/Button.h"

#include "gui/Controller.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/Sound.h"
#include "gui/TextField.h"
#include "gui/Transform.h"

namespace gui {

Button::Button() {
  // Makes Component::HitTest return the button for touches between its children too.
  opaque_ = true;
  On(EventType::TouchBegin, [this](EventContext&) { SetDown(true); });
  On(EventType::TouchEnd, [this](EventContext&) { SetDown(false); });
  On(EventType::Click, [this](EventContext&) {
    if (!sound_.empty()) SoundPlayer::PlayOneShot(sound_, soundVolume_);
    // A radio button that is already on plays its sound but changes nothing and sends no Changed.
    // The new state is stored before the event goes out, so listeners read the new value from
    // Selected().
    if (mode_ == ButtonMode::Check || (mode_ == ButtonMode::Radio && !selected_)) {
      SetSelected(mode_ == ButtonMode::Check ? !selected_ : true);
      EventContext changed(EventType::Changed, this);
      Emit(changed);
    }
  });
}

void Button::OnConstructed() {
  // Apply what was set before the children existed.
  if (auto* t = Get<TextField>("title")) {
    // A title set earlier wins over the child's own text. An empty one counts as not set and takes
    // the child's text over; the icon below follows the same rule.
    if (!title_.empty())
      t->SetText(title_);
    else
      title_ = t->Text();
  }
  if (auto* l = Get<Loader>("icon")) {
    if (!icon_.empty())
      l->SetURL(icon_);
    else
      icon_ = l->URL();
  }
  UpdateState();
}

void Button::SetTitle(std::string t) {
  title_ = std::move(t);
  if (auto* f = Get<TextField>("title"))
    f->SetText(title_);
  else if (auto* b = Get<Button>("title"))
    b->SetTitle(title_);
  Root::MarkDirty();
}

void Button::SetIcon(std::string url) {
  icon_ = std::move(url);
  if (auto* l = Get<Loader>("icon")) l->SetURL(icon_);
  Root::MarkDirty();
}

Color Button::TitleColor() const {
  if (auto* f = Get<TextField>("title")) return f->TextColor();
  return Color::Black();
}

void Button::SetTitleColor(Color c) {
  if (auto* f = Get<TextField>("title")) f->SetColor(c);
}

void Button::SetTitleFontSize(int px) {
  if (auto* f = Get<TextField>("title")) f->SetFontSize(px);
}

void Button::SetSelected(bool s) {
  if (s == selected_) return;
  selected_ = s;
  UpdateState();
  Root::MarkDirty();
}

int Button::OnChanged(std::function<void()> cb) {
  return On(EventType::Changed, [cb = std::move(cb)](EventContext&) { cb(); });
}

void Button::SetSound(std::string path, float volume) {
  sound_ = std::move(path);
  soundVolume_ = volume;
}

void Button::SetDown(bool d) {
  if (d == down_) return;
  down_ = d;
  UpdateState();
  Root::MarkDirty();
}

// Falls back step by step when pages are missing. A selected, pressed button wants "selectedDown",
// then "selected", then "down", so with just "up" and "down" pages a selected button looks pressed
// all the time. If the final choice is missing too, the controller keeps its page.
void Button::UpdateState() {
  Controller* c = GetController("button");
  if (!c) return;
  std::string page = down_ ? "down" : "up";
  if (selected_) {
    const std::string sel = down_ ? "selectedDown" : "selectedUp";
    if (c->PageIndexOf(sel) >= 0)
      page = sel;
    else if (c->PageIndexOf("selected") >= 0)
      page = "selected";
    else
      page = "down";
  }
  if (c->PageIndexOf(page) >= 0) c->SetSelectedPage(page);
}

bool Button::ContainsLocal(Vec2 local) const { return Object::ContainsLocal(local); }

Object* Button::HitTest(Vec2 local) { return Component::HitTest(local); }

void Button::Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) {
  if (!down_ || downEffect_ == DownEffect::None) {
    Component::Draw(rc, parentToScreen, parentAlpha, parentGrayed);
    return;
  }
  if (downEffect_ == DownEffect::Dark) {
    Component::Draw(rc, parentToScreen, parentAlpha * 0.75f, parentGrayed);
    return;
  }
  // Pressed: drawn 5% smaller about the centre.
  const Transform l = LocalTransform();
  // Read from right to left: the centre goes to the origin, is scaled, and goes back. At a width
  // of 100 the edges 0 and 100 land on 2.5 and 97.5. Hit testing does not use this, so the touch
  // area keeps its full size.
  const Transform press =
      Transform::Translate(w_ / 2, h_ / 2) * Transform::ScaleBy(0.95f, 0.95f) * Transform::Translate(-w_ / 2, -h_ / 2);
  // Component::Draw multiplies by the local transform again; the inverse at the end cancels that,
  // leaving parent * local * press.
  Component::Draw(rc, parentToScreen * l * press * l.Inverse(), parentAlpha, parentGrayed);
}

}  // namespace gui
