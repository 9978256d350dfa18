#pragma once
// The registry from card id to the card's on-screen view. The board supplies
// the view class through a factory; without one (headless engine, tests of
// the rules) no views exist and every operation is a no-op on an empty map.

#include <array>
#include <functional>

class CardInfo01;

// What the registry needs of a card view.
class ICardView {
 public:
  virtual ~ICardView() = default;
  // Point the view at a record (after a deal, an undo or a restore).
  virtual void SetCard(CardInfo01* record) = 0;
  virtual CardInfo01* Card() const = 0;
  // Make the view invisible (its record lies in the stock or a collect pile).
  virtual void Hide() = 0;
  // Render again (after an orientation change).
  virtual void Render() = 0;
  // Return the view to its pool; the registry forgets it.
  virtual void Release() = 0;
};

class CardPools {
 public:
  using Factory = std::function<ICardView*(CardInfo01* record)>;
  // Installed by the board; null removes it (existing views are released).
  static void SetFactory(Factory factory);
  static bool HasFactory();

  // Create and register the view of a new record.
  static ICardView* Set(CardInfo01* record);
  // The registered view of the record's id, created and registered when absent.
  static ICardView* Get(CardInfo01* record);
  // The registered view of an id, or null.
  static ICardView* Find(int id);
  // Release every view and empty the map.
  static void Clear();
  // Re-point every view at the record of its id in the current store.
  static void SetCards();
  // Hide every view whose record lies in the stock or a collect pile.
  static void RefreshHide();
  // Re-render every view.
  static void SwithScreen();
  static int Count();

 private:
  static inline std::array<ICardView*, 104> _Data{};
};
