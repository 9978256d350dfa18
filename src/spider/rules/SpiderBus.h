#pragma once
// The messages the Spider engine sends, in one place, so the rules read as
// rules. Each function builds the payload the receivers expect and sends it
// on the bus.

#include <functional>
#include <string>

#include "spider/rules/CardTypes.h"

namespace SpiderBus {
void Collect(int column);                                      // CARD01_COLLECT MsgInt
void CollectWand(int column, int kingId, int color);           // CARD01_COLLECT MsgInt3
void Refresh();                                                // CARD01_REFRESH MsgNil
void Refresh(int value);                                       // CARD01_REFRESH MsgInt
void SingleRefresh(int area, int slot);                        // CARD01_SINGLE_REFRESH MsgInt2
void SingleRelayout(int area, int slot, int unused);           // CARD01_SINGLE_REFRESH MsgInt3
void Step(STEP_STATUS step);                                   // CARD01_STEP MsgInt
void Dealer();                                                 // CARD01_DEALER
void Tween(int area, int column, int id, int unused);          // CARD01_TWEEN MsgInt4
void Success(SUCCESS_STATUS status);                           // CARD01_SUCCESS MsgInt
void Tishi(int area, int column, int id, int on);              // CARD01_TISHI MsgInt4
void GlowCard(int column, int id);                             // Tishi: the card's glow on
void GlowStock();                                              // Tishi: the stock's glow on
void GlowOff();                                                // Tishi: every glow off
void Break();                                                  // CARD01_BREAK
void MobangEnd();                                              // CARD01_MOBANG_END
void MobangNumber();                                           // CARD01_MOBANG_NUMBER
void OpenMagicWnd();                                           // OpenMagicWnd
void OpenMagicShop(std::function<void(bool)> done);            // OpenMagicShop MsgCallBackBool
void Text(const std::string& text);                            // TEXT MsgString
void Text(const std::string& format, const std::string& arg);  // TEXT MsgString2
void Sound(const std::string& clip);                           // PlayClipSound
}  // namespace SpiderBus
