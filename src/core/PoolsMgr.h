#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/IPool.h"
#include "core/RingQueue.h"

// Creates a new object of one kind. Kinds are registered in the factory
// table (PoolsMgr::RegisterFactory); the bus's payloads and results are
// registered by core itself, other kinds by their owners, or implicitly by
// the typed PoolsMgr::Get<T>().
using PoolFactory = IPool* (*)();

class PoolBase {
 public:
  explicit PoolBase(PoolType kind) : type(kind) {}
  virtual ~PoolBase();

  PoolBase(const PoolBase&) = delete;
  PoolBase& operator=(const PoolBase&) = delete;

  // An idle object (the one returned longest ago) or a new one.
  virtual IPool* Get();
  // Take an object back: clear it, queue it once, dispose of the surplus.
  virtual void Reset(IPool* obj);
  // Dispose of every idle object.
  virtual void ClearAll();

  PoolType type;
  RingQueue<IPool*> queue;
  int CreateCount = 0;
  int maxCount = 999;

 protected:
  virtual IPool* Create() = 0;

 private:
  void Destroy(IPool* obj);
  // Every object this pool made and has not destroyed, idle or handed out.
  // Grows only when a new object is made, so Get stays allocation-free once
  // warm; an object still out when the process ends (a flight playing at
  // quit) stays owned here instead of becoming an orphan.
  std::vector<IPool*> made_;
};

// The only pool class: creates objects through the factory of its kind.
class PoolsGeneral final : public PoolBase {
 public:
  PoolsGeneral(PoolType kind, PoolFactory factory) : PoolBase(kind), factory_(factory) {}

 protected:
  IPool* Create() override;

 private:
  PoolFactory factory_;
};

class PoolsMgr {
 public:
  static PoolsMgr& Inst();

  // An object of that kind, not idle; nullptr (and an error log line) for
  // a kind that has no factory.
  static IPool* Get(PoolType type);

  // Typed form: registers T's factory on first use, then gets one.
  // T needs `static constexpr PoolType kPoolType` and a default constructor.
  template <class T>
  static T* Get() {
    if (!HasFactory(T::kPoolType)) RegisterFactory(T::kPoolType, []() -> IPool* { return new T(); });
    return static_cast<T*>(Get(T::kPoolType));
  }

  // Return an object to its pool; nullptr is ignored. The pool takes
  // ownership: an object of a kind never obtained through Get is logged
  // and deleted.
  static void Reset(IPool* obj);

  static void RegisterFactory(PoolType type, PoolFactory factory);
  static bool HasFactory(PoolType type);

  // The pool of a kind, or nullptr before its first Get.
  static PoolBase* Find(PoolType type);

  std::unordered_map<int, std::unique_ptr<PoolBase>> Dic;

 private:
  PoolsMgr();
  std::unordered_map<int, PoolFactory> factories_;
};
