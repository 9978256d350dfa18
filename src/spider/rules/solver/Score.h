#pragma once
// How promising a position looks to the search. Every card still in play
// costs what it will take to put it in order: a card in the stock or face
// down costs most, a face-up card that lies on no card of the next rank a
// break, one on the next rank of another colour less, one on the next rank of
// its own colour nothing. Empty columns and collected runs earn. So a deal
// costs nothing by itself (ten stock cards become ten cards that mostly
// break), but what it buries stays costly. The seed adds a small jitter bound
// to the position: one seed always searches the same way, another a little
// differently.

#include <cstdint>

#include "spider/rules/solver/Position.h"

namespace solver {

struct Weights {
  int collected = 60;
  int stock = 4;
  int hidden = 7;
  int breaks = 4;
  int rankLink = 2;
  int looseTop = 1;  // a card other than a king heading a column with nothing face down above
  int empty = 4;
};

int64_t Score(const Position& p, uint64_t seed, const Weights& w = Weights{});

}  // namespace solver
