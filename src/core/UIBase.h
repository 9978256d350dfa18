#pragma once
// Windows. Every screen is a UIBase subclass naming a package and a component
// in it. The window object lives for the whole run and belongs to one
// manager; its component exists only while it is open and is rebuilt at every
// opening, so texts, counts and prices are fresh each time.
//
// Opening builds the component (the landscape variant "_" + name when the
// screen is landscape and the window has one), lays it over the usable
// screen, wires the shared pieces (bottom panel with title, close button and
// blank area; coin button) and plays one of "up_in"/"left_in" at random.
// Closing plays the matching "down_out"/"right_out" behind an input blocker
// and then destroys the component.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/IMgr.h"
#include "core/Vec2.h"
#include "gui/Lookups.h"
#include "gui/Tween.h"

namespace gui {
class Object;
class Component;
class TextField;
class Transition;
class Loader;
class EventContext;
}  // namespace gui

// What UIRoot needs of an open window.
class IUI {
 public:
  virtual ~IUI() = default;
  virtual std::string _PkgName() const = 0;
  virtual std::string _WndName() const = 0;
  virtual bool _Exist() const = 0;
  virtual gui::Component* Wnd() const = 0;
  virtual void Hide() = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual void RefashCoin(int value) = 0;
  virtual void ChangeLge() = 0;
  // Lay the component over the usable screen, centred on AppParam::offxy.
  virtual void PlaceOnScreen() = 0;
};

// Banner wishes of a window: 1 small top, 2 large top, 4 bottom, 8 large
// bottom, 0 none.
class IAdsStatus {
 public:
  virtual ~IAdsStatus() = default;
  virtual std::uint8_t _CanShowAdsBanner() const = 0;
};

// Open and close transitions of the current component; entries may be null.
// They belong to the component and die with it.
struct UITransition {
  std::array<gui::Transition*, 2> _OpenTrans{};
  std::array<gui::Transition*, 2> _CloseTrans{};
  int _RandomNum = 0;
};

class UIBase : public IUI, public IAdsStatus, public ITime {
 public:
  UIBase();
  ~UIBase() override;
  UIBase(const UIBase&) = delete;
  UIBase& operator=(const UIBase&) = delete;

  // ---- what a window says about itself
  // Its package, component and every name its code finds there, declared
  // once at namespace scope in its .cpp (docs/windows.md); the layout test
  // checks them in both orientations.
  virtual const gui::DeclaredLookups& Lookups() const = 0;
  // Whether the toolkit batches the component's drawing.
  virtual bool _UIBatching() const { return true; }
  // true: one layout for both orientations; false: "_" + name in landscape.
  virtual bool _Orientation() const { return false; }
  std::string _PkgName() const override { return Lookups().Package(); }
  std::string _WndName() const override { return Lookups().Component(); }
  // Whether a tap on "_Blank" of the bottom panel closes the window.
  virtual bool _CanCloseForBlank() const { return true; }
  // 4 (bottom banner) in portrait, none in landscape.
  std::uint8_t _CanShowAdsBanner() const override;
  // Whether SetTheme paints "_Theme" of the bottom panel.
  virtual bool _ThemeBackground() const { return false; }

  // ---- operations
  void Open() override;
  void Close() override;
  void Hide() override;
  void Show();
  void RefashCoin(int value) override;
  void SetTitle(const std::string& text);
  void ChangeLge() override {}

  void PlaceOnScreen() override;

  bool _Exist() const override;
  gui::Component* Wnd() const override { return _Wnd.get(); }
  // Closing: the input blocker is up and the close transition is playing.
  bool IsClosing() const { return closing_; }
  bool IsClosePending() const { return _CloseTwen.IsRunning(); }

  // The frame tick, hidden or not.
  void OnUpdate(int tick) override { (void)tick; }

  // Paints a table-background loader; set by the board's theme painter.
  static std::function<void(gui::Loader*)> ThemeBackgroundPainter;
  // The count a coin button shows when its window opens: coins already
  // credited but still flying to the counter are not shown yet. Set by the
  // coin keeper; without it the button shows GetCoin.
  static std::function<int()> CoinCountShown;

  // ---- state (read by subclasses and tests)
  std::unique_ptr<UITransition> _Transition;
  std::shared_ptr<gui::Component> _Wnd;
  gui::Object* _CoinBtn = nullptr;
  gui::Object* _CloseBtn = nullptr;
  gui::Component* _BtmPanel = nullptr;
  gui::TextField* _TitleLab = nullptr;
  gui::TweenRef _CloseTwen;
  std::shared_ptr<gui::Object> _Occlude;
  gui::Object* _CoinIcon = nullptr;
  Vec2 _CoinBtnPos;

 protected:
  virtual bool OnClose();
  virtual bool OnHide() { return true; }
  virtual void InitOpenTrans();
  virtual void InitCloseTrans();
  virtual void InitCloseBtn();
  virtual void BlankOnClick();
  virtual void OnCloseBtn(gui::EventContext* event);
  virtual void InitCoinBtn();
  virtual bool OnShow() { return true; }
  virtual bool OnOpen();
  virtual void SetTheme();

  // Put the input blocker on top of the window (once).
  void AddOcclude();

 private:
  bool BuildComponent();
  void PlayOpenTransition();
  void CancelClosing();
  void ForgetChildren();

  bool closing_ = false;
  // Guards callbacks that may outlive the window (tests destroy windows).
  std::shared_ptr<bool> alive_;
};
