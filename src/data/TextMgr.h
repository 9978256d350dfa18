#pragma once
// Toasts: a short floating text above everything, asked for with TEXT.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

namespace gui {
class Object;
class Transition;
}  // namespace gui

class TextMgr final : public GameCoreBase, public ITime {
 public:
  // A one-line toast is centred this far above the bottom of the root (UI
  // units); a longer one keeps its bottom edge and grows upward.
  static constexpr float kBottomOffset = 300.0f;

  ~TextMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;

  // TEXT: MsgString (a key) or MsgString2 (a key with "{0}" and its value).
  IMsgRst* OnText(IMsg* msg);
  // SCREEN_RESIZE: a toast on show keeps its place above the bottom.
  IMsgRst* OnScreenResize(IMsg* msg);

  std::shared_ptr<gui::Object> _Tex;
  gui::Transition* _Transition = nullptr;

 private:
  bool EnsureLabel();
  void FitBackground();
  float BaseHeight() const;
  void Place();
};
