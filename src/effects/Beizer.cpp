/*
 * Carries one pooled icon through a flight. SetValue lays out the path, then OnUpdate counts down
 * the delay, shows the icon and moves it from point to point. _Pos and _CurScale hold the state
 * and Apply copies them to the object, if there is one. An empty _Points marks the flight as
 * ended.
 */
#include "effects/Beizer.h"

#include <cmath>

#include "core/PoolsMgr.h"
#include "core/UIRoot.h"
#include "effects/BezierUtils.h"
#include "gui/Component.h"
#include "gui/Loader.h"
#include "gui/Package.h"

namespace {
float Distance(Vec2 a, Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Beizer* Beizer::Get(Vec2 start, Vec2 end, MsgCallback cb, int delayMs, float offset, MsgImage img, float scale,
                    const std::string& name) {
  Beizer* b = PoolsMgr::Get<Beizer>();
  b->SetValue(start, end, std::move(cb), delayMs, offset, std::move(img), scale, name);
  return b;
}

void Beizer::SetValue(Vec2 start, Vec2 end, MsgCallback cb, int delayMs, float offset, MsgImage img, float scale,
                      const std::string& name) {
  _WaitTime = delayMs;
  _Cb = std::move(cb);
  _Img = std::move(img);
  _Scale = scale;
  _Url = "ui://UtilsPkg/" + name;
  const float dx = end.x - start.x, dy = end.y - start.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  Vec2 u{}, v{};
  // When start and end coincide there is no direction to divide out: u and v stay zero and the
  // control point is the midpoint.
  if (len > 0.00001f) {
    u = {dx / len, dy / len};
    v = {dy / len, -dx / len};
  }
  // Bowed sideways by `offset` and pulled a little back towards the start.
  const Vec2 mid{(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f};
  // v is u turned by a right angle. From (0,0) to (100,0) with offset 150, the control point is
  // (40,-150).
  const Vec2 control{mid.x - 10.0f * u.x + offset * v.x, mid.y - 10.0f * u.y + offset * v.y};
  BezierUtils::GetBeizerList(start, control, end, kPathPoints, _Points);
  index = 0;
  _Pos = start;
  _CurScale = scale;
  _Shown = false;
}

void Beizer::Appear() {
  _Shown = true;
  if (UIRoot::inst && UIRoot::inst->_UIRoot) {
    if (!_Go || _Go->IsDisposed()) {
      _Go = gui::Package::Create("UtilsPkg", "iconfly_Nolight");
      if (_Go && _Go->AsComponent()) {
        _Icon = _Go->AsComponent()->GetChild("icon");
        _Go->SetTouchable(false);
      }
    }
    if (_Go) {
      // A reused object may already be a child of the root, so it is only moved to the top.
      gui::Component* root = UIRoot::inst->_UIRoot.get();
      if (_Go->Parent() != root)
        root->AddChild(_Go);
      else
        root->SetChildIndex(_Go.get(), root->NumChildren() - 1);
      if (_Icon && _Icon->AsLoader()) _Icon->AsLoader()->SetURL(_Url);
    }
  }
  _Pos = _Points.front();
  _CurScale = _Scale;
  Apply();
}

void Beizer::Apply() {
  if (!_Go) return;
  _Go->SetPosition(_Pos);
  _Go->SetScale(_CurScale, _CurScale);
}

bool Beizer::OnUpdate(int tick) {
  if (_Points.empty()) return true;
  if (!_Shown) {
    _WaitTime -= tick;
    // A delay of 100 at 16 ms a frame ends on the seventh frame, at -12. That frame only shows the
    // icon; movement starts with the next.
    if (_WaitTime >= 0) return false;
    Appear();
    return false;
  }
  const Vec2 target = _Points[static_cast<size_t>(index)];
  const float step = _Sp * static_cast<float>(tick);
  const float left = Distance(_Pos, target);
  // A 16 ms frame covers 14.4 units. Snapping avoids overshoot and a division by zero, and at most
  // one point is passed per frame.
  if (left <= step)
    _Pos = target;
  else
    _Pos = {_Pos.x + (target.x - _Pos.x) * step / left, _Pos.y + (target.y - _Pos.y) * step / left};
  // The icon shrinks to its own size over its last stretch.
  const float toEnd = Distance(_Pos, _Points.back());
  // At _Scale 2 the shrinking starts 200 units out: 150 units give 1.5, and from 100 inwards it
  // stays 1.
  if (toEnd < 100.0f * _Scale) _CurScale = std::max(toEnd / 100.0f, 1.0f);
  if (_Pos == target) ++index;
  Apply();
  if (index < static_cast<int>(_Points.size())) return false;
  _Points.clear();
  if (_Cb) {
    // Moved out first, so the icon no longer holds the callback while it runs.
    MsgCallback cb = std::move(_Cb);
    _Cb = nullptr;
    cb();
  }
  return true;
}

// The object is parked, not disposed, so the next flight can reuse it.
void Beizer::Reset() {
  if (_Go) {
    _Go->SetPosition(kParked, kParked);
    _Go->SetScale(1, 1);
  }
  _Points.clear();
  index = 0;
  _WaitTime = 0;
  _Img = nullptr;
  _Cb = nullptr;
  _Last = false;
  _Shown = false;
}

void Beizer::Dispose() {
  if (_Go && !_Go->IsDisposed()) _Go->Dispose();
  _Go = nullptr;
  _Icon = nullptr;
}
