/*
 * Keeps a handler table per messager for the bus to query, and takes the messager off the bus on
 * destruction.
 */
#include "core/MessagerBase.h"

#include "core/MessageCenter.h"

MessagerBase::MessagerBase(BindMode mode) {
  Bind(MsgID::SCREEN_SWITCH, MsgHandler([this](IMsg* msg) { return _ScreenSwith(msg); }));
  if (mode == BindMode::Bus) MessagerBase::InitBind();
}

MessagerBase::~MessagerBase() { MessageCenter::_UnbindMessger(this); }

void MessagerBase::Bind(MsgID id, MsgHandler handler) {
  _Data.try_emplace(static_cast<std::uint16_t>(id), std::move(handler));
}

const MsgHandler* MessagerBase::TryValue(MsgID id) const {
  auto it = _Data.find(static_cast<std::uint16_t>(id));
  // The pointer survives a handler that binds further ids while running, since a rehash of
  // unordered_map moves no elements.
  return it == _Data.end() ? nullptr : &it->second;
}

IMsgRst* MessagerBase::_ScreenSwith(IMsg* msg) {
  (void)msg;
  return nullptr;
}

void MessagerBase::InitBind() { MessageCenter::_BindMessger(this); }
