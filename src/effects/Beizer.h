#pragma once
// One coin icon flying along a curve to the coin counter. Pooled; the flying
// object is made on first use and kept by the icon for its next flights.
#include <string>
#include <vector>

#include "core/IPool.h"
#include "core/MsgPayloads.h"
#include "core/Vec2.h"

class Beizer final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::Beizer;
  // Units per millisecond.
  static constexpr float _Sp = 0.9f;
  static constexpr int kPathPoints = 10;
  // Where an idle icon's object waits, off every screen.
  static constexpr float kParked = -5000.0f;

  // An icon from the pool, set up for one flight.
  static Beizer* Get(Vec2 start, Vec2 end, MsgCallback cb, int delayMs, float offset, MsgImage img, float scale,
                     const std::string& name);

  void SetValue(Vec2 start, Vec2 end, MsgCallback cb, int delayMs, float offset, MsgImage img, float scale,
                const std::string& name);
  // One frame of `tick` ms; true once the flight has ended (the callback
  // has run then).
  bool OnUpdate(int tick);
  bool Ended() const { return _Points.empty(); }

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  std::vector<Vec2> _Points;
  int index = 0;
  int _WaitTime = 0;
  gui::ObjectPtr _Go;
  gui::Object* _Icon = nullptr;
  std::string _Url;
  float _Scale = 1.0f;
  MsgImage _Img;
  MsgCallback _Cb;
  // The last icon of its stream (the one that carries the callback).
  bool _Last = false;
  // Where the icon is and how large, kept here so the flight runs the same
  // with no object (tests without a screen).
  Vec2 _Pos;
  float _CurScale = 1.0f;
  bool _Shown = false;

 private:
  void Appear();
  void Apply();
};
