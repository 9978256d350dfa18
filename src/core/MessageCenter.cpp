#include "core/MessageCenter.h"

#include <algorithm>
#include <string>

#include "core/PoolsMgr.h"
#include "engine/Log.h"

MessageCenter* MessageCenter::_Inst = nullptr;

MessageCenter::MessageCenter() { _Inst = this; }

MessageCenter::~MessageCenter() {
  if (_Inst == this) _Inst = nullptr;
  // Results still queued belong to the bus; the pools may already be gone
  // when the bus goes at exit, so release them directly.
  while (!_RecycleData.empty()) {
    delete _RecycleData.front();
    _RecycleData.pop_front();
  }
}

IMsgRst* MessageCenter::SendMessage(IMsg* msg, bool _NeedCbValue) {
  (void)_NeedCbValue;
  if (!msg) return nullptr;
  if (!_Inst) {
    engine::Log::Debug("message " + std::string(MsgIDName(msg->_ID)) + " sent before the bus exists");
    PoolsMgr::Reset(msg);
    return nullptr;
  }
  return _Inst->Dispatch(msg);
}

void MessageCenter::_BindMessger(IMessager* messager) {
  if (_Inst) _Inst->BindMessger(messager);
}

void MessageCenter::_UnbindMessger(IMessager* messager) {
  if (!_Inst) return;
  auto& list = _Inst->_Msgr;
  list.erase(std::remove(list.begin(), list.end(), messager), list.end());
}

void MessageCenter::BindMessger(IMessager* messager) { _Msgr.push_back(messager); }

IMsgRst* MessageCenter::Dispatch(IMsg* msg) {
  IMsgRst* result = nullptr;
  bool handled = false;
  // By index, re-reading the size each step: a handler may bind new
  // messagers (InitMgrCtrl binds the whole second list) and they are
  // visited by this same dispatch.
  for (std::size_t i = 0; i < _Msgr.size(); ++i) {
    const MsgHandler* handler = _Msgr[i]->TryValue(msg->_ID);
    if (!handler) continue;
    handled = true;
    result = (*handler)(msg);
    if (result) _RecycleData.push_back(result);
  }
  if (!handled) LogUnhandled(msg->_ID);
  PoolsMgr::Reset(msg);
  return result;
}

void MessageCenter::LogUnhandled(MsgID id) {
  // Makes flows whose receiver is not bound (yet) visible in the log. Some
  // are sent every few frames (the banner wish before the ad controller
  // exists), so after the first line only every thousandth one is written.
  const int count = ++_Unhandled[static_cast<std::uint16_t>(id)];
  if (count == 1) {
    engine::Log::Debug("message " + std::string(MsgIDName(id)) + " has no handler");
  } else if (count % 1000 == 0) {
    engine::Log::Debug("message " + std::string(MsgIDName(id)) + " has no handler (" + std::to_string(count) +
                       " times)");
  }
}

void MessageCenter::OnUpdate(int tick) {
  (void)tick;
  while (!_RecycleData.empty()) {
    IMsgRst* r = _RecycleData.front();
    _RecycleData.pop_front();
    PoolsMgr::Reset(r);
  }
}
