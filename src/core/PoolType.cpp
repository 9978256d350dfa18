/*
 * Turns a pool kind into text for log lines.
 */
#include "core/PoolType.h"

#include <cstdio>

std::string_view PoolTypeName(PoolType type) {
  switch (type) {
    case PoolType::Beizer: return "Beizer";
    case PoolType::MsgRstInt: return "MsgRstInt";
    case PoolType::MsgRstBool: return "MsgRstBool";
    case PoolType::MsgNil: return "MsgNil";
    case PoolType::MsgInt: return "MsgInt";
    case PoolType::MsgInt2: return "MsgInt2";
    case PoolType::MsgInt2Cb: return "MsgInt2Cb";
    case PoolType::MsgInt3: return "MsgInt3";
    case PoolType::MsgInt4: return "MsgInt4";
    case PoolType::MsgString: return "MsgString";
    case PoolType::MsgString2: return "MsgString2";
    case PoolType::MsgCallBackBool: return "MsgCallBackBool";
    case PoolType::MsgTaskType: return "MsgTaskType";
    case PoolType::MsgStringLong: return "MsgStringLong";
    case PoolType::MsgCbVec2Img: return "MsgCbVec2Img";
    case PoolType::CardStack: return "CardStack";
    case PoolType::AnimationCard: return "AnimationCard";
    case PoolType::AnimationCard2: return "AnimationCard2";
    case PoolType::Cards01: return "Cards01";
    case PoolType::CardInfo01: return "CardInfo01";
    case PoolType::SingleCardCom: return "SingleCardCom";
    case PoolType::CardCom01: return "CardCom01";
    case PoolType::CardTurn: return "CardTurn";
    case PoolType::GameCard: return "GameCard";
  }
  // Only a value outside the list gets here, since each case above returns. The view points into
  // this buffer, so it must outlive the call; the next unlisted value named on the same thread
  // overwrites it, and a caller that keeps the text must copy it. Sixteen bytes hold the longest
  // 32-bit int, -2147483648, at 11 characters plus the terminator.
  thread_local char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(type));
  return buffer;
}
