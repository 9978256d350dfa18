#include "spider/input/StaticDrag.h"

#include <climits>

#include "gui/Button.h"
#include "gui/DragDrop.h"
#include "gui/Graph.h"
#include "gui/Package.h"
#include "spider/board/PositionMgr.h"
#include "spider/motion/CardCom01.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/SpiderBus.h"

namespace {
// A held run looks lifted off the table: its shadow falls further and a
// faint halo softens its edge. Only the picture changes; the drop is
// still judged by where the agent is.
void Lift(gui::Component& card) {
  if (auto* shadow = dynamic_cast<gui::Graph*>(card.GetChild("shadow"))) {
    shadow->SetPosition(3, 7);
    shadow->SetFillColor(gui::Color{0, 0, 0, 0x40});
  }
  auto halo = std::make_shared<gui::Graph>();
  halo->DrawRect(108, 162, 0, gui::Color{0, 0, 0, 0}, gui::Color{0, 0, 0, 0x26}, 12);
  halo->SetPosition(-1, 4);
  halo->SetTouchable(false);
  card.AddChildAt(halo, 0);
}
}  // namespace

StaticDrag& StaticDrag::Inst() {
  static StaticDrag* inst = new StaticDrag;  // the agent lives for the whole run
  return *inst;
}

void StaticDrag::Build() {
  if (_agent && !_agent->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _agent = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Drag"));
  if (!_agent) {
    _agent = std::make_shared<gui::Button>();
    _agent->SetSize(100, 150);
  }
  _agent->SetName("DragDropAgent");
  _agent->SetTouchable(false);
  _agent->SetDraggable(true);
  _agent->SetSortingOrder(INT_MAX);
  _ButtonArray = CardCom01::Buttons(*_agent);
  for (gui::Component* card : _ButtonArray) Lift(*card);
  // Released over nothing that takes a drop: the run reappears where it was.
  gui::DragDrop::Get().SetOnNoTarget([](const std::any&) { SpiderBus::Refresh(); });
}

bool StaticDrag::Dragging() const { return _agent && _agent->Parent() != nullptr; }

bool StaticDrag::StartDrag(gui::Object* source, float x, float y, int touchId) {
  Build();
  if (Dragging() || gui::DragDrop::Get().IsDragging()) return false;
  _source = source;
  _TouchPos = {x, y};
  _agent->SetPivot(0, 0, false);
  _agent->SetScale(PositionMgr::_Scale);
  _agent->SetRotation(0);
  _agent->SetAlpha(1);
  return gui::DragDrop::Get().Start(_agent, _TouchPos, std::any(_sourceData), touchId);
}

void StaticDrag::SetValue(const std::vector<int>& ids) {
  Build();
  _data = ids;
  CardCom01::ShowRun(*_agent, _ButtonArray, _data);
}

void StaticDrag::Cancel() {
  if (gui::DragDrop::Get().IsDragging() && gui::DragDrop::Get().Agent() == _agent.get())
    gui::DragDrop::Get().Cancel();
  else if (_agent)
    _agent->RemoveFromParent();
}
