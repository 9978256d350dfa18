#pragma once
// The automation command `state`: the whole engine state as one JSON reply.

#include <nlohmann/json.hpp>

namespace SpiderAutomation {
// Registers `state` (idempotent).
void Register();
// The reply of `state`.
nlohmann::json State();
}  // namespace SpiderAutomation
