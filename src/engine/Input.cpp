#include "engine/Input.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {
namespace {
struct State {
  std::map<int, std::shared_ptr<std::function<void(const Touch&)>>> touch;
  std::map<int, std::shared_ptr<std::function<void(const KeyEvent&)>>> key;
  std::set<int> down;
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}

// The subscribers there were when the event came, from a copy on one stack
// per kind of event (nested dispatches included), so an event allocates
// nothing once the stack has grown.
template <class Map, class Ev>
void Dispatch(Map& map, const Ev& ev) {
  static std::vector<typename Map::mapped_type> fns;
  static std::vector<int> ids;
  const size_t base = fns.size();
  for (auto& [id, fn] : map) {
    ids.push_back(id);
    fns.push_back(fn);
  }
  const size_t end = fns.size();
  for (size_t i = base; i < end; ++i)
    if (map.count(ids[i])) {
      const auto fn = fns[i];  // the stack may grow while it runs
      (*fn)(ev);
    }
  fns.resize(base);
  ids.resize(base);
}
}  // namespace

int Input::SubscribeTouch(std::function<void(const Touch&)> fn) {
  const int id = S().nextId++;
  S().touch[id] = std::make_shared<std::function<void(const Touch&)>>(std::move(fn));
  return id;
}

int Input::SubscribeKey(std::function<void(const KeyEvent&)> fn) {
  const int id = S().nextId++;
  S().key[id] = std::make_shared<std::function<void(const KeyEvent&)>>(std::move(fn));
  return id;
}

void Input::Unsubscribe(int id) {
  S().touch.erase(id);
  S().key.erase(id);
}

void Input::InjectTouch(const Touch& touch) {
  if (touch.phase == TouchPhase::Began) S().down.insert(touch.finger);
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) S().down.erase(touch.finger);
  Dispatch(S().touch, touch);
}

void Input::InjectKey(const KeyEvent& key) { Dispatch(S().key, key); }

int Input::FingersDown() { return static_cast<int>(S().down.size()); }

void Input::Reset() {
  S().touch.clear();
  S().key.clear();
  S().down.clear();
}

}  // namespace engine
