#pragma once
// One card record. Records are identity objects: a record keeps its address
// while it moves between the lists of one store, so a card view can point at
// it. Records are recycled through a free list, because every undo snapshot
// copies all 104 of them.

#include <cstdint>

#include "spider/rules/CardTypes.h"

class CardInfo01 {
 public:
  // The persisted fields, in saved-game order.
  int32_t _id = -1;
  int32_t _slot = -1;
  bool _show = false;
  STATUS _status = STATUS::HIDE;
  CARD_TYPE _type = CARD_TYPE::DEAL;
  // True while the record is idle in its pool.
  bool _Reseted = false;

  // Take a cleared record from the pool (or create one).
  static CardInfo01* Get();
  // Return a record to the pool; null and double returns are harmless.
  static void Put(CardInfo01* card);
  // Records ever created (for allocation accounting in benchmarks and tests).
  static long CreateCount();
  static long IdleCount();

  void Reset();
  void SetID(int id);       // id, face down, status NONE
  void SetShow(bool show);  // turning face down forces HIDE
  void SetType(CARD_TYPE type) { _type = type; }
  void SetStatus(STATUS status) { _status = status; }
  void SetIndex(int slot) { _slot = slot; }
  void _Clone(const CardInfo01& other);  // the five persisted fields

  int ID() const { return _id; }
  int Slot() const { return _slot; }
  int Area() const { return static_cast<int>(_type); }
  bool Show() const { return _show; }
  STATUS Status() const { return _status; }
  int Color() const;   // the colour under the current suit count
  int Number() const;  // rank index 0 (ace) .. 12 (king)
};
