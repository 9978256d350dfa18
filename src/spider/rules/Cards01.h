#pragma once
// A complete game layout: keyed lists of card records. Keys are
// area * 100 + index (100 stock, 200..209 columns, 300..307 collect piles).
// The lists are kept in the order their keys were first created, because
// the saved game is written list by list in that order.
//
// A Cards01 owns its records and returns them to their pool when it is
// recycled. Instances are pooled too: a snapshot is taken before every move,
// and a warm pool makes that free of allocations.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "spider/rules/CardInfo01.h"

class Cards01 {
 public:
  using List = std::vector<CardInfo01*>;
  struct Entry {
    int key = 0;
    List list;
  };
  struct Recycler {
    void operator()(Cards01* cards) const;
  };
  using Ptr = std::unique_ptr<Cards01, Recycler>;

  // A cleared layout from the pool.
  static Ptr New();
  static long CreateCount();

  Cards01() { _index.fill(-1); }
  Cards01(const Cards01&) = delete;
  Cards01& operator=(const Cards01&) = delete;
  ~Cards01();

  // The list of a key, created empty when absent. References stay valid
  // while the layout lives (new keys never move existing lists).
  List& Get(int key);
  // The list of a key, or null when the key was never created.
  const List* Find(int key) const;
  // Append a record (the layout takes ownership).
  void Add(int key, CardInfo01* card);

  // The run-status pass on one list (a column). Returns the length of the
  // movable same-colour run ending at the bottom card; 13 means a complete
  // king-to-ace run lies there. An empty list gives 0.
  int RunStatus(int key);
  // The same pass under a given suit count, not the one in play (a solver's
  // line is checked while another game may be on the table).
  int RunStatus(int key, COLOR_TYPE colors);
  // RunStatus and, when it completes a run, the collection request
  // (CARD01_COLLECT with the column) for a column key.
  void SortStatus(int key);

  // A deep copy: new records, same keys in the same order, same lists.
  Ptr DeepCopy() const;

  // Lists in creation order.
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.begin() + static_cast<std::ptrdiff_t>(_used); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.begin() + static_cast<std::ptrdiff_t>(_used); }
  size_t KeyCount() const { return _used; }
  size_t CardCount() const;

  // Drop every record and key (records go back to their pool).
  void Reset();

  // The same non-empty lists in the same order holding equal records (all
  // five fields).
  bool SameAs(const Cards01& other) const;

  // The kind of move this layout was snapshotted for (undo).
  OPERATE _STATUS = OPERATE::NONE;
  bool _Reseted = false;

 private:
  static constexpr int kIndexBase = 100;
  static constexpr int kIndexSize = 300;  // keys 100..399 are looked up directly
  Entry& Create(int key);
  int IndexOf(int key) const;

  std::deque<Entry> _entries;  // [0, _used) are live; the rest are spare
  size_t _used = 0;
  std::array<int16_t, kIndexSize> _index{};
};
