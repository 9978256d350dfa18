#pragma once
// The deals: a plain shuffle and the winnable generator ("活局").

#include "spider/Cards01.h"

class RandomCard {
 public:
  // Random order of the 104 ids into the stock.
  static void RandomCards(Cards01& set);
  // A deal that can be won: the ten final columns are planned run by run
  // (every run one suit of one deck, king to ace) and read back into the
  // stock row by row, so the ordinary initial deal and the five stock deals
  // hand them out.
  static void LiveCards(Cards01& set);
  // One new face-down record for `id` appended to the stock (view registered).
  static CardInfo01* SetDealer(Cards01& set, int id);

  // Column capacities of the plan (sum 104).
  static constexpr int kCapacity[10] = {11, 11, 11, 11, 10, 10, 10, 10, 10, 10};
};
