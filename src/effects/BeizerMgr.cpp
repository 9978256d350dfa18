/*
 * Starts coin streams on request, steps their icons and takes each one out as it lands. _Data
 * lists the icons in flight, waiting ones included; they belong to the pool and go back through
 * PoolsMgr::Reset. A stream ends either icon by icon through Step and Landed, or all at once
 * through LandAll.
 */
#include "effects/BeizerMgr.h"

#include "core/Msg.h"
#include "core/MsgResults.h"
#include "core/PoolsMgr.h"
#include "effects/Beizer.h"
#include "engine/Time.h"
#include "gui/Object.h"
#include "gui/Tween.h"

BeizerMgr* BeizerMgr::_Inst = nullptr;

namespace {
constexpr double kPulseHalf = 0.1;
constexpr float kPulseScale = 1.8f;
constexpr int kVibrateMs = 15;
constexpr int kVibrateAmp = 170;
}  // namespace

BeizerMgr::BeizerMgr() { _Inst = this; }

BeizerMgr::~BeizerMgr() {
  if (_Inst == this) _Inst = nullptr;
  // Icons still flying go back without their callbacks being run.
  for (Beizer* icon : _Data) PoolsMgr::Reset(icon);
  _Data.clear();
}

void BeizerMgr::InitMgr() { Bind(MsgID::PlayLoopBeizer, &BeizerMgr::PlayLoopBeizer); }

void BeizerMgr::OnUpdate(int tick) {
  (void)tick;
  Step(static_cast<int>(engine::Time::DeltaTime() * 1000.0));
}

void BeizerMgr::Step(int ms) {
  // From the last to the first, so a landing can take its icon out.
  for (int i = static_cast<int>(_Data.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(_Data.size())) continue;  // a callback landed others
    Beizer* icon = _Data[static_cast<size_t>(i)];
    if (!icon->OnUpdate(ms)) continue;
    Landed(icon);
  }
}

void BeizerMgr::Landed(Beizer* icon) {
  // Copied before the icon is reset, since Reset clears _Img.
  MsgImage img = icon->_Img;
  // A window closed meanwhile has disposed its image: nothing of it is
  // touched then.
  if (img && !img->IsDisposed()) {
    gui::Object* target = img.get();
    // Landings come about 100 ms apart but a full pulse takes 200 ms, so the previous pulse is
    // usually still running and would fight over the scale.
    gui::Tween::Kill(target);
    gui::Tween::ScaleTo(target, {kPulseScale, kPulseScale}, kPulseHalf).SetEase(gui::Ease::Linear).OnComplete([target] {
      gui::Tween::ScaleTo(target, {1, 1}, kPulseHalf).SetEase(gui::Ease::Linear);
      Msg::Send(MsgID::SetVibrator, kVibrateMs, kVibrateAmp);
    });
  }
  for (auto it = _Data.begin(); it != _Data.end(); ++it) {
    if (*it == icon) {
      _Data.erase(it);
      break;
    }
  }
  PoolsMgr::Reset(icon);
  Msg::PlaySound("金币");
}

IMsgRst* BeizerMgr::PlayLoopBeizer(IMsg* msg) {
  auto* m = dynamic_cast<MsgCbVec2Img*>(msg);
  if (!m) return nullptr;
  Play(m->_Vec2Start, m->_Vec2End, m->_Cb, m->_Img, m->_Scale, m->_Url);
  return MsgRstInt::One();
}

void BeizerMgr::Play(Vec2 start, Vec2 end, MsgCallback cb, MsgImage img, float scale, const std::string& name) {
  _MaxNum = kStreamIcons - 1;
  const std::string icon = name.empty() ? std::string("_Coin") : name;
  for (int i = 0; i <= _MaxNum; ++i) {
    const bool last = i == _MaxNum;
    // The delays run from 0 to 800 ms. Only the last icon gets the callback, so it runs once per
    // stream.
    Beizer* b = Beizer::Get(start, end, last ? cb : MsgCallback{}, kIconGapMs * i, kCurveOffset, img, scale, icon);
    b->_Last = last;
    _Data.push_back(b);
  }
}

IMsgRst* BeizerMgr::_ScreenSwith(IMsg* msg) {
  LandAll();
  return MessagerBase::_ScreenSwith(msg);
}

void BeizerMgr::LandAll() {
  std::vector<Beizer*> flying;
  // The list is emptied first, so a stream started by a callback goes into the fresh _Data and is
  // not ended by this loop.
  flying.swap(_Data);
  for (Beizer* icon : flying) {
    // Taken out before Reset, which would clear it. No sound or pulse is played here.
    MsgCallback cb = std::move(icon->_Cb);
    PoolsMgr::Reset(icon);
    if (cb) cb();
  }
}

int BeizerMgr::StreamsInFlight() const {
  int n = 0;
  // Each stream has one icon marked _Last, so it counts until that one lands.
  for (const Beizer* icon : _Data) n += icon->_Last ? 1 : 0;
  return n;
}
