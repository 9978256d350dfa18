#pragma once
// The win-celebration chooser: the opening step of the results flow. It owns
// the shared layer the celebrations' loose cards fly in (a container on the UI
// root, made once) and the last instance of each of the four celebrations.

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
  // The open celebration (1..4), 0 for none.
  int OpenKind() const;
  // Close everything without reporting and forget the forced draw (tests).
  void Reset();

 private:
  AnimationCtrl() = default;
  int _Forced = -1;
};
