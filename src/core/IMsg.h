#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/IPool.h"
#include "core/MsgID.h"

// Every payload. Payloads are pooled: the bus hands a payload back to its
// pool as soon as the dispatch ends, so a handler copies what it needs
// (values, callbacks) during the call.
class IMsg : public IPool {
 public:
  MsgID _ID{};
};

// Every result. A result stays valid until the bus's next frame tick; a
// sender reads it at once and keeps no reference.
class IMsgRst : public IPool {
 public:
  virtual std::int64_t _L() const = 0;
  virtual int _I() const = 0;
  virtual bool _B() const = 0;
  virtual std::string _S() const = 0;
};

// A handler: takes the payload, returns a pooled result or nullptr (none).
using MsgHandler = std::function<IMsgRst*(IMsg*)>;

// The payload as the class a handler expects, or nullptr when the sender used
// another class (several ids accept two payload classes).
template <class T>
T* MsgAs(IMsg* msg) {
  return dynamic_cast<T*>(msg);
}
