/*
 * Recycles objects by kind, so that steady traffic reuses them instead of allocating.
 * PoolsMgr::Get looks up the pool for a kind, building it from the factory table at first need,
 * and the pool serves its oldest idle object or makes one. PoolsMgr::Reset finds the way back
 * through the object's own kind. The _Reseted flag marks an object as idle and keeps it from being
 * queued twice. Nothing here locks, so the pools must not be used from several threads at once.
 */
#include "core/PoolsMgr.h"

#include <algorithm>
#include <string>

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "engine/Log.h"

// Frees idle objects only; those still handed out are left alone. Inside a destructor the call
// resolves to PoolBase's own ClearAll.
PoolBase::~PoolBase() { ClearAll(); }

IPool* PoolBase::Get() {
  IPool* obj = nullptr;
  if (!queue.empty()) {
    obj = queue.front();
    queue.pop_front();
  } else {
    obj = Create();
    if (!obj) return nullptr;
    ++CreateCount;
    made_.push_back(obj);
  }
  obj->_Reseted = false;
  return obj;
}

void PoolBase::Reset(IPool* obj) {
  // Runs even for an object that is already idle; only the queueing below is guarded.
  obj->Reset();
  // Already idle: a second return must not queue it twice.
  if (obj->_Reseted) return;
  // With maxCount at 999, an object returned while 999 are idle is deleted at once, so the caller
  // must not touch its pointer after the return.
  if (static_cast<int>(queue.size()) >= maxCount) {
    Destroy(obj);
    return;
  }
  obj->_Reseted = true;
  queue.push_back(obj);
}

void PoolBase::ClearAll() {
  while (!queue.empty()) {
    IPool* obj = queue.front();
    queue.pop_front();
    Destroy(obj);
  }
}

void PoolBase::Destroy(IPool* obj) {
  // Taken off the list before deletion, so made_ keeps no dangling pointer. The search is linear
  // in the number of live objects.
  std::erase(made_, obj);
  obj->Dispose();
  delete obj;
}

IPool* PoolsGeneral::Create() { return factory_ ? factory_() : nullptr; }

namespace {
template <class T>
IPool* Make() {
  return new T();
}
}  // namespace

PoolsMgr::PoolsMgr() {
  // The bus's own kinds; the game's other kinds come with their owners.
  factories_[static_cast<int>(PoolType::MsgRstInt)] = &Make<MsgRstInt>;
  factories_[static_cast<int>(PoolType::MsgRstBool)] = &Make<MsgRstBool>;
  factories_[static_cast<int>(PoolType::MsgNil)] = &Make<MsgNil>;
  factories_[static_cast<int>(PoolType::MsgInt)] = &Make<MsgInt>;
  factories_[static_cast<int>(PoolType::MsgInt2)] = &Make<MsgInt2>;
  factories_[static_cast<int>(PoolType::MsgInt2Cb)] = &Make<MsgInt2Cb>;
  factories_[static_cast<int>(PoolType::MsgInt3)] = &Make<MsgInt3>;
  factories_[static_cast<int>(PoolType::MsgInt4)] = &Make<MsgInt4>;
  factories_[static_cast<int>(PoolType::MsgString)] = &Make<MsgString>;
  factories_[static_cast<int>(PoolType::MsgString2)] = &Make<MsgString2>;
  factories_[static_cast<int>(PoolType::MsgCallBackBool)] = &Make<MsgCallBackBool>;
  factories_[static_cast<int>(PoolType::MsgTaskType)] = &Make<MsgTaskType>;
  factories_[static_cast<int>(PoolType::MsgStringLong)] = &Make<MsgStringLong>;
  factories_[static_cast<int>(PoolType::MsgCbVec2Img)] = &Make<MsgCbVec2Img>;
}

PoolsMgr& PoolsMgr::Inst() {
  // Never destroyed: objects may be handed back while other statics are
  // torn down at exit.
  static PoolsMgr* inst = new PoolsMgr();
  return *inst;
}

IPool* PoolsMgr::Get(PoolType type) {
  PoolsMgr& self = Inst();
  const int key = static_cast<int>(type);
  auto it = self.Dic.find(key);
  if (it == self.Dic.end()) {
    auto factory = self.factories_.find(key);
    if (factory == self.factories_.end()) {
      engine::Log::Error("pools have no factory for type " + std::string(PoolTypeName(type)));
      return nullptr;
    }
    // The pool copies the factory pointer, so a later RegisterFactory for this kind does not
    // affect it.
    it = self.Dic.emplace(key, std::make_unique<PoolsGeneral>(type, factory->second)).first;
  }
  return it->second->Get();
}

void PoolsMgr::Reset(IPool* obj) {
  if (!obj) return;
  PoolBase* pool = Find(obj->_PoolType());
  if (!pool) {
    engine::Log::Warning("pools not have type list " + std::string(PoolTypeName(obj->_PoolType())));
    obj->Dispose();
    delete obj;
    return;
  }
  pool->Reset(obj);
}

void PoolsMgr::RegisterFactory(PoolType type, PoolFactory factory) {
  Inst().factories_[static_cast<int>(type)] = factory;
}

bool PoolsMgr::HasFactory(PoolType type) {
  PoolsMgr& self = Inst();
  return self.factories_.find(static_cast<int>(type)) != self.factories_.end();
}

PoolBase* PoolsMgr::Find(PoolType type) {
  PoolsMgr& self = Inst();
  auto it = self.Dic.find(static_cast<int>(type));
  return it == self.Dic.end() ? nullptr : it->second.get();
}
