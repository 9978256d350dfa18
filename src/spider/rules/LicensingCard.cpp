/*
 * Deals the opening layout in place, round by round across the columns, moving card pointers from
 * the front of the stock.
 */
#include "spider/rules/LicensingCard.h"

#include "spider/rules/CardTypes.h"

void LicensingCard::Reset(Cards01& set) {
  Cards01::List& stock = set.Get(CardArea::Deal * 100);
  // Take from the front of the stock without shifting it 54 times.
  size_t taken = 0;
  for (int pass = 0; pass < 6; ++pass) {
    for (int c = 0; c < CardArea::Columns; ++c) {
      Cards01::List& column = set.Get(CardArea::DeskTop * 100 + c);
      // Five rounds deal 50 cards; in the sixth only columns 0 to 3 have room, making 54.
      if (static_cast<int>(column.size()) >= kHeight[c] || taken >= stock.size()) continue;
      CardInfo01* card = stock[taken++];
      column.push_back(card);
      card->SetIndex(c);
      card->SetShow(false);
      card->SetType(CARD_TYPE::DESK_TOP);
    }
  }
  stock.erase(stock.begin(), stock.begin() + static_cast<std::ptrdiff_t>(taken));
}
