#pragma once
// The coin balance and the two windows that hand out free coins.
//
// The balance lives in memory and is written through to "ZephCoin" at every
// change. Coins paid by a flight to the counter are credited (and written)
// when the flight starts, so a kill, a close or a turn of the phone while it
// flies can neither lose them nor pay them twice; the counter only shows
// them when the flight lands ("held" coins below).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MessagerBase.h"

class ShopWnd;
class FreeCoinsWnd;

class ShopMgr final : public MessagerBase {
 public:
  static constexpr int kStartCoins = 100;
  static constexpr const char* kKey = "ZephCoin";
  // The one keeper, or nullptr before the registry has made it.
  static ShopMgr* _Inst;

  ShopMgr();
  ~ShopMgr() override;

  void InitMgr() override;

  // What one rewarded video pays in the shop and the free-coins offer,
  // after `videos` successful videos since the count was last reset:
  // 145, then 5 more per video up to 175. A negative count reads as 0.
  static int FreeVideoReward(int videos);
  // The same for the ad controller's current count.
  static int FreeVideoReward();

  int GetCoin() const { return _Coins; }
  // Spends `amount`: false (and nothing changes) when the amount is not
  // above 0 or the balance is short.
  bool UseCoin(int amount);
  // Adds `amount`, saturating at the 32-bit maximum; false for an amount
  // not above 0. Answers the coins actually added through `added`.
  bool InCome(int amount, int* added = nullptr);

  // Credits `amount` now (as InCome, and written to the store at once)
  // but keeps it off the counter until Release(ticket). Answers the
  // ticket, 0 when the amount was refused.
  int InComeHeld(int amount);
  // The held coins of `ticket` reach the counter (RefashCoin). A ticket
  // released already, or 0, does nothing.
  void Release(int ticket);
  // Every held amount reaches the counter.
  void ReleaseAll();
  // The balance as the counter shows it: the balance less the held coins.
  int Shown() const;
  int HeldCoins() const;
  std::size_t HeldCount() const { return _Held.size(); }

  // The shop and the offer, created on first use.
  void OpenShop();
  void OpenFreeCoins();

  IMsgRst* OnGetCoin(IMsg* msg);
  IMsgRst* OnUseCoin(IMsg* msg);
  IMsgRst* OnInCome(IMsg* msg);
  IMsgRst* OnOpenShop(IMsg* msg);
  IMsgRst* OnOpenFreeCoins(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  int _Coins = kStartCoins;
  std::unique_ptr<ShopWnd> _ShopWnd;
  std::unique_ptr<FreeCoinsWnd> _FreeCoinsWnd;

 private:
  struct Held {
    int ticket;
    int amount;
  };
  void Store();
  void Refash();
  void RegisterAutomation();

  std::vector<Held> _Held;
  int nextTicket_ = 1;
};
