/*
 * Keeps one solver-won deal per suit count in gSlots, with a copy under that count's preferences
 * key. Search posts a job that draws deals from a seed until the solver wins one; Finished, its
 * completion, replays the line through Holds before the slot is filled. Start loads the stored
 * deals and schedules searches for the missing ones. Take empties a slot and at once asks for a
 * refill, and DealFor falls back to an uncertified draw when Take comes back empty. The jobs write
 * only to their own Found; slots and preferences are changed outside them.
 */
#include "spider/rules/DealCertifier.h"

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/RandomCard.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SolverWorker.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

// The two flags are separate so that an urgent search can be posted while a background one for the
// same suit count is still queued.
struct Slot {
  std::optional<DealCertificate> ready;
  bool background = false;  // a background search is queued or running
  bool urgent = false;      // an urgent one is
};
std::array<Slot, 3> gSlots;
int gDeferred = 0;  // the delayed start of the background searches, if pending

// Maps 1, 2 and 4 suits to slots 0, 1 and 2; other values land in slot 0, in step with ReadyKey,
// which gives them the key for 1.
int IndexOf(int suits) { return suits == 4 ? 2 : suits == 2 ? 1 : 0; }

// What a search found, handed from the worker to its completion.
struct Found {
  std::optional<DealCertificate> certificate;
  bool cancelled = false;
};

// Declared ahead because Finished and Search call each other. The default seed may stand only
// here, not again at the definition.
void Search(int suits, bool urgent, std::optional<uint64_t> seed = std::nullopt);

// Drops its own flag first; otherwise the Search at the end would take the finished job for one
// still under way and return.
void Finished(int suits, bool urgent, const Found& found) {
  Slot& slot = gSlots[static_cast<size_t>(IndexOf(suits))];
  (urgent ? slot.urgent : slot.background) = false;
  if (found.certificate) {
    if (found.certificate->Holds()) {
      ++DealCertifier::_Certified;
      // A background and an urgent search can both succeed. The first to finish fills the slot;
      // the second is counted but dropped.
      if (!slot.ready) {
        slot.ready = found.certificate;
        PlayerPrefsMgr::SetString(DealCertifier::ReadyKey(suits), slot.ready->ToJson());
      }
      return;
    }
    ++DealCertifier::_Refused;
    engine::Log::Error("DealCertifier: the checker refused a solver's line; the deal is drawn again");
  }
  // Cancelled for an urgent search, or no draw certified: draw again.
  if (!slot.ready) Search(suits, false);
}

// Posts at most one background and one urgent job per suit count. The early return comes before a
// seed is drawn, so a call that posts nothing leaves the game's generator untouched.
void Search(int suits, bool urgent, std::optional<uint64_t> seedTaken) {
  Slot& slot = gSlots[static_cast<size_t>(IndexOf(suits))];
  if (slot.ready || (urgent ? slot.urgent : slot.background)) return;
  (urgent ? slot.urgent : slot.background) = true;
  // The seed comes from the game's generator on the main thread; from there
  // the worker's draws and searches are its own, so one seed certifies the
  // same deal every time.
  const uint64_t seed = seedTaken ? *seedTaken : engine::Random::Next64();
  // Shared by both callbacks, which run after this function has returned: the job writes it and
  // the completion reads it.
  auto found = std::make_shared<Found>();
  SolverWorker::Post(
      [suits, seed, found](const std::atomic<bool>& cancel) {
        // Each draw has its own generator, so a job seeded 1000 tries seeds 1000 to 1007 and any
        // of them can be repeated alone.
        for (uint64_t draw = 0; draw < DealCertifier::kDrawsPerJob; ++draw) {
          std::mt19937_64 rng(seed + draw);
          // The plan asks for a range without its upper end, while the standard distribution
          // includes it, hence hi - 1: (0, 104) gives 0 to 103.
          const auto order = RandomCard::LivePlan(
              [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); });
          solver::Options options;
          options.memoryBudget = SolverWorker::kMemoryBudget;
          options.timeBudgetMs = DealCertifier::kDrawBudgetMs;
          options.seed = seed + draw;
          options.cancel = &cancel;
          const auto out = solver::Solve(solver::Layout::FromStockOrder({order.begin(), order.end()}, suits), options);
          // Gives up the remaining draws too, which frees the worker; Finished then queues a
          // background search if the slot is still empty.
          if (out.cancelled) {
            found->cancelled = true;
            return;
          }
          if (out.verdict == solver::Verdict::Win) {
            found->certificate = DealCertificate{suits, order, out.moves};
            return;
          }
        }
      },
      [suits, urgent, found] { Finished(suits, urgent, *found); }, urgent);
}

}  // namespace

std::string DealCertificate::ToJson() const {
  nlohmann::ordered_json root;
  root["suits"] = suits;
  root["deal"] = deal;
  nlohmann::ordered_json line = nlohmann::ordered_json::array();
  for (const solver::Move& m : moves) {
    if (m.IsDeal())
      line.push_back({{"deal", true}});
    else
      line.push_back({{"from", m.from}, {"to", m.to}, {"count", m.count}});
  }
  root["moves"] = std::move(line);
  return root.dump();
}

// Checks form only: whether the line wins is left to Holds. Parsing without exceptions turns
// malformed text into a discarded value, so bad input ends in nullopt.
std::optional<DealCertificate> DealCertificate::FromJson(const std::string& text) {
  if (text.empty() || text.size() > 64 * 1024) return std::nullopt;
  const auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  DealCertificate c;
  const auto suits = root.find("suits");
  const auto deal = root.find("deal");
  const auto moves = root.find("moves");
  if (suits == root.end() || !suits->is_number_integer() || deal == root.end() || !deal->is_array() ||
      deal->size() != 104 || moves == root.end() || !moves->is_array() || moves->size() > 4000)
    return std::nullopt;
  c.suits = suits->get<int>();
  if (c.suits != 1 && c.suits != 2 && c.suits != 4) return std::nullopt;
  // 104 ids, each within 0..103 and none seen twice, can only be a full permutation, so no card is
  // missing.
  std::array<bool, 104> seen{};
  for (size_t i = 0; i < 104; ++i) {
    const auto& id = (*deal)[i];
    if (!id.is_number_integer()) return std::nullopt;
    const int v = id.get<int>();
    if (v < 0 || v >= 104 || seen[static_cast<size_t>(v)]) return std::nullopt;
    seen[static_cast<size_t>(v)] = true;
    c.deal[i] = v;
  }
  for (const auto& m : *moves) {
    if (!m.is_object()) return std::nullopt;
    // The key alone marks a stock deal; its value is not looked at, nor are from, to and count.
    if (m.contains("deal")) {
      c.moves.push_back(solver::Move::Deal());
      continue;
    }
    const auto from = m.find("from"), to = m.find("to"), count = m.find("count");
    if (from == m.end() || to == m.end() || count == m.end() || !from->is_number_integer() ||
        !to->is_number_integer() || !count->is_number_integer())
      return std::nullopt;
    const int f = from->get<int>(), t = to->get<int>(), k = count->get<int>();
    if (f < 0 || f > 9 || t < 0 || t > 9 || k < 1 || k > 13) return std::nullopt;
    c.moves.push_back(solver::Move::Run(f, t, k));
  }
  return c;
}

// Builds a store of its own with all 104 cards in the stock, in deal order, so the board in play
// is not touched.
bool DealCertificate::Holds() const {
  Cards01::Ptr store = Cards01::New();
  for (int id : deal) {
    CardInfo01* card = CardInfo01::Get();
    card->SetID(id);
    card->SetType(CARD_TYPE::DEAL);
    store->Add(CardArea::Deal * 100, card);
  }
  return solver::CheckLine(*store, solver::ColorsOf(suits), moves).won;
}

std::string DealCertifier::ReadyKey(int suits) {
  return "_ReadyDeal" + std::to_string(suits == 4 ? 4 : suits == 2 ? 2 : 1);
}

void DealCertifier::Start() {
  for (int suits : {1, 2, 4}) {
    Slot& slot = gSlots[static_cast<size_t>(IndexOf(suits))];
    if (slot.ready) continue;
    const std::string text = PlayerPrefsMgr::GetString(ReadyKey(suits));
    if (text.empty()) continue;
    auto certificate = DealCertificate::FromJson(text);
    // The suit count must also match the key, or a deal for another count would be served from
    // this slot.
    if (certificate && certificate->suits == suits && certificate->Holds()) {
      slot.ready = std::move(certificate);
    } else {
      engine::Log::Warning("DealCertifier: a stored ready deal does not hold and is drawn again");
      // An empty text means no deal, so the next start skips it without another warning.
      PlayerPrefsMgr::SetString(ReadyKey(suits), "");
    }
  }
  // The searches wait until the board is up: on a fresh install they would
  // otherwise spend a third of the start's CPU on a phone that is busy
  // loading. A deal asked for before then is searched at once (Take).
  // Their seeds are taken now all the same, so the game's generator runs
  // the same course for a given --seed whenever the searches start.
  // The suit count the player deals with first, then the challenge's one suit.
  const int chosen = solver::SuitsOf(SettingInfo::_CardColor());
  // Suit counts with their seeds in search order: with 4 chosen and nothing ready, 4, 1, 2.
  std::vector<std::pair<int, uint64_t>> order;
  auto plan = [&order](int suits) {
    if (!gSlots[static_cast<size_t>(IndexOf(suits))].ready) order.emplace_back(suits, engine::Random::Next64());
  };
  plan(chosen);
  for (int suits : {1, 2, 4})
    if (suits != chosen) plan(suits);
  // A repeated Start replaces the pending one, so a single timer is outstanding.
  if (gDeferred) engine::Scheduler::Cancel(gDeferred);
  gDeferred = engine::Scheduler::After(kStartDelaySeconds, [order] {
    gDeferred = 0;
    // Search looks at the slot again, so a seed goes unused if a deal arrived or a background
    // search began during the delay.
    for (const auto& [suits, seed] : order) Search(suits, false, seed);
  });
}

void DealCertifier::Prepare(int suits) { Search(suits, false); }

bool DealCertifier::Ready(int suits) { return gSlots[static_cast<size_t>(IndexOf(suits))].ready.has_value(); }

// The wait relies on Poll, because the slot is filled by Finished and sleeping alone would just
// run out the time. A timeout does not call the search off; a later result still fills the slot
// for the next caller.
std::optional<DealCertificate> DealCertifier::Take(int suits, double waitMs) {
  Slot& slot = gSlots[static_cast<size_t>(IndexOf(suits))];
  if (!slot.ready) {
    Search(suits, true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(waitMs);
    while (!slot.ready && std::chrono::steady_clock::now() < until) {
      SolverWorker::Poll();
      if (!slot.ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!slot.ready) return std::nullopt;
  }
  std::optional<DealCertificate> taken = std::move(slot.ready);
  // A moved-from optional still holds a value, so without this the slot would look ready and the
  // refill below would return at once.
  slot.ready.reset();
  // The stored copy goes too, or the next start would load a deal that has already been handed
  // out.
  PlayerPrefsMgr::SetString(ReadyKey(suits), "");
  Search(suits, false);
  return taken;
}

std::array<int, 104> DealCertifier::DealFor(int suits, double waitMs) {
  // Assigned even when empty, so the previous game's certificate does not stay on for this one.
  _Current = Take(suits, waitMs);
  if (_Current) return _Current->deal;
  engine::Log::Warning("DealCertifier: no certified deal ready in time; the deal is certified while it is played");
  const std::array<int, 104> deal = RandomCard::LivePlan([](int lo, int hi) { return engine::Random::Range(lo, hi); });
  auto found = std::make_shared<Found>();
  SolverWorker::Post(
      [deal, suits, found](const std::atomic<bool>& cancel) {
        solver::Options options;
        options.memoryBudget = SolverWorker::kMemoryBudget;
        // This deal is already being played and cannot be redrawn, so it gets one longer attempt:
        // 4 * 1500 = 6000 ms.
        options.timeBudgetMs = 4 * kDrawBudgetMs;
        options.cancel = &cancel;
        const auto out = solver::Solve(solver::Layout::FromStockOrder({deal.begin(), deal.end()}, suits), options);
        if (out.verdict == solver::Verdict::Win) found->certificate = DealCertificate{suits, deal, out.moves};
      },
      [found] {
        // The line may arrive after another game has begun, so the deal is compared with the one
        // in play, and a certificate already set is kept.
        if (!found->certificate || !InPlay(found->certificate->deal) || _Current) return;
        if (found->certificate->Holds()) {
          ++_Certified;
          _Current = found->certificate;
          // InPlay has just matched the replay copy's stock, so the certificate belongs to that
          // copy as well.
          _Old = _Current;
        } else {
          ++_Refused;
          engine::Log::Error("DealCertifier: the checker refused a solver's line");
        }
      },
      true);
  return deal;
}

// Compares ids in order, so the same cards in another order do not match; no replay copy or a
// stock of another size answers false.
bool DealCertifier::InPlay(const std::array<int, 104>& deal) {
  if (!CardCore01::_OldCards) return false;
  const auto* stock = CardCore01::_OldCards->Find(CardArea::Deal * 100);
  if (!stock || stock->size() != deal.size()) return false;
  for (size_t i = 0; i < deal.size(); ++i)
    if ((*stock)[i]->_id != deal[i]) return false;
  return true;
}

// The timer goes first, so the deferred searches cannot post new jobs once the worker has been
// stopped.
void DealCertifier::Reset() {
  if (gDeferred) engine::Scheduler::Cancel(gDeferred);
  gDeferred = 0;
  SolverWorker::Stop();
  for (Slot& slot : gSlots) slot = Slot{};
  _Current.reset();
  _Old.reset();
  _Certified = 0;
  _Refused = 0;
}
