#pragma once
// Winnable deals that keep their promise. Every winnable deal (LIVING, and
// the one-suit CHALLENGE) is drawn by the winnable generator and certified by
// the solver: a line that wins it, found on the solver's thread and replayed
// by the independent checker on the engine's own store before it is
// believed. A deal the solver does not certify within its budget is drawn
// again.
//
// One certified deal per suit count is kept ready in the preferences store,
// refilled in the background as soon as one is taken, so a winnable deal
// starts at once; at the first start the refill runs while the loading window
// plays. The certificate of the game in progress travels with it: into the
// saved game and with the replay copy of the deal.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "spider/rules/solver/Position.h"

struct DealCertificate {
  int suits = 1;
  std::array<int, 104> deal{};      // the stock before the initial deal, next card first
  std::vector<solver::Move> moves;  // a winning line from the initial deal

  // {"suits":S,"deal":[...],"moves":[{"from":C,"to":D,"count":K}|{"deal":true},...]}
  std::string ToJson() const;
  // nullopt for anything that is not a certificate of this form.
  static std::optional<DealCertificate> FromJson(const std::string& text);
  // Whether the checker replays the line to a win from the deal (main thread).
  bool Holds() const;
};

class DealCertifier {
 public:
  // Preferences keys of the ready deals: "_ReadyDeal1", "_ReadyDeal2", "_ReadyDeal4".
  static std::string ReadyKey(int suits);

  // Load the ready deals from the store (each checked again) and, once the
  // start is over (kStartDelaySeconds of game time), certify the missing
  // ones in the background.
  static void Start();
  static constexpr double kStartDelaySeconds = 3.0;
  // Start certifying a deal of `suits` in the background unless one is
  // ready or on its way.
  static void Prepare(int suits);
  // A certified deal of `suits`, taken out of the store (and a refill
  // started). When none is ready the search for one is made urgent and
  // waited for up to `waitMs` of real time; nullopt when it did not come.
  static std::optional<DealCertificate> Take(int suits, double waitMs);
  static bool Ready(int suits);
  // The deal for a new winnable game: a ready certified one (it becomes
  // _Current), or, when none came within the wait, the generator's own draw,
  // which is then certified on the worker and gets its certificate when the
  // line is found while that deal is still the one in play.
  static std::array<int, 104> DealFor(int suits, double waitMs);
  // Whether the deal in play (the replay copy's stock) is `deal`.
  static bool InPlay(const std::array<int, 104>& deal);
  static constexpr double kWaitMs = 200;

  // The certificate of the game in progress and of the replay copy.
  static inline std::optional<DealCertificate> _Current;
  static inline std::optional<DealCertificate> _Old;

  // Budget of one draw's solve and the draws of one search before it waits
  // for a new turn of the worker.
  static constexpr int kDrawBudgetMs = 1500;
  static constexpr int kDrawsPerJob = 8;

  // Forget everything in memory (tests; the ready deals in the store stay).
  static void Reset();

  // Counters since the last Reset (tests, the benchmark).
  static inline int _Certified = 0;
  static inline int _Refused = 0;  // lines the checker refused: must stay 0
};
