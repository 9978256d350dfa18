/*
 * Shows a run of cards in one reusable component and flies it across the screen. SetValue builds
 * the component if needed, paints the run through ShowRun and hands the movement to CardFlight,
 * sharing its run counter so that outdated completions can be told apart.
 */
#include "spider/motion/CardCom01.h"

#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/motion/CardFlight.h"
#include "spider/motion/TweenMgr.h"

std::vector<gui::Component*> CardCom01::Buttons(gui::Component& drag) {
  std::vector<gui::Component*> out;
  for (const gui::ObjectPtr& child : drag.Children())
    if (auto* c = child->AsComponent()) out.push_back(c);
  return out;
}

void CardCom01::ShowRun(gui::Component& drag, const std::vector<gui::Component*>& buttons,
                        const std::vector<int>& ids) {
  (void)drag;
  const float step = static_cast<float>(PositionMgr::_InferHeight);
  for (size_t i = 0; i < buttons.size(); ++i) {
    gui::Component* b = buttons[i];
    // With three ids, buttons 0 to 2 show at 0, step and 2 * step and the rest hide; ids beyond
    // the last button are not drawn.
    const bool shown = i < ids.size();
    b->SetVisible(shown);
    if (!shown) continue;
    const int id = ids[i];
    ThemeCtrl::SetCard(b, id);
    // Page 1 is for a real card, page 0 for a negative id.
    if (gui::Controller* status = b->GetController("status")) status->SetSelectedIndex(id >= 0 ? 1 : 0);
    b->SetPosition(0, step * static_cast<float>(i));
  }
}

void CardCom01::Build() {
  // _ButtonArray holds raw pointers to the children of _Com, so the two are always rebuilt
  // together.
  if (_Com && !_Com->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _Com = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Drag"));
  if (!_Com) {
    _Com = std::make_shared<gui::Component>();
    _Com->SetSize(100, 150);
  }
  CardFlight::Prepare(*_Com);
  _ButtonArray = Buttons(*_Com);
}

void CardCom01::SetValue(Vec2 start, Vec2 end, const std::vector<int>& ids, double duration, double stay, Done cb) {
  Build();
  // The new number outdates the completion of any earlier flight of this object.
  const unsigned run = ++_Run;
  _Data = ids;
  ShowRun(*_Com, _ButtonArray, _Data);
  CardFlight::Fly(_Com, this, _Run, run, start, end, duration, stay, std::move(cb));
}

void CardCom01::HideFlight() {
  // _Run is left alone, so the flight still lands and its callback still runs.
  if (_Com) _Com->SetVisible(false);
}

void CardCom01::Reset() {
  // Raised so that a completion already on its way is dropped.
  ++_Run;
  _Data.clear();
  if (_Com) CardFlight::Ground(*_Com);
}

void CardCom01::Dispose() {
  if (_Com) _Com->Dispose();
  _Com.reset();
  _ButtonArray.clear();
}
