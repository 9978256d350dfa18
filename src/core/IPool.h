#pragma once

#include "core/PoolType.h"

// Every pooled class. The pool owns an object while it is idle; whoever took
// it with PoolsMgr::Get holds it until handing it back with PoolsMgr::Reset.
class IPool {
 public:
  virtual ~IPool() = default;

  // The kind, fixed per class.
  virtual PoolType _PoolType() const = 0;
  // Clear the object for reuse (views hide their component).
  virtual void Reset() = 0;
  // Release it for good; called just before the pool deletes a surplus
  // object. Most pooled classes have nothing to release.
  virtual void Dispose() {}

  // True while the object is idle in its pool.
  bool _Reseted = false;
};
