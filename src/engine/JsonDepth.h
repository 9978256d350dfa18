#pragma once
// Nesting limits for JSON from outside the program. Parsing itself does not
// recurse, but copying, printing and walking a parsed tree do: a hostile text
// of a few thousand brackets would overflow the stack there. Readers check
// the text before parsing, or cut the parsed tree, at a depth far above what
// their real data needs.
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Whether no bracket in `text` (outside strings) opens deeper than `limit`.
bool JsonNestingWithin(std::string_view text, int limit);

// Replaces every array or object that lies deeper than `limit` with null,
// without recursing; answers whether anything was cut. Works on any
// nlohmann::basic_json.
template <class Json>
bool CutJsonDeeperThan(Json& root, int limit) {
  bool cut = false;
  std::vector<std::pair<Json*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (!node->is_structured()) continue;
    if (depth > limit) {
      // Destroying the deep subtree is itself non-recursive in the library.
      *node = nullptr;
      cut = true;
      continue;
    }
    for (auto& child : *node) stack.emplace_back(&child, depth + 1);
  }
  return cut;
}

}  // namespace engine
