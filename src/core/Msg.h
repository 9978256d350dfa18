#pragma once

#include <cstdint>
#include <string_view>

#include "core/MsgID.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/TaskType.h"
#include "core/Vec2.h"

// The sending facade. Each operation takes a payload of the matching class
// from its pool, fills it, dispatches it on the bus and returns the last
// handler's result (nullptr when no handler answered). A result is valid
// until the bus's next frame tick: read it at once, keep no reference.
struct Msg {
  static IMsgRst* Send(MsgID id);
  static IMsgRst* Send(MsgID id, int value1);
  static IMsgRst* Send(MsgID id, int value1, int value2);
  static IMsgRst* Send(MsgID id, int value1, int value2, MsgCallback cb);
  static IMsgRst* Send(MsgID id, int value1, int value2, int value3);
  static IMsgRst* Send(MsgID id, int value1, int value2, int value3, int value4);
  static IMsgRst* Send(MsgID id, std::string_view str);
  static IMsgRst* Send(MsgID id, std::string_view str, std::string_view str2);
  static IMsgRst* Send(MsgID id, std::string_view str_v, std::int64_t long_v);
  static IMsgRst* Send(MsgID id, MsgBoolCallback cb);
  static IMsgRst* Send(MsgID id, TaskType _type, int value, bool isAdd);

  // Whether any bound manager handles `id`.
  static bool HasHandler(MsgID id);

  // Shorthands most senders use. The two ad requests answer their
  // callback with no at once when no ad controller is on the bus.
  static void ShowVideo(MsgBoolCallback cb);
  static void ShowInterstitial(MsgBoolCallback cb);
  static bool HasVideo();
  static int GetCoins();
  static void PlaySound(std::string_view clip);
  // False when no one plays coin flights (the callback will not run).
  static bool PlayLoopBeizer(Vec2 start, Vec2 end, MsgCallback cb, MsgImage img, float scale, std::string_view url);

  // Reading a result that may be none.
  static int ResultInt(const IMsgRst* rst, int fallback = 0) { return rst ? rst->_I() : fallback; }
  static bool ResultBool(const IMsgRst* rst, bool fallback = false) { return rst ? rst->_B() : fallback; }
};
