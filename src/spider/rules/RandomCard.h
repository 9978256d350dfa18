#pragma once
// The deals: a plain shuffle and the winnable generator ("活局").

#include <array>
#include <functional>

#include "spider/rules/Cards01.h"

class RandomCard {
 public:
  // Random order of the 104 ids into the stock.
  static void RandomCards(Cards01& set);
  // A deal that can be won: the ten final columns are planned run by run
  // (every run one suit of one deck, king to ace) and put into the stock in
  // the order the ordinary initial deal and the five stock deals hand them
  // out, so each column receives its planned cards.
  static void LiveCards(Cards01& set);
  // The winnable generator's stock order alone, drawing with `range(lo, hi)`
  // (uniform in [lo, hi)): no store, no views, so any thread may plan a deal
  // from its own generator.
  using Range = std::function<int(int, int)>;
  static std::array<int, CardArea::CardCount> LivePlan(const Range& range);
  // One new face-down record for `id` appended to the stock (view registered).
  static CardInfo01* SetDealer(Cards01& set, int id);

  // Column capacities of the plan (sum 104): the initial deal's height and
  // one card from each of the five stock deals.
  static constexpr int kCapacity[10] = {11, 11, 11, 11, 10, 10, 10, 10, 10, 10};
};
