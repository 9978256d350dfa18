#include "core/UIPkgMgr.h"

#include <chrono>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gui/Package.h"

std::function<std::shared_ptr<gui::Component>()> UIPkgMgr::TurnCardFactory;

void UIPkgMgr::InitMgr() {
  for (const char* pkg : {"UI/UtilsPkg", "UI/Card"})
    if (!gui::Package::Add(pkg)) engine::Log::Warning(std::string("shared package missing: ") + pkg);
  if (TurnCardFactory) gui::Package::RegisterClass(gui::Package::ItemURL("Card", "TurnCard"), TurnCardFactory);
  // Shuffles differ between runs, except when a run asked for a seed
  // (tests and scripted runs replay the same deals).
  if (!engine::AppOptions().seed) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    engine::Random::Seed(static_cast<std::uint64_t>(ticks));
  }
}
