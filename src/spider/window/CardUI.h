#pragma once
// The game window's buttons and panels: the row of five (settings, theme,
// new game, hint, undo) laid out for the hand setting, the task and wand
// buttons, the auto-finish button, the clock and move texts, and the undo
// button dimmed while there is nothing to undo.
#include <array>
#include <string>

namespace gui {
class Component;
class Controller;
class Object;
class TextField;
class Button;
}  // namespace gui

class CardUI {
 public:
  static constexpr std::array<const char*, 5> _TitleArray{"设置", "主题", "新游戏", "提示", "撤销"};

  // Sets the screen orientation: locked to the current one when
  // "_LockScreen" is on, else free to turn.
  CardUI();
  static void ApplyOrientationLock();

  // Find the window's buttons and areas and wire the buttons.
  void Bind(gui::Component* wnd);
  // Lay the buttons and areas out for the hand setting.
  void SetHand();
  // Show or hide the clock and the move count ("_ShowTime").
  void SetShowTime();
  // The auto-finish button.
  void ShowCollectBtn(bool show);
  // The undo button lit only while there is something to undo; also at
  // every recorded step, so it never looks off right after a move.
  void RefreshUndo();
  // Per frame while the window shows: the undo button's look and the
  // automatic finish.
  void Update(int tick);
  // What a button with index `index` does.
  static void OnButton(int index);

  gui::Component* _Wnd = nullptr;
  gui::Component* _BtnGroup = nullptr;
  gui::Object* _Task = nullptr;
  gui::Component* _Mobang = nullptr;
  std::array<gui::Button*, 5> _Btns{};
  gui::Object* _Dealer = nullptr;
  gui::Object* _Collect = nullptr;
  gui::Object* _DeskTop = nullptr;
  gui::TextField* _TimeTex = nullptr;
  gui::TextField* _StepTex = nullptr;
  gui::Controller* _BackUpAlpha = nullptr;
  gui::Object* _CollectBtn = nullptr;
  bool _StartCollect = false;
  int _Stime = 0;
  // The button that plays the attention transition (index 2, new game).
  gui::Component* NewGameButton() const;

 private:
  static inline double lastHintClick_ = -1;
};
