/*
 * Finds a winning continuation for the position on the table and shows its first move. A packed
 * key identifies the position: the deal's certificate is tried first, and otherwise a search goes
 * to SolverWorker, whose completion checks the line before storing it. Changed and OnUpdate do
 * this quietly in the background, while Show and Wait post urgent searches for a player or command
 * that is waiting. The state in gLine belongs to the main thread; the worker gets only copies and
 * shared pointers.
 */
#include "spider/rules/WinningLine.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Log.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/SolverWorker.h"
#include "spider/rules/SpiderBus.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

using Key = std::vector<uint8_t>;

struct Line {
  bool dirty = false;
  Key key;  // the position `answer` is for
  WinningLine::Answer answer;
  // Number of the newest search; a completion carrying another number drops its result.
  unsigned generation = 0;
  std::shared_ptr<std::atomic<bool>> cancel;
  // Every position along the certificate of the deal in play.
  std::string chainOf;
  // Entry i is the position before certificate move i, so a full replay of 3 moves gives 4
  // entries.
  std::vector<Key> chain;
};
Line gLine;

int Suits() { return solver::SuitsOf(CardCore01::_ColorType); }

std::optional<solver::Layout> CurrentLayout() {
  if (!CardCore01::_Cards || !CardCore01::_Start) return std::nullopt;
  return solver::LayoutOf(*CardCore01::_Cards, Suits());
}

// Returns false when the layout cannot be turned into a position; the key must not be used then.
bool KeyOf(const solver::Layout& layout, Key& key) {
  solver::Fixed fixed;
  const auto p = solver::Position::From(layout, fixed);
  if (!p) return false;
  p->Pack(key);
  return true;
}

void BuildChain() {
  const auto& cert = DealCertifier::_Current;
  const std::string id = cert ? cert->ToJson() : std::string();
  // The certificate's text serves as the cache tag, so the replay runs only after the certificate
  // changes. Having no certificate gives an empty tag, which matches a fresh Line.
  if (id == gLine.chainOf) return;
  gLine.chainOf = id;
  gLine.chain.clear();
  if (!cert || cert->suits != Suits()) return;
  solver::Fixed fixed;
  auto p = solver::Position::From(solver::Layout::FromStockOrder({cert->deal.begin(), cert->deal.end()}, cert->suits),
                                  fixed);
  if (!p) return;
  Key key;
  p->Pack(key);
  gLine.chain.push_back(key);
  for (const solver::Move& m : cert->moves) {
    // Replay ends at the first illegal move, since Apply needs a legal one.
    if (!p->Legal(m)) break;
    p->Apply(m, fixed);
    p->Pack(key);
    gLine.chain.push_back(key);
  }
}

// The rest of the certificate when the position lies on it.
bool FromChain(const Key& key, WinningLine::Answer& out) {
  BuildChain();
  // The last position is left out because no moves remain from it, and Show needs a first move.
  // With 3 moves, a match at i = 1 returns moves 1 and 2.
  for (size_t i = 0; i + 1 < gLine.chain.size(); ++i) {
    if (gLine.chain[i] != key) continue;
    out.state = WinningLine::State::Win;
    out.moves.assign(DealCertifier::_Current->moves.begin() + static_cast<std::ptrdiff_t>(i),
                     DealCertifier::_Current->moves.end());
    out.fromCertificate = true;
    return true;
  }
  return false;
}

// Replaces the current search. Key and answer are set before the work is queued, so For reports
// Searching for this position straight away.
void Post(const solver::Layout& layout, const Key& key, bool urgent) {
  const unsigned generation = ++gLine.generation;
  if (gLine.cancel) gLine.cancel->store(true);
  // Each search gets a fresh flag; clearing the old one instead would let the cancelled search
  // carry on.
  gLine.cancel = std::make_shared<std::atomic<bool>>(false);
  gLine.key = key;
  gLine.answer = WinningLine::Answer{WinningLine::State::Searching, {}, false};
  // The line is checked against the store as it was when the search began.
  auto snapshot = std::shared_ptr<Cards01>(CardCore01::_Cards->DeepCopy().release(), Cards01::Recycler{});
  // The worker fills this and the completion reads it later on the main thread; shared ownership
  // keeps it alive between the two.
  auto found = std::make_shared<solver::Outcome>();
  const COLOR_TYPE colors = CardCore01::_ColorType;
  SolverWorker::Post(
      [layout, cancel = gLine.cancel, found](const std::atomic<bool>&) {
        solver::Options options;
        options.memoryBudget = SolverWorker::kMemoryBudget;
        options.timeBudgetMs = WinningLine::kBudgetMs;
        // The raw pointer stays valid because the lambda's captured shared pointer owns the flag
        // for the whole search.
        options.cancel = cancel.get();
        *found = solver::Solve(layout, options);
      },
      [generation, snapshot, found, colors] {
        // A later Post has raised the number, so this result belongs to a search that was
        // replaced.
        if (generation != gLine.generation) return;
        WinningLine::Answer a;
        // NotFound is the starting point, so it also covers a line the checker refuses. Only the
        // solver's None verdict becomes Lost.
        a.state = WinningLine::State::NotFound;
        if (found->verdict == solver::Verdict::Win) {
          const auto check = solver::CheckLine(*snapshot, colors, found->moves);
          if (check.won) {
            a.state = WinningLine::State::Win;
            a.moves = found->moves;
          } else {
            engine::Log::Error("WinningLine: the checker refused a solver's line: " + check.why);
          }
        } else if (found->verdict == solver::Verdict::None) {
          a.state = WinningLine::State::Lost;
        }
        gLine.answer = std::move(a);
      },
      urgent);
}

}  // namespace

void WinningLine::Changed() { gLine.dirty = true; }

void WinningLine::OnUpdate() {
  // The flag stays set while the game is busy or has no layout, so the check is repeated on a
  // later frame.
  if (!gLine.dirty || CardCore01::Busy()) return;
  const auto layout = CurrentLayout();
  if (!layout) return;
  gLine.dirty = false;
  Key key;
  // A message may arrive without changing the position, and an unchanged key keeps the current
  // search or answer.
  if (!KeyOf(*layout, key) || key == gLine.key) return;
  Answer known;
  if (FromChain(key, known)) {
    gLine.key = key;
    gLine.answer = std::move(known);
    return;
  }
  Post(*layout, key, false);
}

// Never starts a search. The stored answer is returned only when its key equals the table's;
// otherwise the certificate is tried, and failing that a default Answer comes back.
WinningLine::Answer WinningLine::For() {
  const auto layout = CurrentLayout();
  Key key;
  if (!layout || !KeyOf(*layout, key)) return {};
  if (key == gLine.key) return gLine.answer;
  Answer known;
  if (FromChain(key, known)) return known;
  return {};
}

WinningLine::Answer WinningLine::Wait(double seconds) {
  Answer a = For();
  // A search still waiting or running in the background is posted again as urgent, so it moves
  // ahead of other background work.
  if (a.state == State::Unknown || (a.state == State::Searching && !SolverWorker::Idle())) {
    const auto layout = CurrentLayout();
    Key key;
    if (!layout || !KeyOf(*layout, key)) return a;
    Post(*layout, key, true);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    // This loop holds up the main thread, so it must poll itself or the completion would never
    // run.
    SolverWorker::Poll();
    a = For();
    // On timeout the answer is returned still marked Searching.
    if (a.state != State::Searching || std::chrono::steady_clock::now() >= until) return a;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void WinningLine::Show() {
  if (!CardCore01::_Cards || !CardCore01::_Start || CardCore01::Busy()) return;
  Answer a = For();
  // OnUpdate may not have seen this position yet, so the search starts here as urgent and the
  // player is told it is under way.
  if (a.state == State::Unknown) {
    if (const auto layout = CurrentLayout()) {
      Key key;
      if (KeyOf(*layout, key)) Post(*layout, key, true);
    }
    a.state = State::Searching;
  }
  switch (a.state) {
    case State::Win: {
      PromptTool::Break();
      SpiderBus::Sound("提示");
      const solver::Move m = a.moves.front();
      if (m.IsDeal()) {
        PromptTool::_TipsEffect = true;  // the next touch turns the glow off
        SpiderBus::Text(kTextDeal);
        SpiderBus::Tishi(1, 0, 0, 1);
        return;
      }
      Cards01::List& from = CardCore01::Get(CardArea::DeskTop, m.from);
      Cards01::List& to = CardCore01::Get(CardArea::DeskTop, m.to);
      if (from.size() < m.count) return;
      // The run's first card lies count places from the end: with 7 cards and a count of 3 it is
      // index 4.
      CardInfo01* card = from[from.size() - m.count];
      // An empty column has no last card, so its placeholder card serves as the target.
      CardInfo01* target = to.empty() ? CardCore01::_EmptyCard(CardArea::DeskTop, m.to) : to.back();
      SpiderBus::Text(kTextMove);
      CardAnimator::Get().HintFlight(*card, *target, 1.0, 0.4, [] {});
      return;
    }
    case State::Lost: SpiderBus::Text(kTextLost); return;
    case State::NotFound: SpiderBus::Text(kTextNotFound); return;
    case State::Searching:
    case State::Unknown:
    default: SpiderBus::Text(kTextSearching); return;
  }
}

// These words are the results of the solve command. Lost reads "none" and NotFound reads
// "unknown", while the state called Unknown reads "pending".
const char* WinningLine::StateName(State state) {
  switch (state) {
    case State::Win: return "win";
    case State::Lost: return "none";
    case State::NotFound: return "unknown";
    case State::Searching: return "searching";
    case State::Unknown:
    default: return "pending";
  }
}

void WinningLine::Reset() {
  // The search is told to stop before the new Line drops this side's pointer to its flag.
  if (gLine.cancel) gLine.cancel->store(true);
  gLine = Line{};
}
