// spider-solve: reads one position as the saved game holds it ("SuperCard01"
// JSON) on stdin and prints one JSON line: the verdict, the winning line when
// there is one, the positions searched and the time. A line is printed only
// after the independent checker has replayed it on the engine's own store.
//
//   spider-solve [--suits 1|2|4] [--budget-ms N] [--seed N] < saved.json
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

// Returns 2 so a caller can report and leave in one statement. Unusable stdin ends here too, not
// just bad options, and stdout stays empty in each case.
int Usage(const char* why) {
  std::fprintf(stderr,
               "spider-solve: %s\nusage: spider-solve [--suits 1|2|4] [--budget-ms N] [--seed N] < saved.json\n", why);
  return 2;
}

// Takes the whole text or nothing: "12x" stops at the x and is refused, as is an empty string,
// where strtoll consumes no character. On refusal out is untouched.
bool ParseNumber(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long suits = 4, budget = 10000, seed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option takes a value, so this test comes before the name is looked at; a misspelt
    // option at the very end is reported as missing its value.
    if (i + 1 >= argc) return Usage(("missing value after " + a).c_str());
    const char* value = argv[++i];
    if (a == "--suits") {
      // The range alone would let 3 through.
      if (!ParseNumber(value, 1, 4, suits) || suits == 3) return Usage("--suits takes 1, 2 or 4");
    } else if (a == "--budget-ms") {
      if (!ParseNumber(value, 1, 3'600'000, budget)) return Usage("--budget-ms takes 1..3600000");
    } else if (a == "--seed") {
      if (!ParseNumber(value, 0, INT64_MAX, seed)) return Usage("--seed takes a number >= 0");
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const auto records = PlayerPrefsStep::Parse(text);
  if (!records) return Usage("stdin is not a saved game (SuperCard01 JSON of 104 cards)");
  Cards01::Ptr cards = PlayerPrefsStep::Build(*records);
  std::string why;
  // The solver searches this layout, while cards is kept for the checker to replay the line on.
  const auto layout = solver::LayoutOf(*cards, static_cast<int>(suits), &why);
  if (!layout) return Usage(("not a position the game can reach: " + why).c_str());

  solver::Options options;
  options.timeBudgetMs = static_cast<int>(budget);
  // With the node limit at its maximum, the time budget is what bounds the search.
  options.nodeBudget = UINT64_MAX;
  options.seed = static_cast<uint64_t>(seed);
  auto out = solver::Solve(*layout, options);
  if (out.verdict == solver::Verdict::Win) {
    const auto check = solver::CheckLine(*cards, solver::ColorsOf(static_cast<int>(suits)), out.moves);
    if (!check.won) {
      std::fprintf(stderr, "spider-solve: the checker refused the line at move %d (%s)\n", check.failedAt,
                   check.why.c_str());
      // A refused win is reported as Unknown with no moves, and the exit status is still 0.
      out.verdict = solver::Verdict::Unknown;
      out.moves.clear();
    }
  }
  nlohmann::ordered_json reply;
  reply["result"] = solver::VerdictName(out.verdict);
  // Starting from array() makes an empty line print as [] rather than null.
  nlohmann::ordered_json moves = nlohmann::ordered_json::array();
  for (const solver::Move& m : out.moves) {
    if (m.IsDeal())
      moves.push_back({{"deal", true}});
    else
      moves.push_back({{"from", m.from}, {"to", m.to}, {"count", m.count}});
  }
  reply["moves"] = std::move(moves);
  reply["nodes"] = out.nodes;
  // Adding a half before the cast rounds to the nearest millisecond: 12.6 becomes 13.1, then 13.
  reply["ms"] = static_cast<long long>(out.ms + 0.5);
  std::cout << reply.dump() << "\n";
  return 0;
}
