#pragma once
// Reading a UI package's JSON as the tests see it: the file's bytes, and a
// child found by name, for tests that measure a layout without building it.
// Header only.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace gametest {

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first child of `parent` named `name`, or nullptr.
inline const nlohmann::json* ChildNamed(const nlohmann::json& parent, const std::string& name) {
  const auto children = parent.find("children");
  if (children == parent.end() || !children->is_array()) return nullptr;
  for (const nlohmann::json& c : *children)
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

}  // namespace gametest
