#pragma once
// The card flights and turns. Every call takes an object from its pool,
// puts it on top of the UI root while it plays and gives it back when it has
// ended. Nothing here touches the card store: the caller changes the store
// in the completion callback. Time is the toolkit's tween clock
// (gui::Tween::Advance), so a test can run any flight to its end at once.
#include <functional>
#include <vector>

#include "core/Vec2.h"

class CardInfo01;
class CardCom01;

class TweenMgr {
 public:
  using Done = std::function<void()>;

  // One card from `start` to `end` (root units, a card's centre). A negative
  // id flies face down.
  static void Tween(Vec2 start, Vec2 end, int id, double duration, double stay, Done cb);
  // A run of the given ids, top first.
  static void Tween_2(Vec2 start, Vec2 end, const std::vector<int>& ids, double duration, double stay, Done cb);
  // The run that starts at `from`, to the place after `to` (see After).
  static void Tween_3(const CardInfo01& from, const CardInfo01& to, double duration, double stay, Done cb);
  // The run that starts at `card`, between explicit points.
  static void Tween_4(const CardInfo01& card, double duration, double stay, Done cb, Vec2 start, Vec2 end);
  // A hint flight: like Tween_3, kept in _Tweens until it ends.
  static void TweenTips(const CardInfo01& from, const CardInfo01& to, double duration, double stay, Done cb);
  // Hides every hint flight still running; their callbacks still run.
  static void Hide();
  // The record's card turning over where it lies (face up when `open`).
  static void Turn(const CardInfo01& card, bool open, Done cb, double stay = 0);

  // Where a record lies (root units, its centre).
  static Vec2 PosOf(const CardInfo01& card);
  // Where a run put onto `to` lands: on `to`'s place, and one step further
  // when `to` is the last card of its list (a face-up step, or the small
  // face-down gap). A placeholder is in no list, so a run dropped on an
  // empty column lands exactly on the anchor.
  static Vec2 After(const CardInfo01& to);
  // Ids of the run from `card` to the bottom of its list, top first.
  static std::vector<int> RunOf(const CardInfo01& card);

  // Loads package "Card" and registers the turning card's class (once).
  static void EnsurePackage();
  // Every flight and turn back to its pool at once, no callbacks (a new
  // board, tests).
  static void KillAll();
  // Flights and turns still playing, hints aside (automation: a settled
  // board has none).
  static int Playing();

  static inline std::vector<CardCom01*> _Tweens;  // hint flights still running
};
