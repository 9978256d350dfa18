#pragma once
// The win-celebration chooser: the opening step of the results flow. It owns
// the shared layer the celebrations' loose cards fly in (a container on the UI
// root, made once) and the last instance of each of the four celebrations.
#include <array>
#include <memory>

namespace gui {
class Component;
}

class CelebrationWnd;

class AnimationCtrl {
 public:
  static AnimationCtrl& Inst();

  // The results flow's first step. With the show-animation setting off the
  // results window opens at once; on, a draw of 0..2 opens celebration 1, 3,
  // or 2 (portrait) / 4 (landscape). The card store is cleared either way.
  void Run();
  // A screen switch ends an open celebration the way a tap does, so the flow
  // goes on to the win window in the new orientation.
  void CloseAsTap();

  // Forces the next draw (0..2); -1 draws at random. For tests and scripts.
  void ForceNext(int draw) { _Forced = draw; }
  int Forced() const { return _Forced; }
  // The celebration a draw opens in the current orientation (1..4).
  static int KindFor(int draw);
  // Opens celebration `kind` (1..4); the instance, or nullptr for a bad kind.
  CelebrationWnd* Open(int kind);
  // The open celebration, or nullptr.
  CelebrationWnd* Current() const;
  // The instance of kind 1..4 if it was ever made.
  CelebrationWnd* Instance(int kind) const;
  // The layer the loose cards fly in (made on first use).
  gui::Component* Layer();
  // Close everything without reporting and forget the forced draw (tests).
  void Reset();

 private:
  // Out of line: the members' deleter needs the whole CelebrationWnd.
  AnimationCtrl();
  ~AnimationCtrl();
  std::array<std::unique_ptr<CelebrationWnd>, 4> _Wnds;
  std::shared_ptr<gui::Component> _Layer;
  int _Forced = -1;
};

// The `celebration` automation command.
void RegisterCelebrationAutomation();
