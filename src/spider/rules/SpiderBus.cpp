/*
 * Turns typed calls into bus messages, so callers need not know message ids or argument order.
 * Some ids are sent with different numbers of arguments, and that choice selects the payload form.
 * The glow helpers all go through Tishi, and enums are cast to int because the payloads carry
 * plain integers.
 */
#include "spider/rules/SpiderBus.h"

#include <utility>

#include "core/Msg.h"

namespace SpiderBus {
void Collect(int column) { Msg::Send(MsgID::CARD01_COLLECT, column); }
// Shares its id with Collect; a receiver tells the two apart by the three-integer payload.
void CollectWand(int column, int kingId, int color) { Msg::Send(MsgID::CARD01_COLLECT, column, kingId, color); }
void Refresh() { Msg::Send(MsgID::CARD01_REFRESH); }
void Refresh(int value) { Msg::Send(MsgID::CARD01_REFRESH, value); }
void SingleRefresh(int area, int slot) { Msg::Send(MsgID::CARD01_SINGLE_REFRESH, area, slot); }
// Same id as SingleRefresh; the third integer, whatever its value, is what marks this form.
void SingleRelayout(int area, int slot, int unused) { Msg::Send(MsgID::CARD01_SINGLE_REFRESH, area, slot, unused); }
void Step(STEP_STATUS step) { Msg::Send(MsgID::CARD01_STEP, static_cast<int>(step)); }
void Dealer() { Msg::Send(MsgID::CARD01_DEALER); }
void Tween(int area, int column, int id, int unused) { Msg::Send(MsgID::CARD01_TWEEN, area, column, id, unused); }
void Success(SUCCESS_STATUS status) { Msg::Send(MsgID::CARD01_SUCCESS, static_cast<int>(status)); }
void Tishi(int area, int column, int id, int on) { Msg::Send(MsgID::CARD01_TISHI, area, column, id, on); }
void GlowCard(int column, int id) { Tishi(CardArea::DeskTop, column, id, 1); }
void GlowStock() { Tishi(CardArea::Deal, 0, 0, 1); }
// The last argument, 0, means off; the area, column and id are only fillers here.
void GlowOff() { Tishi(0, 0, 0, 0); }
void Break() { Msg::Send(MsgID::CARD01_BREAK); }
void MobangEnd() { Msg::Send(MsgID::CARD01_MOBANG_END); }
void MobangNumber() { Msg::Send(MsgID::CARD01_MOBANG_NUMBER); }
void OpenMagicWnd() { Msg::Send(MsgID::OpenMagicWnd); }
void OpenMagicShop(std::function<void(bool)> done) {
  Msg::Send(MsgID::OpenMagicShop, MsgBoolCallback(std::move(done)));
}
// The view borrows the caller's characters and does not extend their lifetime.
void Text(const std::string& text) { Msg::Send(MsgID::TEXT, std::string_view(text)); }
void Text(const std::string& format, const std::string& arg) {
  Msg::Send(MsgID::TEXT, std::string_view(format), std::string_view(arg));
}
void Sound(const std::string& clip) { Msg::PlaySound(clip); }
}  // namespace SpiderBus
