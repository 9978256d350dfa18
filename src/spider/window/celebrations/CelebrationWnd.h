#pragma once
// What the four win celebrations share. Each is a full-screen window of
// package "Card", one layout for both orientations, that plays over the
// emptied board, closes itself when its choreography ends and may be ended
// early by a tap.
//
// Ending: a tap closes the window and asks for an interstitial, whose
// callback (whatever it reports, once) sends CARD01_SUCCESS 2 so that the
// game window opens the win window. A close that was not a tap sends it
// itself. Either way every card goes back to its pool and the board is
// refreshed. After a tap no further step of the choreography starts.
#include <memory>
#include <string>

#include "core/UIBase.h"

namespace gui {
class Component;
}

class CelebrationWnd : public UIBase {
 public:
  bool _Orientation() const override { return true; }

  // 1..4, as the chooser numbers them.
  virtual int Kind() const = 0;

  // A tap on the window (also what a turn of the phone does).
  void Tap();
  // Ends at once without a word to the game: cards back to their pools,
  // component gone (a new game, tests).
  void Abort();
  // Frames the choreography has stepped (tests).
  int Frames() const { return _Frames; }
  // Whether a tap ended it.
  bool _ClickClose = false;

  // The shared layer the loose cards fly in; made by the chooser.
  static void SetLayer(gui::Component* layer) { layer_ = layer; }
  static gui::Component* Layer() { return layer_; }

  // The frame: one step of the choreography; `tick` is the frame's time in
  // ms (the timer's whole 16 ms units, possibly 0).
  void OnUpdate(int tick) final;

 protected:
  bool OnOpen() override;
  bool OnClose() override;
  // Build the cards and start; called at every opening.
  virtual void Begin() = 0;
  // One frame; `seconds` of frame time.
  virtual void Step(float seconds) = 0;
  // Give every card back to its pool and stop whatever still runs.
  virtual void ReturnCards() = 0;
  // Close from the choreography itself (not a tap).
  void Finish();
  // Guards delayed calls of an earlier showing.
  bool Current(unsigned run) const { return run == _Run && _Exist() && !_ClickClose; }
  unsigned _Run = 0;
  int _Frames = 0;

 private:
  static inline gui::Component* layer_ = nullptr;
};
