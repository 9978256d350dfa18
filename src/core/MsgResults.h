#pragma once

#include <cstdint>
#include <string>

#include "core/IMsg.h"

// Int result. `_B` is true only for exactly 1, so "int 1" doubles as "done".
class MsgRstInt final : public IMsgRst {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgRstInt;

  static MsgRstInt* Get(int value);
  // A pooled result of 1 / of 0 (a fresh pooled object each call).
  static MsgRstInt* One() { return Get(1); }
  static MsgRstInt* Zero() { return Get(0); }

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Result = 0; }

  std::int64_t _L() const override { return _Result; }
  int _I() const override { return _Result; }
  bool _B() const override { return _Result == 1; }
  std::string _S() const override { return std::to_string(_Result); }

  int _Result = 0;
};

class MsgRstBool final : public IMsgRst {
 public:
  static constexpr PoolType kPoolType = PoolType::MsgRstBool;

  static MsgRstBool* Get(bool value);

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override { _Result = false; }

  std::int64_t _L() const override { return _Result ? 1 : 0; }
  int _I() const override { return _Result ? 1 : 0; }
  bool _B() const override { return _Result; }
  std::string _S() const override { return _Result ? "True" : "False"; }

  bool _Result = false;
};
