/*
 * Stores a layout as entries in creation order, with a direct index from key to entry, and
 * recycles both layouts and card records. New hands out a layout from the pool, and the smart
 * pointer's Recycler empties it and puts it back instead of deleting it. Entries past _used are
 * spare and keep their lists' memory for the next use. The run-status pass writes each card's
 * status, and SortStatus turns a complete run into a collection request.
 */
#include "spider/rules/Cards01.h"

#include <vector>

#include "spider/rules/CardCore01.h"
#include "spider/rules/SpiderBus.h"

namespace {
struct LayoutPool {
  std::vector<std::unique_ptr<Cards01>> all;
  std::vector<Cards01*> idle;
};
// Never destroyed: layouts held in class-level members are recycled during
// static destruction, after which a destroyed pool could not take them.
LayoutPool& Pool() {
  static LayoutPool* pool = new LayoutPool;
  return *pool;
}
}  // namespace

void Cards01::Recycler::operator()(Cards01* cards) const {
  // A layout already in the pool is skipped, since a second entry in idle would hand one layout to
  // two owners.
  if (cards == nullptr || cards->_Reseted) return;
  cards->Reset();
  cards->_Reseted = true;
  Pool().idle.push_back(cards);
}

Cards01::Ptr Cards01::New() {
  LayoutPool& pool = Pool();
  Cards01* cards;
  if (pool.idle.empty()) {
    pool.all.push_back(std::make_unique<Cards01>());
    cards = pool.all.back().get();
  } else {
    cards = pool.idle.back();
    pool.idle.pop_back();
  }
  cards->_Reseted = false;
  cards->_STATUS = OPERATE::NONE;
  return Ptr(cards);
}

long Cards01::CreateCount() { return static_cast<long>(Pool().all.size()); }

Cards01::~Cards01() { Reset(); }

int Cards01::IndexOf(int key) const {
  const int i = key - kIndexBase;
  if (i >= 0 && i < kIndexSize) return _index[static_cast<size_t>(i)];
  for (size_t e = 0; e < _used; ++e)
    if (_entries[e].key == key) return static_cast<int>(e);
  return -1;
}

Cards01::Entry& Cards01::Create(int key) {
  // A deque grows at its end without moving its elements, so references from earlier Get calls
  // hold.
  if (_used == _entries.size()) _entries.emplace_back();
  Entry& entry = _entries[_used];
  entry.key = key;
  entry.list.clear();
  const int i = key - kIndexBase;
  if (i >= 0 && i < kIndexSize) _index[static_cast<size_t>(i)] = static_cast<int16_t>(_used);
  ++_used;
  return entry;
}

Cards01::List& Cards01::Get(int key) {
  const int at = IndexOf(key);
  if (at >= 0) return _entries[static_cast<size_t>(at)].list;
  return Create(key).list;
}

const Cards01::List* Cards01::Find(int key) const {
  const int at = IndexOf(key);
  return at >= 0 ? &_entries[static_cast<size_t>(at)].list : nullptr;
}

void Cards01::Add(int key, CardInfo01* card) {
  if (card != nullptr) Get(key).push_back(card);
}

size_t Cards01::CardCount() const {
  size_t n = 0;
  for (const Entry& e : *this) n += e.list.size();
  return n;
}

void Cards01::Reset() {
  for (size_t e = 0; e < _used; ++e) {
    Entry& entry = _entries[e];
    for (CardInfo01* card : entry.list) CardInfo01::Put(card);
    entry.list.clear();
    // Only the slots of live keys are cleared, which leaves the whole index at -1 without a pass
    // over its 300 places.
    const int i = entry.key - kIndexBase;
    if (i >= 0 && i < kIndexSize) _index[static_cast<size_t>(i)] = -1;
  }
  _used = 0;
  _STATUS = OPERATE::NONE;
}

int Cards01::RunStatus(int key) { return RunStatus(key, CardCore01::_ColorType); }

int Cards01::RunStatus(int key, COLOR_TYPE colors) {
  const int at = IndexOf(key);
  if (at < 0) return 0;
  List& list = _entries[static_cast<size_t>(at)].list;
  if (list.empty()) return 0;
  int counter = 0;
  // Walk from the exposed card upwards. A face-down card is always HIDE,
  // the exposed one included: only a face-up card may ever be picked up,
  // and a card still flying in face down must not count towards a run.
  for (size_t n = list.size(); n-- > 0;) {
    CardInfo01* card = list[n];
    if (!card->_show) {
      card->_status = STATUS::HIDE;
      continue;
    }
    if (n + 1 == list.size()) {
      card->_status = STATUS::SHOW;
      counter = 1;
      continue;
    }
    const CardInfo01* below = list[n + 1];
    // The card below was classified a moment ago in this walk, so the first break masks the
    // face-up cards above it. Numbers 9, 7, 6, 5 in one colour, top to bottom, give 3: 9 does not
    // follow 7 and becomes SHOW_MASK.
    if (below->_status == STATUS::SHOW && CardCore01::GetNumber(below->_id) + 1 == CardCore01::GetNumber(card->_id) &&
        CardCore01::GetColor(below->_id, colors) == CardCore01::GetColor(card->_id, colors)) {
      card->_status = STATUS::SHOW;
      ++counter;
    } else {
      card->_status = STATUS::SHOW_MASK;
    }
  }
  return counter;
}

void Cards01::SortStatus(int key) {
  const int counter = RunStatus(key);
  // Key 203 gives column 3, while pile key 300 gives 100 and is refused, so a finished pile raises
  // no request.
  const int column = key - CardArea::DeskTop * 100;
  if (counter == 13 && column >= 0 && column < CardArea::Columns) SpiderBus::Collect(column);
}

Cards01::Ptr Cards01::DeepCopy() const {
  Ptr copy = New();
  copy->_STATUS = _STATUS;
  for (const Entry& e : *this) {
    // Going through Get in entry order gives the copy the same key order, empty lists included.
    List& list = copy->Get(e.key);
    list.reserve(e.list.size());
    for (const CardInfo01* card : e.list) {
      CardInfo01* clone = CardInfo01::Get();
      clone->_Clone(*card);
      list.push_back(clone);
    }
  }
  return copy;
}

bool Cards01::SameAs(const Cards01& other) const {
  // Lists that hold cards, in order; an empty list is no different from an
  // absent one (it is neither drawn nor saved).
  auto nextFull = [](const Cards01& c, size_t e) {
    while (e < c._used && c._entries[e].list.empty()) ++e;
    return e;
  };
  size_t a = nextFull(*this, 0);
  size_t b = nextFull(other, 0);
  // Lists are compared by position, so equal lists whose keys were created in another order count
  // as different.
  while (a < _used && b < other._used) {
    const Entry& x = _entries[a];
    const Entry& y = other._entries[b];
    if (x.key != y.key || x.list.size() != y.list.size()) return false;
    for (size_t i = 0; i < x.list.size(); ++i) {
      const CardInfo01& p = *x.list[i];
      const CardInfo01& q = *y.list[i];
      if (p._id != q._id || p._slot != q._slot || p._show != q._show || p._status != q._status || p._type != q._type)
        return false;
    }
    a = nextFull(*this, a + 1);
    b = nextFull(other, b + 1);
  }
  return a >= _used && b >= other._used;
}
