#pragma once
// Loads the shared UI packages when the second list of managers is created,
// registers the turning card's class and seeds the shared random generator.
#include <functional>
#include <memory>

#include "core/IMgr.h"

namespace gui {
class Component;
}

class UIPkgMgr final : public IMgr {
 public:
  void InitMgr() override;

  // Maker of the turning card ("TurnCard" of the package "Card"), set by
  // the card animations before the registry's second list is built.
  static std::function<std::shared_ptr<gui::Component>()> TurnCardFactory;
};
