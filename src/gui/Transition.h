#pragma once
// A transition is a named keyframe animation over a component and its
// children. Each item animates one property of one target between two
// values, starting at a time after the play began, with an ease.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/Tween.h"
#include "gui/Types.h"

namespace gui {

class Component;
class Object;

enum class TransitionProp { Position, Scale, Rotation, Alpha, Visible, Color, Size };

struct TransitionItem {
  std::string target;  // child name path; empty = the component itself
  TransitionProp prop = TransitionProp::Position;
  double time = 0;           // start, seconds after the play began
  double duration = 0;       // 0 = set at once (Visible always sets at once)
  std::optional<Vec2> from;  // x/y pairs; Rotation/Alpha use .x; unset = the value at start
  Vec2 to;
  std::optional<Color> fromColor;
  Color toColor;
  bool visible = true;    // for Visible
  bool relative = false;  // Position/Size: from and to are offsets to the value at play start
  Ease ease = Ease::QuadOut;
};

class Transition {
 public:
  Transition(Component* owner, std::string name);
  ~Transition();

  const std::string& Name() const { return name_; }
  Component* Owner() const { return owner_; }
  void AddItem(TransitionItem item);
  const std::vector<TransitionItem>& Items() const { return items_; }
  // Length of one play: the latest item end.
  double Duration() const;

  // Plays `times` times (-1 for ever) after `delay` seconds, then calls
  // onComplete. Playing again while playing restarts it (the earlier
  // completion callback is dropped).
  void Play(std::function<void()> onComplete = {}, int times = 1, double delay = 0);
  // Stops; with setToEnd every item jumps to its final value; with
  // callComplete the completion callback runs.
  void Stop(bool setToEnd = true, bool callComplete = false);
  bool IsPlaying() const { return playing_; }
  // Whether the package asked for it to play as soon as it is built.
  bool AutoPlay() const { return autoPlay_; }
  void SetAutoPlay(bool a, int times = 1) {
    autoPlay_ = a;
    autoPlayTimes_ = times;
  }
  int AutoPlayTimes() const { return autoPlayTimes_; }

 private:
  void StartRound(double delay);
  void Capture();
  Object* TargetOf(const TransitionItem& it) const;
  void OnRoundDone();
  void ApplyAt(const TransitionItem& it, Object* o, float progress);

  Component* owner_;
  std::string name_;
  std::vector<TransitionItem> items_;
  bool playing_ = false;
  bool autoPlay_ = false;
  int autoPlayTimes_ = 1;
  int timesLeft_ = 0;
  int initialTimes_ = 0;
  bool captured_ = false;
  int generation_ = 0;
  std::function<void()> onComplete_;
  TweenRef driver_;
  struct StartValues {
    Vec2 v;
    Color c;
    bool set = false;
  };
  std::vector<StartValues> starts_;
};

}  // namespace gui
