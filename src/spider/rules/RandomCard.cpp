#include "spider/rules/RandomCard.h"

#include <array>

#include "engine/Random.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/LicensingCard.h"

CardInfo01* RandomCard::SetDealer(Cards01& set, int id) {
  CardInfo01* card = CardInfo01::Get();
  card->SetID(id);
  // The slot stays -1: a stock card has no column yet.
  card->SetType(CARD_TYPE::DEAL);
  set.Add(CardArea::Deal * 100, card);
  CardPools::Set(card);
  return card;
}

void RandomCard::RandomCards(Cards01& set) {
  CardPools::Clear();
  std::array<int, CardArea::CardCount> ids{};
  for (int i = 0; i < CardArea::CardCount; ++i) ids[static_cast<size_t>(i)] = i;
  int size = CardArea::CardCount;
  set.Get(CardArea::Deal * 100).reserve(CardArea::CardCount);
  while (size > 0) {
    const int at = engine::Random::Range(0, size);
    const int id = ids[static_cast<size_t>(at)];
    // Remove while keeping the order of the rest, as a list removal does.
    for (int i = at; i + 1 < size; ++i) ids[static_cast<size_t>(i)] = ids[static_cast<size_t>(i + 1)];
    --size;
    SetDealer(set, id);
  }
}

std::array<int, CardArea::CardCount> RandomCard::LivePlan(const Range& range) {
  std::array<std::array<int, 11>, 10> plan{};
  std::array<int, 10> count{};
  for (int r = 0; r < 8; ++r) {
    for (int k = 12; k >= 0; --k) {
      const int id = 4 * k + (r % 4) + (r >= 4 ? 52 : 0);
      int c;
      do {
        c = range(0, 10);
      } while (count[static_cast<size_t>(c)] >= kCapacity[c]);
      plan[static_cast<size_t>(c)][static_cast<size_t>(count[static_cast<size_t>(c)]++)] = id;
    }
  }
  // The stock in the order the cards are handed out, so each planned column
  // ends up in its own column: the initial deal goes round the columns until
  // each holds its height (54 cards, so it ends four columns into a row),
  // then every stock deal gives each column its next planned card. Read
  // plainly row by row, from the first stock deal on every card would land
  // four columns to the left of its plan.
  std::array<int, CardArea::CardCount> order{};
  size_t n = 0;
  for (int pass = 0; pass < 6; ++pass)
    for (int c = 0; c < 10; ++c)
      if (pass < LicensingCard::kHeight[c]) order[n++] = plan[static_cast<size_t>(c)][static_cast<size_t>(pass)];
  for (int deal = 0; deal < 5; ++deal)
    for (int c = 0; c < 10; ++c)
      order[n++] = plan[static_cast<size_t>(c)][static_cast<size_t>(LicensingCard::kHeight[c] + deal)];
  return order;
}

void RandomCard::LiveCards(Cards01& set) {
  CardPools::Clear();
  const auto order = LivePlan([](int lo, int hi) { return engine::Random::Range(lo, hi); });
  set.Get(CardArea::Deal * 100).reserve(CardArea::CardCount);
  for (int id : order) SetDealer(set, id);
}
