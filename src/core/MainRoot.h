#pragma once

#include <memory>

namespace engine {
class GameObject;
}
class MgrCtrl;

// Owns the registry; attaches the frame-driven services to "main" first.
class MainRoot {
 public:
  MainRoot();
  ~MainRoot();

  void Init(engine::GameObject* owner);

  MgrCtrl* Ctrl() const { return _MgrCtrl.get(); }

 private:
  std::unique_ptr<MgrCtrl> _MgrCtrl;
};
