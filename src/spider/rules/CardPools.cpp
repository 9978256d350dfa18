/*
 * Keeps at most one view per card id, made by the installed factory on first need. Records change
 * whenever a deal or an undo swaps the store, so Set, Get and SetCards point the existing view at
 * the new record instead of making another.
 */
#include "spider/rules/CardPools.h"

#include <utility>

#include "spider/rules/CardCore01.h"

namespace {
CardPools::Factory& FactoryRef() {
  static CardPools::Factory* factory = new CardPools::Factory;
  return *factory;
}
bool ValidId(int id) { return id >= 0 && id < CardArea::CardCount; }
}  // namespace

void CardPools::SetFactory(Factory factory) {
  // Views of the previous factory are released before it is replaced.
  Clear();
  FactoryRef() = std::move(factory);
}

bool CardPools::HasFactory() { return static_cast<bool>(FactoryRef()); }

ICardView* CardPools::Set(CardInfo01* record) {
  if (record == nullptr || !ValidId(record->_id) || !FactoryRef()) return nullptr;
  ICardView*& slot = _Data[static_cast<size_t>(record->_id)];
  if (slot != nullptr) {
    // A new record for an id that still has a view: re-use the view.
    slot->SetCard(record);
    return slot;
  }
  // If the factory answers null the slot stays empty, and the next request tries again.
  slot = FactoryRef()(record);
  return slot;
}

ICardView* CardPools::Get(CardInfo01* record) {
  if (record == nullptr || !ValidId(record->_id)) return nullptr;
  ICardView* view = _Data[static_cast<size_t>(record->_id)];
  if (view == nullptr) return Set(record);
  if (view->Card() != record) view->SetCard(record);
  return view;
}

ICardView* CardPools::Find(int id) { return ValidId(id) ? _Data[static_cast<size_t>(id)] : nullptr; }

void CardPools::Clear() {
  for (ICardView*& view : _Data) {
    if (view != nullptr) {
      ICardView* released = view;
      // Emptied before Release, so a lookup during the release no longer finds this view.
      view = nullptr;
      released->Release();
    }
  }
}

// Rebinds existing views and creates none: Find answers null for an id without one.
void CardPools::SetCards() {
  if (!CardCore01::_Cards) return;
  for (auto& entry : *CardCore01::_Cards)
    for (CardInfo01* card : entry.list)
      if (ICardView* view = Find(card->_id)) view->SetCard(card);
}

void CardPools::RefreshHide() {
  for (ICardView* view : _Data) {
    if (view == nullptr || view->Card() == nullptr) continue;
    const CARD_TYPE type = view->Card()->_type;
    if (type == CARD_TYPE::DEAL || type == CARD_TYPE::COLLECT) view->Hide();
  }
}

void CardPools::SwithScreen() {
  for (ICardView* view : _Data)
    if (view != nullptr) view->Render();
}

int CardPools::Count() {
  int n = 0;
  for (ICardView* view : _Data) n += view != nullptr ? 1 : 0;
  return n;
}
