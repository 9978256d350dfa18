#pragma once
// The initial deal: 54 cards face down into the ten columns (6, 6, 6, 6 and
// six times 5), 50 stay in the stock.

#include "spider/rules/Cards01.h"

class LicensingCard {
 public:
  static void Reset(Cards01& set);
  static constexpr int kHeight[10] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
};
