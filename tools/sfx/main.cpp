// spider_sfx: renders every clip of the game into the build's assets.
//
//   spider_sfx --out DIR [--table FILE]
//
// With a table (the game's "sound" table), each row's Name picks the recipe and
// its URL says where the clip goes, so the files always match what the game
// looks up. Without one, every clip is written under its default name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "Recipes.h"

namespace fs = std::filesystem;

namespace sfx {

bool WriteWav(const std::string& path, const Clip& clip) {
  const uint16_t channels = uint16_t(clip.right.empty() ? 1 : 2);
  const uint32_t frames = uint32_t(clip.Frames());
  const uint32_t dataBytes = frames * channels * 2;
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    bytes.push_back(char(v & 0xFF));
    bytes.push_back(char(v >> 8));
  };
  bytes += "RIFF";
  u32(36 + dataBytes);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(kRate);
  u32(kRate * channels * 2);
  u16(uint16_t(channels * 2));
  u16(16);
  bytes += "data";
  u32(dataBytes);
  size_t clipped = 0;
  auto sample = [&](double v) {
    double s = std::round(v * 32767.0);
    if (s > 32767 || s < -32768) ++clipped;
    u16(uint16_t(int16_t(std::clamp(s, -32768.0, 32767.0))));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    sample(clip.left[i]);
    if (channels == 2) sample(clip.right[i]);
  }
  if (clipped) std::cerr << "spider_sfx: warning: " << clipped << " samples clipped in " << path << "\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace sfx

namespace {

// The table format the game reads: line 1 captions, line 2 member names,
// then one tab-separated record per line; empty lines are skipped.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!cur.empty()) lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> cells;
  std::string cur;
  for (char c : line) {
    if (c == '\t') {
      cells.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  cells.push_back(cur);
  return cells;
}

std::string StringCell(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
  }
  if (out.size() > 2 && out.front() == '"' && out.back() == '"') out = out.substr(1, out.size() - 2);
  return out;
}

// name -> URL, in table order
std::vector<std::pair<std::string, std::string>> ReadTable(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines = SplitLines(text);
  std::vector<std::pair<std::string, std::string>> rows;
  if (lines.size() < 3) return rows;
  std::vector<std::string> names;
  for (auto& n : SplitTabs(lines[1]))
    if (!n.empty()) names.push_back(n);
  int nameCol = -1, urlCol = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "Name") nameCol = int(i);
    if (names[i] == "URL") urlCol = int(i);
  }
  if (nameCol < 0 || urlCol < 0) return rows;
  for (size_t l = 2; l < lines.size(); ++l) {
    auto cells = SplitTabs(lines[l]);
    if (size_t(std::max(nameCol, urlCol)) >= cells.size()) continue;
    rows.emplace_back(StringCell(cells[size_t(nameCol)]), StringCell(cells[size_t(urlCol)]));
  }
  return rows;
}

// A table is data, not a licence to write anywhere: only plain relative
// paths that stay inside the output folder are accepted.
bool SafeRelative(const std::string& url) {
  if (url.empty()) return false;
  fs::path p(url);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return url.find('\\') == std::string::npos && url.find(':') == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path outDir, table;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
      outDir = argv[++i];
    else if (!std::strcmp(argv[i], "--table") && i + 1 < argc)
      table = argv[++i];
    else {
      std::cerr << "usage: spider_sfx --out DIR [--table FILE]\n";
      return 2;
    }
  }
  if (outDir.empty()) {
    std::cerr << "usage: spider_sfx --out DIR [--table FILE]\n";
    return 2;
  }

  std::vector<std::pair<std::string, std::string>> jobs;
  if (!table.empty() && fs::exists(table)) jobs = ReadTable(table);
  if (jobs.empty())
    for (const auto& r : sfx::Recipes()) jobs.emplace_back(r.name, r.defaultFile);

  std::map<std::string, sfx::Clip> rendered;  // a clip named twice is made once
  int failures = 0;
  for (const auto& [name, url] : jobs) {
    const sfx::Recipe* recipe = nullptr;
    for (const auto& r : sfx::Recipes())
      if (name == r.name) recipe = &r;
    if (!recipe) {
      std::cerr << "spider_sfx: no recipe for clip \"" << name << "\"; skipped\n";
      continue;
    }
    if (!SafeRelative(url)) {
      std::cerr << "spider_sfx: refusing unsafe path \"" << url << "\" for \"" << name << "\"\n";
      ++failures;
      continue;
    }
    // The game accepts a clip path without its extension and then looks
    // for the .wav; any other format is not something we make.
    fs::path rel(url);
    if (!rel.has_extension()) rel += ".wav";
    if (rel.extension() != ".wav") {
      std::cerr << "spider_sfx: \"" << name << "\" points at " << url << ", but only .wav clips are made; skipped\n";
      continue;
    }
    auto it = rendered.find(name);
    if (it == rendered.end()) it = rendered.emplace(name, recipe->make()).first;
    fs::path dest = outDir / rel;
    std::error_code ec;
    fs::create_directories(dest.parent_path(), ec);
    if (!sfx::WriteWav(dest.string(), it->second)) {
      std::cerr << "spider_sfx: cannot write " << dest << "\n";
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
