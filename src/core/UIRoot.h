#pragma once
// The window list. Every open window hangs under one root component; UIRoot
// passes the frame tick to each, re-texts them on ChangeLge, refreshes their
// coin buttons on RefashCoin, reports the topmost window's banner wish to the
// ad controller every 100 ms and makes every click inside a window audible.
#include <memory>
#include <vector>

#include "core/IMgr.h"
#include "core/MessagerBase.h"

namespace gui {
class Component;
}

class IUI;

class UIRoot final : public MessagerBase, public ITime {
 public:
  static constexpr int _MaxTime = 100;  // ms between banner reports
  static UIRoot* inst;

  UIRoot();
  ~UIRoot() override;

  void InitMgr() override;
  void OnUpdate(int tick) override;

  // Place the window's component under the root component and append the
  // window to the open list (it becomes the topmost).
  void AddChild(IUI* ui);
  // Destroy the window's component and take the window out of the list.
  void RemoveChild(IUI* ui);
  // The topmost open window, or nullptr.
  IUI* GetLast() const;
  bool Contains(const IUI* ui) const;

  IMsgRst* OnChangeLge(IMsg* msg);
  IMsgRst* OnRefashCoin(IMsg* msg);
  IMsgRst* OnScreenResize(IMsg* msg);

  std::vector<IUI*> _Data;
  std::shared_ptr<gui::Component> _UIRoot;
  int _Time = 0;

 private:
  void RegisterAutomation();
  std::vector<IUI*> _Ticking;
};
