/*
 * Credits coins first and only then plays the flight, so the animation decides when the counter
 * changes and not whether the player is paid. Pay gets a ticket from ShopMgr and hands it to Fly,
 * whose landing step releases it. PayForVideo waits for the video's answer and then goes through
 * Pay, or sends the plain InCome message when the window is gone.
 */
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
    // The keeper is looked up again at landing, since it may have been destroyed during the
    // flight. Releasing comes first, so the callback already finds these coins on the counter.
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

void CoinFlight::PayForVideo(int amount, gui::Object* from, UIBase& wnd, std::weak_ptr<bool> alive, bool* asking,
                             std::function<void()> watched, std::function<void()> landed) {
  // Worked out before the video starts, because the element may no longer exist when the answer
  // comes.
  const Vec2 start = from ? from->LocalToRoot({from->Width() * 0.5f, from->Height() * 0.5f}) : Vec2{};
  UIBase* w = &wnd;
  *asking = true;
  Msg::ShowVideo(
      [w, alive, asking, amount, start, watched = std::move(watched), landed = std::move(landed)](bool seen) mutable {
        // Tested before asking or w is used: both point into the window, which may have been
        // destroyed while the video played.
        const bool here = !alive.expired() && *alive.lock();
        if (here) *asking = false;
        if (!seen) return;
        if (!here || !w->_Exist()) {
          Msg::Send(MsgID::InCome, amount);
          return;
        }
        if (watched) watched();
        Pay(amount, start, *w, [w, alive, landed = std::move(landed)] {
          if (alive.expired() || !*alive.lock() || !w->_Exist()) return;
          if (landed) landed();
        });
      });
}
