#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/IMgr.h"
#include "core/IMsg.h"
#include "core/MsgID.h"

// What the bus asks of a bound messager.
class IMessager {
 public:
  virtual ~IMessager() = default;
  virtual void Bind(MsgID id, MsgHandler handler) = 0;
  // The handler bound for `id`, or nullptr.
  virtual const MsgHandler* TryValue(MsgID id) const = 0;
};

// Base of every message-handling manager. Construction binds SCREEN_SWITCH to
// the virtual _ScreenSwith and appends the messager to the bus, so the bus
// visits handlers in construction order. Subclasses bind their own messages
// in InitMgr.
class MessagerBase : public IMgr, public IMessager {
 public:
  // Later: the messager is not appended at construction (the registry is
  // built before the bus exists and appends itself once it does).
  enum class BindMode { Bus, Later };

  explicit MessagerBase(BindMode mode = BindMode::Bus);
  ~MessagerBase() override;

  MessagerBase(const MessagerBase&) = delete;
  MessagerBase& operator=(const MessagerBase&) = delete;

  void InitMgr() override {}

  // The first binding of an id wins; a second one is ignored. Change the
  // reaction to SCREEN_SWITCH by overriding _ScreenSwith, never by binding.
  void Bind(MsgID id, MsgHandler handler) override;
  const MsgHandler* TryValue(MsgID id) const override;

  // Member-function form: Bind(MsgID::OpenShop, &ShopMgr::OpenShop).
  template <class C>
  void Bind(MsgID id, IMsgRst* (C::*method)(IMsg*)) {
    C* self = static_cast<C*>(this);
    Bind(id, MsgHandler([self, method](IMsg* msg) { return (self->*method)(msg); }));
  }

  // SCREEN_SWITCH reaction; managers that own windows close them here.
  virtual IMsgRst* _ScreenSwith(IMsg* msg);
  // Append this messager to the bus. Runs from the constructor in
  // BindMode::Bus (the base version: C++ constructors do not dispatch to
  // overrides), or whenever a subclass built in BindMode::Later calls it.
  virtual void InitBind();

  std::unordered_map<std::uint16_t, MsgHandler> _Data;
};
