/*
 * Owns the scene's objects and drives the life cycle of their behaviours. Update and the
 * broadcasts share one walk, by object creation and then by order of attachment, while SendMessage
 * looks up a single object by name. Start waits for the Update walk, so a message or broadcast can
 * reach a behaviour that is awake but not yet started.
 */
#include "engine/Scene.h"

#include "engine/Log.h"

namespace engine {
namespace {
std::vector<std::unique_ptr<GameObject>>& Objects() {
  static std::vector<std::unique_ptr<GameObject>> objects;
  return objects;
}

// Walks objects and behaviours by index so that objects and behaviours added
// during the walk are reached too (they are appended).
template <class Fn>
void ForEachBehaviour(Fn fn) {
  auto& objects = Objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Stays valid when the list grows during the walk, since only the owning pointers move, not
    // the objects.
    GameObject* go = objects[i].get();
    for (std::size_t j = 0; j < go->ComponentCount(); ++j) fn(*go, j);
  }
}
}  // namespace

Behaviour::~Behaviour() = default;

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  // Owner and list entry are in place before Awake, so Awake can use Owner and GetComponent or
  // attach further behaviours.
  raw->owner_ = this;
  behaviours_.push_back(std::move(behaviour));
  raw->Awake();
}

int GameObject::Deliver(const std::string& method, const std::string& arg) {
  int n = 0;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    behaviours_[i]->OnMessage(method, arg);
    ++n;
  }
  return n;
}

GameObject* Scene::Create(std::string name) {
  Objects().push_back(std::make_unique<GameObject>(std::move(name)));
  return Objects().back().get();
}

GameObject* Scene::Find(std::string_view name) {
  for (auto& go : Objects())
    if (go->Name() == name) return go.get();
  return nullptr;
}

bool Scene::SendMessage(std::string_view object, std::string_view method, std::string arg) {
  GameObject* go = Find(object);
  if (!go) {
    Log::Warning("SendMessage: no object named " + std::string(object));
    return false;
  }
  go->Deliver(std::string(method), arg);
  return true;
}

void Scene::Update() {
  ForEachBehaviour([](GameObject& go, std::size_t j) {
    Behaviour* b = go.behaviours_[j].get();
    if (!b->started_) {
      // Set before the call, so Started already answers true inside Start.
      b->started_ = true;
      b->Start();
    }
    b->Update();
  });
}

void Scene::BroadcastFocus(bool focused) {
  ForEachBehaviour([focused](GameObject& go, std::size_t j) { go.behaviours_[j]->OnApplicationFocus(focused); });
}

void Scene::BroadcastPause(bool paused) {
  ForEachBehaviour([paused](GameObject& go, std::size_t j) { go.behaviours_[j]->OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
  ForEachBehaviour([](GameObject& go, std::size_t j) { go.behaviours_[j]->OnApplicationQuit(); });
}

void Scene::Clear() {
  // Behaviours may look objects up while being destroyed; take them out first.
  auto objects = std::move(Objects());
  Objects().clear();
  // Newest objects go first, so an object is destroyed before those created earlier.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) it->reset();
}

}  // namespace engine
