/*
 * Forwards app-open ad calls to a replaceable set of hooks and skips the hooks that are empty. The
 * enabled flag is kept apart from them, so it outlives Uninstall and is handed to the next set
 * installed.
 */
#include "platform/OpenAdService.h"

namespace {
OpenAdService::Hooks& Current() {
  static OpenAdService::Hooks hooks;
  return hooks;
}
bool g_enabled = false;
}  // namespace

void OpenAdService::Install(Hooks hooks) {
  Current() = std::move(hooks);
  if (Current().enable) Current().enable(g_enabled);
}

void OpenAdService::Uninstall() { Current() = Hooks{}; }

void OpenAdService::Show() {
  if (Current().show) Current().show();
}

void OpenAdService::Reload() {
  if (Current().reload) Current().reload();
}

bool OpenAdService::IsAvailable() { return Current().available && Current().available(); }

void OpenAdService::SetEnabled(bool enabled) {
  g_enabled = enabled;
  if (Current().enable) Current().enable(enabled);
}

bool OpenAdService::Enabled() { return g_enabled; }
