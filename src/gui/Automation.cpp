// Automation commands of the toolkit: taps, drags and clicks in root units
// go through the host's input path, so the game sees them as real touches.
#include <cmath>
#include <deque>

#include "engine/Automation.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/TextField.h"

namespace gui {

namespace {
using engine::AutomationError;
using engine::json;

// The length of one drag step in seconds. The "drag" command divides by it to get the number of
// steps and passes it to Host::Frame for each step, so both uses have to share one value for a
// drag to last as long as asked.
constexpr double kFrame = 1.0 / 60.0;

float Num(const std::string& s, const char* what) {
  return static_cast<float>(engine::Automation::ParseNumber(s, what));
}

// Callers work in root units; the conversion to screen pixels happens here, just before the host's
// input takes the touch. Every event carries the same leading 0, so a Began, its Moved steps and
// the Ended belong together.
void Inject(engine::TouchPhase ph, Vec2 rootPos) {
  const Vec2 px = Root::Get().RootToScreen(rootPos);
  engine::Input::InjectTouch({0, ph, px.x, px.y});
}

// Finds an object by a name path; the first name may be anywhere below the
// root (windows sit under the window root), the rest is a path below it.
Object* FindPath(const std::string& path) {
  Root& root = Root::Get();
  // An exact path from the root wins over an object of the same name deeper down.
  if (Object* o = root.GetChildByPath(path)) return o;
  // "shop/title" splits into "shop" and "title"; without a slash the whole path is the first name
  // and the rest stays empty. GetChildByPath also splits at '.', this search does not, so below
  // the root's own children "shop.title" is looked for as one name.
  const size_t cut = path.find('/');
  const std::string first = path.substr(0, cut);
  const std::string rest = cut == std::string::npos ? "" : path.substr(cut + 1);
  // Breadth first, so of several objects with the first name the one nearest the root is tried
  // first.
  std::deque<Component*> queue{&root};
  while (!queue.empty()) {
    Component* c = queue.front();
    queue.pop_front();
    for (const auto& ch : c->Children()) {
      if (ch->Name() == first) {
        if (rest.empty()) return ch.get();
        // A match whose remaining path leads nowhere does not end the search: its children are
        // queued below like any other's, and a later object of the same name may still fit.
        if (auto* cc = ch->AsComponent())
          if (Object* o = cc->GetChildByPath(rest)) return o;
      }
      if (auto* cc = ch->AsComponent()) queue.push_back(cc);
    }
  }
  return nullptr;
}

// One untouchable or disabled ancestor is enough to say no, because Component::HitTest gives up
// there before it asks any child.
bool EffectivelyTouchable(const Object* o) {
  for (; o; o = o->Parent())
    if (!o->Touchable() || !o->Enabled()) return false;
  return true;
}

// The object must not be null; both callers check first. The rectangle is in root units, so its
// numbers can be given back to "tap" and "drag".
json Describe(Object* o) {
  const Rect r = o->RootRect();
  json j = {{"found", true},
            {"x", r.x},
            {"y", r.y},
            {"width", r.width},
            {"height", r.height},
            {"visible", o->IsOnStageVisible()},
            {"touchable", EffectivelyTouchable(o) && o->IsOnStageVisible()},
            {"enabled", o->Enabled()}};
  // What the object shows, where it shows something a script may check.
  if (auto* t = o->AsTextField()) {
    j["text"] = t->Text();
    j["fontSize"] = t->ShownFontSize();
    j["lines"] = t->LineCount();
    j["textWidth"] = t->TextSize().x;
  }
  if (auto* b = o->AsButton()) {
    j["text"] = b->Title();
    j["selected"] = b->Selected();
  }
  if (auto* l = o->AsLoader()) j["url"] = l->URL();
  return j;
}

// No frame is run between the two events, so the press has no length in game time.
void Tap(Vec2 p) {
  Inject(engine::TouchPhase::Began, p);
  Inject(engine::TouchPhase::Ended, p);
}
}  // namespace

void RegisterAutomation() {
  using engine::Automation;
  Automation::Register("tap", [](const std::vector<std::string>& a) {
    if (a.size() != 2) throw AutomationError("usage: tap X Y (root units)");
    const Vec2 p{Num(a[0], "X"), Num(a[1], "Y")};
    Object* hit = Root::Get().ObjectAt(p);
    Tap(p);
    return json{{"hit", hit ? hit->Name() : ""}};
  });
  Automation::Register("drag", [](const std::vector<std::string>& a) {
    if (a.size() != 4 && a.size() != 5) throw AutomationError("usage: drag X1 Y1 X2 Y2 [SECONDS] (root units)");
    const Vec2 from{Num(a[0], "X1"), Num(a[1], "Y1")}, to{Num(a[2], "X2"), Num(a[3], "Y2")};
    const double seconds = a.size() == 5 ? engine::Automation::ParseNumber(a[4], "SECONDS") : 0;
    // With the upper limit of 60 seconds a drag runs at most 3600 frames before the command
    // answers.
    if (seconds < 0 || seconds > 60) throw AutomationError("SECONDS must be within 0..60");
    // At least 8 steps, so a short or untimed drag still moves gradually. One second gives 60
    // steps; 0.1 seconds would give 6 and is raised to 8, which then takes 8 frames.
    const int steps = std::max(8, static_cast<int>(std::lround(seconds / kFrame)));
    Inject(engine::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
      // Starts at 1/steps, as Began already covered the starting point, and ends at 1, so the last
      // move is at the target before the finger lifts. From 0 to 80 in 8 steps the moves are at
      // 10, 20 and so on up to 80.
      const float t = static_cast<float>(i) / steps;
      Inject(engine::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      // A timed drag lets the game run one frame per move, so anything measuring speed sees time
      // pass; an untimed one sends its moves without running a frame.
      if (seconds > 0) engine::Host::Frame(kFrame);
    }
    Inject(engine::TouchPhase::Ended, to);
    return json{{"steps", steps}};
  });
  Automation::Register("resize", [](const std::vector<std::string>& a) {
    int w = 0, h = 0;
    if (a.size() == 2) {
      w = static_cast<int>(engine::Automation::ParseInt(a[0], "W"));
      h = static_cast<int>(engine::Automation::ParseInt(a[1], "H"));
    } else if (a.size() == 1 && a[0].find('x') != std::string::npos) {
      // The one-word form: "1080x1920" is cut at index 4 into "1080" and "1920".
      const auto x = a[0].find('x');
      w = static_cast<int>(engine::Automation::ParseInt(a[0].substr(0, x), "W"));
      h = static_cast<int>(engine::Automation::ParseInt(a[0].substr(x + 1), "H"));
    } else {
      throw AutomationError("usage: resize W H (pixels)");
    }
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) throw AutomationError("size out of range");
    engine::HostSetup::ResizeWindow(w, h);
    Root& r = Root::Get();
    const bool landscape = engine::Screen::GetOrientation() == engine::Orientation::Landscape;
    // The answer is read back from the screen and the root after the resize, so it tells the size
    // and scale in effect and not just the numbers asked for.
    return json{{"width", engine::Screen::Width()},
                {"height", engine::Screen::Height()},
                {"orientation", landscape ? "landscape" : "portrait"},
                {"inset", engine::Screen::TopInset()},
                {"rootWidth", r.Width()},
                {"rootHeight", r.Height()},
                {"scale", r.ContentScale()}};
  });
  Automation::Register("screenshot", [](const std::vector<std::string>& a) {
    if (a.size() != 1) throw AutomationError("usage: screenshot FILE.png");
    // Draw the current state first: exactly what the player sees now.
    Root::Get().Render(engine::Host::Renderer());
    if (!engine::Host::SavePNG(a[0])) throw AutomationError("cannot write " + a[0]);
    return json{{"file", a[0]}};
  });
  Automation::Register("find", [](const std::vector<std::string>& a) {
    if (a.size() != 1) throw AutomationError("usage: find PATH (names from the root, '/' between)");
    Object* o = FindPath(a[0]);
    // A missing object is a normal answer here, so a script can poll for it; "click" treats the
    // same case as an error.
    if (!o) return json{{"found", false}};
    return Describe(o);
  });
  Automation::Register("click", [](const std::vector<std::string>& a) {
    if (a.size() != 1) throw AutomationError("usage: click PATH");
    Object* o = FindPath(a[0]);
    if (!o) throw AutomationError("no object at " + a[0]);
    // A tap at the place of a hidden object would land on whatever else is there, so it is
    // refused.
    if (!o->IsOnStageVisible()) throw AutomationError(a[0] + " is not visible");
    const Rect r = o->RootRect();
    const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    Object* hit = Root::Get().ObjectAt(c);
    Tap(c);
    json j = Describe(o);
    j["hit"] = hit ? hit->Name() : "";
    return j;
  });
}

}  // namespace gui
