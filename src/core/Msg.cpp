/*
 * Wraps plain arguments in a pooled payload and hands it to the bus, so the handlers have run on
 * the caller's stack before Send returns. The argument types select the payload class. The ad
 * shorthands first look for a bound handler, while the value shorthands read the result at once
 * and fall back to false or 0 when there is none.
 */
#include "core/Msg.h"

#include "core/MessageCenter.h"

IMsgRst* Msg::Send(MsgID id) { return MessageCenter::SendMessage(MsgNil::Get(id), true); }

IMsgRst* Msg::Send(MsgID id, int value1) { return MessageCenter::SendMessage(MsgInt::Get(id, value1), true); }

IMsgRst* Msg::Send(MsgID id, int value1, int value2) {
  return MessageCenter::SendMessage(MsgInt2::Get(id, value1, value2), true);
}

IMsgRst* Msg::Send(MsgID id, int value1, int value2, MsgCallback cb) {
  return MessageCenter::SendMessage(MsgInt2Cb::Get(id, value1, value2, std::move(cb)), true);
}

IMsgRst* Msg::Send(MsgID id, int value1, int value2, int value3) {
  return MessageCenter::SendMessage(MsgInt3::Get(id, value1, value2, value3), true);
}

IMsgRst* Msg::Send(MsgID id, int value1, int value2, int value3, int value4) {
  return MessageCenter::SendMessage(MsgInt4::Get(id, value1, value2, value3, value4), true);
}

IMsgRst* Msg::Send(MsgID id, std::string_view str) { return MessageCenter::SendMessage(MsgString::Get(id, str), true); }

IMsgRst* Msg::Send(MsgID id, std::string_view str, std::string_view str2) {
  return MessageCenter::SendMessage(MsgString2::Get(id, str, str2), true);
}

IMsgRst* Msg::Send(MsgID id, std::string_view str_v, std::int64_t long_v) {
  return MessageCenter::SendMessage(MsgStringLong::Get(id, str_v, long_v), true);
}

IMsgRst* Msg::Send(MsgID id, MsgBoolCallback cb) {
  return MessageCenter::SendMessage(MsgCallBackBool::Get(id, std::move(cb)), true);
}

IMsgRst* Msg::Send(MsgID id, TaskType _type, int value, bool isAdd) {
  return MessageCenter::SendMessage(MsgTaskType::Get(id, _type, value, isAdd), true);
}

bool Msg::HasHandler(MsgID id) {
  // Looks only at the handler tables and runs nothing, so asking has no side effects and uses no
  // payload.
  if (!MessageCenter::_Inst) return false;
  for (const IMessager* m : MessageCenter::_Inst->Messagers())
    if (m && m->TryValue(id)) return true;
  return false;
}

// A flow waiting for an ad goes on from the callback; with no ad controller
// on the bus nobody would ever call it, so the answer is no at once.
void Msg::ShowVideo(MsgBoolCallback cb) {
  if (!HasHandler(MsgID::ShowVideo)) {
    if (cb) cb(false);
    return;
  }
  // From here on the answer is up to the handler; this method does not call the callback itself.
  Send(MsgID::ShowVideo, std::move(cb));
}

void Msg::ShowInterstitial(MsgBoolCallback cb) {
  if (!HasHandler(MsgID::ShowInterstitial)) {
    if (cb) cb(false);
    return;
  }
  Send(MsgID::ShowInterstitial, std::move(cb));
}

bool Msg::HasVideo() { return ResultBool(Send(MsgID::HasVideo)); }

// A 0 can also mean that no handler answered, and the caller cannot tell the two apart.
int Msg::GetCoins() { return ResultInt(Send(MsgID::GetCoin)); }

void Msg::PlaySound(std::string_view clip) { Send(MsgID::PlayClipSound, clip); }

bool Msg::PlayLoopBeizer(Vec2 start, Vec2 end, MsgCallback cb, MsgImage img, float scale, std::string_view url) {
  // Only the presence of a result counts, not its value: if the last handler to run returns
  // nullptr, this reads as false.
  return MessageCenter::SendMessage(
             MsgCbVec2Img::Get(MsgID::PlayLoopBeizer, std::move(cb), start, end, std::move(img), url, scale), true) !=
         nullptr;
}
