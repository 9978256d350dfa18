/*
 * Keeps the coin balance in memory, writes it to the preferences at each change and announces what
 * the counter should show through RefashCoin. Spending goes through UseCoin and earning through
 * InCome. InComeHeld also credits through InCome but records the amount under a ticket until
 * Release removes it. The counter shows the balance less the recorded amounts, so paying and
 * showing can happen at different times. InitMgr loads the balance before it binds the message
 * handlers.
 */
#include "meta/ShopMgr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "ads/AdsCtrl.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "data/PlayerPrefsMgr.h"
#include "effects/BeizerMgr.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "meta/FreeCoinsWnd.h"
#include "meta/ShopWnd.h"

ShopMgr* ShopMgr::_Inst = nullptr;

namespace {
constexpr int kVideoBase = 145;
constexpr int kVideoStep = 5;
constexpr int kVideoSteps = 6;

// A message of another type counts as 0, an amount that both UseCoin and InCome refuse.
int AmountOf(IMsg* msg) {
  if (auto* m = dynamic_cast<MsgInt*>(msg)) return m->_Value;
  return 0;
}
}  // namespace

ShopMgr::ShopMgr() { _Inst = this; }

ShopMgr::~ShopMgr() {
  // Only the current keeper clears the shared pointers; if a newer one has taken over _Inst, its
  // counter hook must stay.
  if (_Inst == this) {
    _Inst = nullptr;
    UIBase::CoinCountShown = nullptr;
  }
}

void ShopMgr::InitMgr() {
  const int stored = PlayerPrefsMgr::GetInt(kKey, kStartCoins);
  if (stored < 0) {
    // Nothing spends below 0; a negative balance is damage, not debt.
    engine::Log::Warning("ShopMgr: ZephCoin holds " + std::to_string(stored) + ", read as 0");
    _Coins = 0;
    Store();
  } else {
    _Coins = stored;
  }
  Bind(MsgID::GetCoin, &ShopMgr::OnGetCoin);
  Bind(MsgID::UseCoin, &ShopMgr::OnUseCoin);
  Bind(MsgID::InCome, &ShopMgr::OnInCome);
  Bind(MsgID::OpenShop, &ShopMgr::OnOpenShop);
  Bind(MsgID::OpenFreeCoins, &ShopMgr::OnOpenFreeCoins);
  // Captures nothing and reads _Inst at each call, so it never holds on to a destroyed keeper.
  UIBase::CoinCountShown = [] { return _Inst ? _Inst->Shown() : kStartCoins; };
  RegisterAutomation();
}

// Clamping limits the count to 0 to 6: 3 videos give 145 + 5 * 3 = 160, and 9 count as 6 and give
// 175.
int ShopMgr::FreeVideoReward(int videos) { return kVideoBase + kVideoStep * std::clamp(videos, 0, kVideoSteps); }

int ShopMgr::FreeVideoReward() { return FreeVideoReward(AdsCtrl::_OnlineShowVideoNum); }

void ShopMgr::Store() { PlayerPrefsMgr::SetInt(kKey, _Coins, false); }

void ShopMgr::Refash() { Msg::Send(MsgID::RefashCoin, Shown()); }

bool ShopMgr::UseCoin(int amount) {
  if (amount <= 0) {
    engine::Log::Warning("ShopMgr: UseCoin of " + std::to_string(amount) + " refused");
    return false;
  }
  // Compared with the full balance, so coins still in flight can already be spent.
  if (_Coins < amount) return false;
  _Coins -= amount;
  // The balance is changed and stored before the messages go out, so a handler that asks for the
  // coins gets the new value.
  Store();
  Refash();
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_UseCoin, amount, true);
  return true;
}

bool ShopMgr::InCome(int amount, int* added) {
  if (added) *added = 0;
  if (amount <= 0) {
    engine::Log::Warning("ShopMgr: InCome of " + std::to_string(amount) + " refused");
    return false;
  }
  // Subtracting first avoids the overflow that _Coins + amount could cause. With a balance of
  // INT_MAX - 10, an income of 25 adds 10, reports 10 through added and still answers true.
  const int room = INT_MAX - _Coins;
  const int gain = std::min(amount, room);
  if (gain < amount)
    engine::Log::Warning("ShopMgr: the balance is full; " + std::to_string(amount - gain) + " coins not added");
  _Coins += gain;
  if (added) *added = gain;
  Store();
  Refash();
  // Earning is not spending: only the daily "earn coins" task moves.
  if (gain > 0) Msg::Send(MsgID::CompleteTask, TaskType::Daily_GetCoin, gain, true);
  return true;
}

int ShopMgr::InComeHeld(int amount) {
  if (amount <= 0) {
    engine::Log::Warning("ShopMgr: InCome of " + std::to_string(amount) + " refused");
    return 0;
  }
  const int ticket = nextTicket_++;
  if (nextTicket_ <= 0) nextTicket_ = 1;
  // Held before the credit, so the refresh the credit sends already leaves
  // these coins off the counter.
  _Held.push_back({ticket, std::min(amount, INT_MAX - _Coins)});
  int added = 0;
  InCome(amount, &added);
  // Searched again by ticket, because InCome sends messages whose handlers might change _Held. The
  // recorded amount becomes what was really added.
  for (Held& h : _Held)
    if (h.ticket == ticket) h.amount = added;
  // Durable before the flight is seen: a kill from here on keeps the coins.
  PlayerPrefsMgr::Flush();
  return ticket;
}

// The balance does not change here. From 100 coins, a held payment of 145 makes the balance 245
// while the counter stays at 100; removing the record lets it show 245.
void ShopMgr::Release(int ticket) {
  if (ticket == 0) return;
  auto it = std::find_if(_Held.begin(), _Held.end(), [ticket](const Held& h) { return h.ticket == ticket; });
  if (it == _Held.end()) return;
  _Held.erase(it);
  Refash();
}

void ShopMgr::ReleaseAll() {
  if (_Held.empty()) return;
  _Held.clear();
  Refash();
}

int ShopMgr::HeldCoins() const {
  // Summed in 64 bits, as several large amounts can exceed an int. The cap keeps Shown from going
  // below 0: with a balance of 245, 145 of it held, spending 200 leaves 45, so 45 count as held
  // and the counter shows 0.
  long long held = 0;
  for (const Held& h : _Held) held += h.amount;
  return static_cast<int>(std::min<long long>(held, _Coins));
}

int ShopMgr::Shown() const { return _Coins - HeldCoins(); }

void ShopMgr::OpenShop() {
  if (!_ShopWnd) _ShopWnd = std::make_unique<ShopWnd>();
  _ShopWnd->Open();
}

void ShopMgr::OpenFreeCoins() {
  if (!_FreeCoinsWnd) _FreeCoinsWnd = std::make_unique<FreeCoinsWnd>();
  _FreeCoinsWnd->Open();
}

IMsgRst* ShopMgr::OnGetCoin(IMsg*) { return MsgRstInt::Get(_Coins); }

IMsgRst* ShopMgr::OnUseCoin(IMsg* msg) { return UseCoin(AmountOf(msg)) ? MsgRstInt::One() : MsgRstInt::Zero(); }

IMsgRst* ShopMgr::OnInCome(IMsg* msg) { return InCome(AmountOf(msg)) ? MsgRstInt::One() : MsgRstInt::Zero(); }

IMsgRst* ShopMgr::OnOpenShop(IMsg*) {
  OpenShop();
  return MsgRstInt::One();
}

IMsgRst* ShopMgr::OnOpenFreeCoins(IMsg*) {
  OpenFreeCoins();
  return MsgRstInt::One();
}

IMsgRst* ShopMgr::_ScreenSwith(IMsg* msg) {
  // The shop has its own way to close here, so that a turn of the phone does not bring up the
  // free-coins offer.
  if (_ShopWnd && _ShopWnd->_Exist()) _ShopWnd->CloseForTurn();
  if (_FreeCoinsWnd && _FreeCoinsWnd->_Exist()) _FreeCoinsWnd->Close();
  return MessagerBase::_ScreenSwith(msg);
}

void ShopMgr::RegisterAutomation() {
  // The command only reads state. It looks up _Inst when it is called and reports an error if
  // there is no keeper; without a flight manager, flights and icons read as 0.
  engine::Automation::Register("coins", [](const std::vector<std::string>& args) -> engine::json {
    if (!args.empty()) throw engine::AutomationError("usage: coins");
    if (!_Inst) throw engine::AutomationError("the coin keeper is not running yet");
    const BeizerMgr* flights = BeizerMgr::_Inst;
    return {{"coins", _Inst->GetCoin()},
            {"shown", _Inst->Shown()},
            {"held", _Inst->HeldCoins()},
            {"flights", flights ? flights->StreamsInFlight() : 0},
            {"icons", flights ? static_cast<int>(flights->_Data.size()) : 0},
            {"freeReward", FreeVideoReward()}};
  });
}
