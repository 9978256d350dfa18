#pragma once
// Plays the coin streams: nine icons 0.1 s apart along one curve from where
// a reward was shown to the coin counter. Each landing clicks the coin sound
// and pulses the target image; the stream's callback runs when the ninth
// lands. Purely visual: whoever pays credits the coins (see ShopMgr).
#include <vector>

#include "core/IMgr.h"
#include "core/MessagerBase.h"
#include "core/MsgPayloads.h"

class Beizer;

class BeizerMgr final : public MessagerBase, public ITime {
 public:
  static constexpr int kStreamIcons = 9;
  static constexpr int kIconGapMs = 100;
  static constexpr float kCurveOffset = 150.0f;
  static BeizerMgr* _Inst;

  BeizerMgr();
  ~BeizerMgr() override;

  void InitMgr() override;
  // Steps every icon by the frame's own time (the registry's tick is
  // rounded to 16 ms units; the flight follows the clock).
  void OnUpdate(int tick) override;
  // One frame of `ms` milliseconds (tests drive it directly).
  void Step(int ms);

  IMsgRst* PlayLoopBeizer(IMsg* msg);
  void Play(Vec2 start, Vec2 end, MsgCallback cb, MsgImage img, float scale, const std::string& name);
  // A turn of the phone lands every stream at once: its target has moved.
  IMsgRst* _ScreenSwith(IMsg* msg) override;
  // Ends every flight now: callbacks run, icons go back to the pool.
  void LandAll();

  int StreamsInFlight() const;

  std::vector<Beizer*> _Data;
  int _MaxNum = kStreamIcons - 1;

 private:
  void Landed(Beizer* icon);
};
