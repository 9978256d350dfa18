// `celebration`: which win celebration plays, and the means to choose the
// next one and to tap it from a script.
#include "engine/Automation.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "spider/window/celebrations/CelebrationWnd.h"
#include "spider_windows/AnimationCtrl.h"

namespace {
// Gathers the reply for each successful form of the command. Current passes over a celebration
// that is already closing, so after a tap kind can read 0 with an empty window name while
// layerCards still counts cards left in the shared layer. A next of -1 means the draw will be
// random.
engine::json Status() {
  AnimationCtrl& ctrl = AnimationCtrl::Inst();
  CelebrationWnd* open = ctrl.Current();
  gui::Component* layer = CelebrationWnd::Layer();
  return {{"kind", open ? open->Kind() : 0},
          {"window", open ? open->_WndName() : std::string()},
          {"frames", open ? open->Frames() : 0},
          {"next", ctrl.Forced()},
          {"layerCards", layer ? layer->NumChildren() : 0}};
}
}  // namespace

void RegisterCelebrationAutomation() {
  engine::Automation::Register("celebration", [](const std::vector<std::string>& args) -> engine::json {
    if (args.empty()) return Status();
    // The draw is only stored here; AnimationCtrl::Run uses it once and sets it back to -1. The
    // open form takes a kind and leaves it untouched.
    if (args[0] == "next" && args.size() == 2) {
      const long long draw = engine::Automation::ParseInt(args[1], "draw");
      if (draw < -1 || draw > 2) throw engine::AutomationError("celebration next: draw 0..2, or -1 for random");
      AnimationCtrl::Inst().ForceNext(static_cast<int>(draw));
      return Status();
    }
    if (args[0] == "open" && args.size() == 2) {
      const long long kind = engine::Automation::ParseInt(args[1], "kind");
      // Checked here because Open only logs a bad kind and returns null, which the script would
      // not see.
      if (kind < 1 || kind > 4) throw engine::AutomationError("celebration open: kind 1..4");
      if (!gui::Root::Initialized()) throw engine::AutomationError("celebration open: no screen yet");
      AnimationCtrl::Inst().Open(static_cast<int>(kind));
      return Status();
    }
    if (args[0] == "tap" && args.size() == 1) {
      // A celebration already closing does not count as open, so tapping it again raises the
      // error.
      CelebrationWnd* open = AnimationCtrl::Inst().Current();
      if (!open) throw engine::AutomationError("celebration tap: no celebration is open");
      open->Tap();
      return Status();
    }
    throw engine::AutomationError("usage: celebration [next DRAW | open KIND | tap]");
  });
}
