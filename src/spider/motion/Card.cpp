/*
 * Turns a two-sided card by driving both sides from one tweened angle and swapping which side is
 * visible once it passes 90. OnConstructed finds the sides and starts face down, and Stop returns
 * to that state from any angle. A side missing from the component is skipped throughout.
 */
#include "spider/motion/Card.h"

#include "gui/Package.h"

void Card::Register() {
  gui::Package::RegisterClass(kURL, [] { return std::make_shared<Card>(); });
}

void Card::OnConstructed() {
  gui::Button::OnConstructed();
  _back = GetChild("_Theme");
  _front = GetChild("card");
  // Both sides turn about the card's centre.
  for (gui::Object* side : {_back, _front})
    if (side) side->SetPivot(0.5f, 0.5f);
  if (_front) _front->SetVisible(false);
}

void Card::Turn(bool open, std::function<void()> done) {
  if (_Tween.IsRunning()) return;
  if (_back) {
    _back->SetVisible(open);
    _back->SetRotationY(180);
  }
  if (_front) {
    _front->SetVisible(!open);
    _front->SetRotationY(180);
  }
  _Tween = gui::Tween::To(0, 180, 0.3)
               .SetEase(gui::Ease::QuadOut)
               .SetTarget(this)
               .OnUpdate([this, open](const gui::TweenRef& t) {
                 const float v = t.Value();
                 if (_back) _back->SetRotationY(open ? v : v - 180);
                 // When opening, v = 90 puts the back at 90 and the front at -90, both edge on, so
                 // the swap below is not seen; at v = 180 the front lies flat at 0.
                 if (_front) _front->SetRotationY(open ? v - 180 : v);
                 if (v > 90) {
                   if (_front) _front->SetVisible(open);
                   if (_back) _back->SetVisible(!open);
                 }
               })
               .OnComplete(std::move(done));
}

void Card::Stop() {
  // The kill comes first, so no later update can overwrite the angles set here.
  _Tween.Kill();
  if (_back) {
    _back->SetVisible(true);
    _back->SetRotationY(0);
  }
  if (_front) {
    _front->SetVisible(false);
    _front->SetRotationY(0);
  }
}
