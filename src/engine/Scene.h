#pragma once
// Scene objects by name carrying behaviours. Awake runs when a behaviour is
// added, Start before its first Update, Update once a frame in the order the
// objects were created and their behaviours added.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class Behaviour {
 public:
  virtual ~Behaviour();
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // An engine message addressed to the owner by name ("GameMain" to "main").
  virtual void OnMessage(const std::string& /*method*/, const std::string& /*arg*/) {}

  GameObject* Owner() const { return owner_; }
  bool Started() const { return started_; }

 private:
  friend class GameObject;
  friend struct Scene;
  GameObject* owner_ = nullptr;
  bool started_ = false;
};

class GameObject {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  template <class T>
  T* GetAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }

  std::size_t ComponentCount() const { return behaviours_.size(); }
  // Calls OnMessage on every behaviour; answers how many received it.
  int Deliver(const std::string& method, const std::string& arg);

 private:
  friend struct Scene;
  void Attach(std::unique_ptr<Behaviour> behaviour);

  std::string name_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

struct Scene {
  static GameObject* Create(std::string name);
  // The first object created with that name, or nullptr.
  static GameObject* Find(std::string_view name);
  // Answers false (and logs a warning) when no object has that name.
  static bool SendMessage(std::string_view object, std::string_view method, std::string arg);

  // Host frame steps.
  static void Update();
  static void BroadcastFocus(bool focused);
  static void BroadcastPause(bool paused);
  static void BroadcastQuit();
  // Destroys every object (shutdown and tests).
  static void Clear();
};

}  // namespace engine
