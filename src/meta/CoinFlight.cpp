#include "meta/CoinFlight.h"

#include "core/Msg.h"
#include "core/UIBase.h"
#include "gui/Object.h"
#include "meta/ShopMgr.h"

bool CoinFlight::Pay(int amount, Vec2 from, UIBase& wnd, std::function<void()> landed) {
  ShopMgr* shop = ShopMgr::_Inst;
  if (!shop) {
    // No keeper to hold them: the plain message pays, shown at once.
    const bool paid = Msg::ResultInt(Msg::Send(MsgID::InCome, amount)) == 1;
    if (paid && landed) landed();
    return paid;
  }
  const int ticket = shop->InComeHeld(amount);
  if (ticket == 0) return false;
  Fly(ticket, from, wnd, std::move(landed));
  return true;
}

void CoinFlight::Fly(int ticket, Vec2 from, UIBase& wnd, std::function<void()> landed) {
  auto land = [ticket, landed = std::move(landed)] {
    if (ShopMgr::_Inst) ShopMgr::_Inst->Release(ticket);
    if (landed) landed();
  };
  if (!wnd._Exist() || !wnd._CoinBtn) {
    land();
    return;
  }
  MsgImage img = wnd._CoinIcon ? wnd._CoinIcon->Ptr() : MsgImage{};
  // Copied first: a refused send leaves the callback with the message.
  auto fallback = land;
  if (!Msg::PlayLoopBeizer(from, wnd._CoinBtnPos, std::move(land), std::move(img), kScale, "_Coin")) fallback();
}
