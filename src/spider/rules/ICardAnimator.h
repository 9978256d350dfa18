#pragma once
// The animations the engine asks for. The engine never changes the card
// store inside an animation: it starts one with a completion callback and
// applies the change there. The board installs its animator with
// CardAnimator::Set; until then (and in tests and headless runs) the
// TickAnimator completes every animation on the next tick.

#include <functional>
#include <vector>

class CardInfo01;

class ICardAnimator {
 public:
  using Done = std::function<void()>;
  virtual ~ICardAnimator() = default;

  // A row was dealt: one face-down card flies from the stock to the new
  // bottom place of each column, ids[i] to column i, starting 0.05 s apart,
  // 0.2 s each, held 0.7 - 0.05 i s. `done` when the board should be redrawn
  // (0.2 s after the last flight has started).
  virtual void Deal(const std::vector<int>& ids, Done done) = 0;

  // Undo of a deal: for each (column, id) the bottom card is turned face down
  // where it lies and flown back to the stock (0.2 s). `done` after the last
  // flight (at once when the list is empty).
  virtual void UndoDeal(const std::vector<std::pair<int, int>>& cards, Done done) = 0;

  // The record's card turning over at its place (face up when `open`).
  virtual void Turn(const CardInfo01& card, bool open, Done done) = 0;

  // The run that starts at `from` flies to the place after `to` (a record or
  // a placeholder) in `seconds`.
  virtual void FlyRun(const CardInfo01& from, const CardInfo01& to, double seconds, Done done) = 0;

  // Undo of a collection: the cards `ids` (top first) fly from the first
  // collect place to one face-up step below `target` (onto it when it is a
  // placeholder) in `seconds`.
  virtual void FlyFromCollect(const std::vector<int>& ids, const CardInfo01& target, double seconds, Done done) = 0;

  // A hint flight from a card to its target; kept until it ends, hidden by
  // HideHints (its callback still runs).
  virtual void HintFlight(const CardInfo01& from, const CardInfo01& to, double duration, double pause, Done done) = 0;
  virtual void HideHints() = 0;

  // One of the four collect animations (kind 0..3), from the king's place
  // (`kingId` in `column`), in the run's colour.
  virtual void Collect(int kind, int column, int kingId, int color, Done done) = 0;
  // The particle burst where a collected run lands (first empty collect place).
  virtual void Landing(int color, int size) = 0;

  // The wand gathers its thirteen cards (king first) under the king: the
  // king lifted at its place, every other card flying one face-up step below
  // the previous one (0.2 s, held 1 s). The engine times the collection
  // itself (Delay), so this has no callback.
  virtual void WandGather(const std::vector<const CardInfo01*>& run) = 0;

  // A delayed call on the animation clock.
  virtual void Delay(double seconds, Done done) = 0;
};

// Completes every animation on the next tick and every delay once its time
// has passed on its own clock. Ticks come from the engine scheduler in a
// running game; tests drive it with RunAll.
class TickAnimator final : public ICardAnimator {
 public:
  void Deal(const std::vector<int>& ids, Done done) override;
  void UndoDeal(const std::vector<std::pair<int, int>>& cards, Done done) override;
  void Turn(const CardInfo01& card, bool open, Done done) override;
  void FlyRun(const CardInfo01& from, const CardInfo01& to, double seconds, Done done) override;
  void FlyFromCollect(const std::vector<int>& ids, const CardInfo01& target, double seconds, Done done) override;
  void HintFlight(const CardInfo01& from, const CardInfo01& to, double duration, double pause, Done done) override;
  void HideHints() override { ++_HiddenHints; }
  void Collect(int kind, int column, int kingId, int color, Done done) override;
  void Landing(int color, int size) override;
  void WandGather(const std::vector<const CardInfo01*>& run) override;
  void Delay(double seconds, Done done) override;

  // Advance the clock by `seconds` and run what has fallen due (callbacks
  // queued while running wait for the next tick).
  void Tick(double seconds);
  // Run everything queued, in due order, moving the clock as far as needed,
  // including work queued by the callbacks; stops after `limit` callbacks.
  // Answers how many ran.
  int RunAll(int limit = 100000);
  int Pending() const { return static_cast<int>(_Queue.size()); }
  double Now() const { return _Now; }
  // When on (the default in a running game), ticks are requested from the
  // engine scheduler each frame while work is pending.
  void SetSchedulerDriven(bool on) { _SchedulerDriven = on; }

  // What was asked for, for inspection (automation and tests).
  int _HiddenHints = 0;
  int _LastCollectKind = -1;
  int _Landings = 0;

 private:
  struct Item {
    double due;
    long order;
    Done done;
  };
  void Queue(double delay, Done done);
  void RequestTick();
  std::vector<Item> _Queue;
  double _Now = 0;
  long _Order = 0;
  bool _SchedulerDriven = true;
  bool _TickRequested = false;
};

// The animator in use.
struct CardAnimator {
  static ICardAnimator& Get();
  // Install the board's animator (null restores the tick animator).
  static void Set(ICardAnimator* animator);
  // The built-in tick animator (always exists).
  static TickAnimator& Tick();
};
