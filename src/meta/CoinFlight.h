#pragma once
// Paying coins with a flight to a window's coin counter. The coins are
// credited (and written to the store) before the flight starts and reach the
// counter when it lands, so closing the window, turning the phone or a kill
// while the coins fly neither loses them nor pays them twice.
#include <functional>
#include <memory>

#include "core/Vec2.h"

class UIBase;
namespace gui {
class Object;
}

struct CoinFlight {
  static constexpr float kScale = 1.6f;

  // Credits `amount` and flies it from `from` (root units) to the coin
  // button of `wnd`. `landed` runs when the flight has landed; it may run
  // after the window has closed, so it must not assume the window is open.
  // Without a coin button, or with no one to play flights, the counter
  // shows the coins at once and `landed` runs at once. False when the
  // amount was refused (not above 0); nothing is paid then.
  static bool Pay(int amount, Vec2 from, UIBase& wnd, std::function<void()> landed = {});
  // Flies coins credited already and held under `ticket`
  // (ShopMgr::InComeHeld): the counter shows them when the flight lands.
  static void Fly(int ticket, Vec2 from, UIBase& wnd, std::function<void()> landed = {});
  // A rewarded video that pays `amount`, asked for by `wnd` (its `alive`
  // flag says whether the window object still exists). `*asking`, the
  // window's own flag, is set until the answer. Watched, the coins fly from
  // the centre of `from` to its coin button: `watched` runs before the
  // flight and `landed` after it, each only while the window is still open;
  // with the window closed by then, the coins are credited at once, since
  // the player has earned them.
  static void PayForVideo(int amount, gui::Object* from, UIBase& wnd, std::weak_ptr<bool> alive, bool* asking,
                          std::function<void()> watched, std::function<void()> landed);
};
