/*
 * Carries message arguments in reusable objects, one class per shape of argument list. Each static
 * Get goes through msg_detail::Take, which draws an object from PoolsMgr and stamps the id, and
 * then writes any value fields. On return, PoolsMgr::Reset finds the pool through the virtual
 * _PoolType, and the pool calls the payload's own Reset before queueing it. A payload pointer is
 * therefore good only until it is handed back; afterwards the same object can come out again under
 * another id.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/IMsg.h"
#include "core/PoolsMgr.h"
#include "core/TaskType.h"
#include "core/Vec2.h"
#include "gui/Object.h"

// The pooled payload classes. `Get(id, values...)` takes one from the pool of
// its kind and fills it; `Reset()` clears the fields (strings keep their
// capacity, so a warm payload takes new text without allocating).

using MsgCallback = std::function<void()>;
using MsgBoolCallback = std::function<void(bool)>;
// The toolkit image that pulses when a coin flight lands (may be null).
using MsgImage = gui::ObjectPtr;

namespace msg_detail {
// The typed PoolsMgr::Get picks the pool by T::kPoolType and casts without a check, so each
// payload class needs a kind of its own; two classes sharing one would hand out objects of the
// wrong type.
template <class T>
T* Take(MsgID id) {
  T* msg = PoolsMgr::Get<T>();
  // The Reset methods here leave _ID alone, so a recycled object still carries its previous id
  // until this line replaces it.
  msg->_ID = id;
  return msg;
}
}  // namespace msg_detail

class MsgNil final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgNil;
  static MsgNil* Get(MsgID id) { return msg_detail::Take<MsgNil>(id); }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {}
};

class MsgInt final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgInt;
  static MsgInt* Get(MsgID id, int value) {
    MsgInt* m = msg_detail::Take<MsgInt>(id);
    m->_Value = value;
    return m;
  }
  // The virtual twin of kPoolType: Get works from the static type, while the way back has only an
  // IPool pointer and must ask the object.
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Value = 0; }

  int _Value = 0;
};

class MsgInt2 final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgInt2;
  // Both values are plain ints, so swapped arguments compile silently; sender and handler of an id
  // must agree on which comes first.
  static MsgInt2* Get(MsgID id, int value1, int value2) {
    MsgInt2* m = msg_detail::Take<MsgInt2>(id);
    m->_Value1 = value1;
    m->_Value2 = value2;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Value1 = _Value2 = 0; }

  int _Value1 = 0;
  int _Value2 = 0;
};

class MsgInt2Cb final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgInt2Cb;
  static MsgInt2Cb* Get(MsgID id, int value1, int value2, MsgCallback cb) {
    MsgInt2Cb* m = msg_detail::Take<MsgInt2Cb>(id);
    m->_Value1 = value1;
    m->_Value2 = value2;
    // The callback is taken by value and moved in, so a temporary passed by the sender is not
    // copied on its way here.
    m->_Cb = std::move(cb);
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {
    _Value1 = _Value2 = 0;
    // Destroys the captured state at hand-back; otherwise an idle payload would keep it alive
    // until its next use. An empty std::function throws when called, so code that may see one has
    // to test it first.
    _Cb = nullptr;
  }

  int _Value1 = 0;
  int _Value2 = 0;
  MsgCallback _Cb;
};

class MsgInt3 final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgInt3;
  static MsgInt3* Get(MsgID id, int value1, int value2, int value3) {
    MsgInt3* m = msg_detail::Take<MsgInt3>(id);
    m->_Value1 = value1;
    m->_Value2 = value2;
    m->_Value3 = value3;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Value1 = _Value2 = _Value3 = 0; }

  int _Value1 = 0;
  int _Value2 = 0;
  int _Value3 = 0;
};

class MsgInt4 final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgInt4;
  static MsgInt4* Get(MsgID id, int value1, int value2, int value3, int value4) {
    MsgInt4* m = msg_detail::Take<MsgInt4>(id);
    m->_Value1 = value1;
    m->_Value2 = value2;
    m->_Value3 = value3;
    m->_Value4 = value4;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Value1 = _Value2 = _Value3 = _Value4 = 0; }

  int _Value1 = 0;
  int _Value2 = 0;
  int _Value3 = 0;
  int _Value4 = 0;
};

class MsgString final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgString;
  static MsgString* Get(MsgID id, std::string_view value) {
    MsgString* m = msg_detail::Take<MsgString>(id);
    // Copies the characters, so the sender's buffer need only last until Get returns.
    m->_Value.assign(value);
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Value.clear(); }

  std::string _Value;
};

class MsgString2 final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgString2;
  static MsgString2* Get(MsgID id, std::string_view value1, std::string_view value2) {
    MsgString2* m = msg_detail::Take<MsgString2>(id);
    m->_Value1.assign(value1);
    m->_Value2.assign(value2);
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {
    _Value1.clear();
    _Value2.clear();
  }

  std::string _Value1;
  std::string _Value2;
};

class MsgCallBackBool final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgCallBackBool;
  static MsgCallBackBool* Get(MsgID id, MsgBoolCallback cb) {
    MsgCallBackBool* m = msg_detail::Take<MsgCallBackBool>(id);
    m->_Cb = std::move(cb);
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Cb = nullptr; }

  MsgBoolCallback _Cb;
};

class MsgTaskType final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgTaskType;
  static MsgTaskType* Get(MsgID id, TaskType type, int value2, bool isAdd) {
    MsgTaskType* m = msg_detail::Take<MsgTaskType>(id);
    m->_Value = type;
    m->_Value2 = value2;
    m->_IsAdd = isAdd;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {
    // None is also the field's initial value, so a recycled object starts out like a new one.
    _Value = TaskType::None;
    _Value2 = 0;
    _IsAdd = false;
  }

  TaskType _Value = TaskType::None;
  int _Value2 = 0;
  bool _IsAdd = false;
};

class MsgStringLong final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgStringLong;
  static MsgStringLong* Get(MsgID id, std::string_view valueStr, std::int64_t valueLong) {
    MsgStringLong* m = msg_detail::Take<MsgStringLong>(id);
    m->_ValueStr.assign(valueStr);
    // Kept at 64 bits: a value such as 3000000000 fits here but would not fit the int of MsgInt.
    m->_ValueLong = valueLong;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {
    _ValueStr.clear();
    _ValueLong = 0;
  }

  std::string _ValueStr;
  std::int64_t _ValueLong = 0;
};

class MsgCbVec2Img final : public IMsg {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgCbVec2Img;
  static MsgCbVec2Img* Get(MsgID id, MsgCallback cb, Vec2 start, Vec2 end, MsgImage img, std::string_view url,
                           float scale) {
    MsgCbVec2Img* m = msg_detail::Take<MsgCbVec2Img>(id);
    m->_Cb = std::move(cb);
    m->_Vec2Start = start;
    m->_Vec2End = end;
    m->_Img = std::move(img);
    m->_Url.assign(url);
    m->_Scale = scale;
    return m;
  }
  PoolType _PoolType() const override { return kPoolType; }
  // Drops the callback and the image handle along with the plain values, so an idle object refers
  // to neither. The scale goes back to 0, not 1; Get has no default for it, so each sender states
  // one.
  void Reset() override {
    _Cb = nullptr;
    _Vec2Start = _Vec2End = Vec2{};
    _Img = nullptr;
    _Url.clear();
    _Scale = 0.0f;
  }

  MsgCallback _Cb;
  Vec2 _Vec2Start;
  Vec2 _Vec2End;
  MsgImage _Img = nullptr;
  std::string _Url;
  float _Scale = 0.0f;
};
