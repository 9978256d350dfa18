#pragma once

#include <string_view>

// Kinds of pooled objects; the number is the pool registry's key.
enum class PoolType : int {
  Beizer = 110,
  MsgRstInt = 117,
  MsgRstBool = 120,
  MsgNil = 123,
  MsgInt = 124,
  MsgInt2 = 125,
  MsgInt2Cb = 126,
  MsgInt3 = 127,
  MsgInt4 = 128,
  MsgString = 130,
  MsgString2 = 131,
  MsgCallBackBool = 137,
  MsgTaskType = 141,
  MsgStringLong = 143,
  MsgCbVec2Img = 144,
  CardStack = 154,
  AnimationCard = 155,
  AnimationCard2 = 156,
  Cards01 = 158,
  CardInfo01 = 159,
  SingleCardCom = 160,
  CardCom01 = 161,
  CardTurn = 162,
  GameCard = 163,
};

// The member name ("MsgInt"), or the number for a value not in the list.
std::string_view PoolTypeName(PoolType type);
