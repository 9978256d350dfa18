/*
 * Card records live in blocks that are never freed, and a free list passes them out and takes them
 * back. Get takes a record and clears it, Put clears it and returns it, and _Reseted tells which
 * side it is on.
 */
#include "spider/rules/CardInfo01.h"

#include <memory>
#include <vector>

#include "spider/rules/CardCore01.h"

namespace {
struct RecordPool {
  // Records are allocated in blocks so that a warm pool never allocates and
  // a cold one allocates once per 128 records.
  std::vector<std::unique_ptr<CardInfo01[]>> blocks;
  std::vector<CardInfo01*> idle;
  static constexpr int kBlock = 128;

  CardInfo01* Take() {
    if (idle.empty()) {
      blocks.push_back(std::make_unique<CardInfo01[]>(kBlock));
      CardInfo01* block = blocks.back().get();
      idle.reserve(idle.size() + kBlock);
      // Pushed from the highest index down, so Take, which pops from the end, hands out a new
      // block from index 0 upwards.
      for (int i = kBlock - 1; i >= 0; --i) {
        block[i]._Reseted = true;
        idle.push_back(&block[i]);
      }
    }
    CardInfo01* card = idle.back();
    idle.pop_back();
    return card;
  }
};

// Never destroyed: stores held in class-level members give their records
// back during static destruction.
RecordPool& Pool() {
  static RecordPool* pool = new RecordPool;
  return *pool;
}
}  // namespace

CardInfo01* CardInfo01::Get() {
  CardInfo01* card = Pool().Take();
  card->Reset();
  // Reset leaves this mark alone, so it is lowered here; otherwise Put would take the record for
  // an idle one.
  card->_Reseted = false;
  return card;
}

void CardInfo01::Put(CardInfo01* card) {
  if (card == nullptr) return;
  card->Reset();
  // A record listed twice would be handed to two owners.
  if (card->_Reseted) return;
  card->_Reseted = true;
  Pool().idle.push_back(card);
}

long CardInfo01::CreateCount() { return static_cast<long>(Pool().blocks.size()) * RecordPool::kBlock; }

long CardInfo01::IdleCount() { return static_cast<long>(Pool().idle.size()); }

void CardInfo01::Reset() {
  _id = -1;
  _slot = -1;
  _show = false;
  _status = STATUS::HIDE;
  _type = CARD_TYPE::DEAL;
}

void CardInfo01::SetID(int id) {
  _id = id;
  _show = false;
  _status = STATUS::NONE;
}

void CardInfo01::SetShow(bool show) {
  _show = show;
  // Turning a card up leaves the status as it was, so the caller sets it.
  if (!show) _status = STATUS::HIDE;
}

// _Reseted is left out because it describes the pool state of this record, not the card.
void CardInfo01::_Clone(const CardInfo01& other) {
  _id = other._id;
  _slot = other._slot;
  _show = other._show;
  _status = other._status;
  _type = other._type;
}

int CardInfo01::Color() const { return CardCore01::GetColor(_id); }
int CardInfo01::Number() const { return CardCore01::GetNumber(_id); }
