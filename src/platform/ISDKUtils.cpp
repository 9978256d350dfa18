/*
 * Turns the plug-in's text answers into state and a single start message for the game. OnMessage
 * routes an answer by its method name: the version only sets _VersionNum, while the inset text is
 * split, parsed and passed on to InitScreen. The inset answer and the timeout in SDKUtils both end
 * in InitScreen, and whichever comes first decides the inset.
 */
#include "platform/ISDKUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/SDKUtils.h"

ISDKUtils::ISDKUtils() : alive_(std::make_shared<bool>(true)) {}

ISDKUtils::~ISDKUtils() {
  // Another instance being destroyed must not unregister the bridge in use.
  if (SDKUtils::_inst == this) SDKUtils::_inst = nullptr;
}

std::optional<int> ISDKUtils::ParseDecimal(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Both tests are needed: "12px" parses as 12 but stops at the 'p', and a number too large for
  // int reports its failure in ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::string> ISDKUtils::SplitBar(const std::string& text) {
  // Starting with one field makes an empty text give one empty field.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == '|')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

// An unreadable answer gives 0, which stays distinct from the -1 of no answer yet.
void ISDKUtils::ResultOsVersion(const std::string& text) { _VersionNum = ParseDecimal(text).value_or(0); }

void ISDKUtils::GetFitHeight(const std::string& text) {
  const std::vector<std::string> fields = SplitBar(text);
  // A notch is never negative; such an answer would push the game off the
  // bottom of the screen, so it counts as none.
  const int inset = std::max(0, fields.size() > 2 ? ParseDecimal(fields[2]).value_or(0) : 0);
  engine::Log::Debug("高度适配:" + text);
  InitScreen(inset);
}

void ISDKUtils::InitScreen(int fit) {
  if (isInitScreen) return;
  isInitScreen = true;
  screenInset_ = fit;
  const std::string arg = std::to_string(engine::Screen::Width()) + "," + std::to_string(engine::Screen::Height()) +
                          "," + std::to_string(fit);
  engine::Scene::SendMessage("main", "GameMain", arg);
}

void ISDKUtils::OnMessage(const std::string& method, const std::string& arg) {
  if (method == "GetFitHeight")
    GetFitHeight(arg);
  else if (method == "ResultOsVersion")
    ResultOsVersion(arg);
}
