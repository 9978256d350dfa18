#pragma once

#include <memory>

#include "core/IMgr.h"
#include "core/MessagerBase.h"

class GoodWnd;

// The rating request. Once the player was sent to the store page
// ("_OpenedStore" 1) the game is rated for good and never asks again.
class GoodMgr final : public MessagerBase, public ITime {
 public:
  static constexpr const char* kKey = "_OpenedStore";

  GoodMgr();
  ~GoodMgr() override;
  void InitMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  bool _Rated = false;
  GoodWnd* Wnd() const { return _Wnd.get(); }

 private:
  IMsgRst* CanReview(IMsg* msg);
  IMsgRst* OpenGoodWnd(IMsg* msg);
  IMsgRst* SendGood(IMsg* msg);
  std::unique_ptr<GoodWnd> _Wnd;
};
