/*
 * A raised flag and one repeating timer turn requests into checks: Checking raises the flag, the
 * timer wakes while it is up, and OnTick lowers it and runs Check. Check reads the lists of
 * CardCore01, writes the outcome to its flags and reports it over SpiderBus.
 */
#include "spider/rules/CardChecking.h"

#include "spider/rules/CardCore01.h"
#include "spider/rules/SpiderBus.h"

void CardChecking::Checking() {
  _Checking = true;
  if (_Timer) return;
  _Timer = TimeMgr::AddInterEvent([](int, float) { OnTick(); }, 200, -1);
  if (_Timer) _Timer->WakesWhen = [] { return _Checking; };
}

void CardChecking::OnTick() {
  if (!_Checking) return;
  // Lowered before the check, so a request raised while Check runs is kept for the next tick.
  _Checking = false;
  Check();
}

int CardChecking::Check() {
  // Tested first because Get would otherwise create an empty store.
  if (!CardCore01::_Cards) return -1;
  bool won = true;
  for (int p = 0; p < CardArea::CollectPiles; ++p)
    if (CardCore01::Get(CardArea::Collect, p).empty()) won = false;
  CardCore01::_Success = won;
  if (won) {
    SpiderBus::Success(SUCCESS_STATUS::WON);
    return 1;
  }
  bool ordered = CardCore01::Get(CardArea::Deal, 0).empty();
  for (int c = 0; c < CardArea::Columns && ordered; ++c)
    for (const CardInfo01* card : CardCore01::Get(CardArea::DeskTop, c))
      if (!card->_show || card->_status != STATUS::SHOW) {
        ordered = false;
        break;
      }
  CardCore01::_CanCollect = ordered;
  SpiderBus::Success(ordered ? SUCCESS_STATUS::IN_ORDER : SUCCESS_STATUS::OUT_OF_ORDER);
  return ordered ? 0 : -1;
}

void CardChecking::Reset() {
  _Checking = false;
  if (_Timer) _Timer->Destroy();
  _Timer.reset();
}
