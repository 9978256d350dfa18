#pragma once
// The theme painter: gives card buttons their face and back in the chosen
// themes, keeps the theme choices and purchases, and shows the chosen table
// background.
//
// A card button (component "SingleCard" of package "Card") has a loader
// "_Theme" for the back and a child component "card" with the loaders "pm"
// (face base), "icon" (rank), "p1" (small suit), "p2" (large suit or court
// picture) and the controller "type" (0 pip card, 1 court picture).
#include <map>
#include <memory>
#include <string>

namespace gui {
class Object;
class Component;
class Loader;
}  // namespace gui

class ThemeCtrl {
 public:
  // Theme kinds, as stored and as the theme window's tabs.
  static constexpr int FRONT = 0;       // card faces, "_Card01FrontTheme"
  static constexpr int BACK = 1;        // card backs, "_Card01BackgroundTheme"
  static constexpr int BACKGROUND = 2;  // table, "_Card01Theme"
  static constexpr int kFrontCount = 10, kBackCount = 11, kBackgroundCount = 6;

  // The images a face is made of (item names in package "Card"); all empty
  // for id -1. `type` is the card's controller "type".
  struct Face {
    std::string icon, pm, p1, p2;
    int type = 0;
  };

  // Paints back and face (of id mod 52) in the current themes and records the
  // button, so a later theme change repaints it.
  static void SetCard(gui::Component* button, int id);
  // Paints without recording (the collect animations' short-lived cards);
  // the back only when withBack.
  static void _SetCard(gui::Component* button, int id, bool withBack);
  // Paints the face of id in face theme `theme`; id -1 empties the four loaders.
  static void SetFront(gui::Component* button, int id, int theme);
  // Paints the back in back theme `theme`.
  static void SetBackground(gui::Component* button, int theme);

  // Stores the index of a kind and repaints every recorded button (faces for
  // kind 0, backs otherwise); a new table also sends RefreshTheme.
  static void SetTheme(int kind, int index);
  static int GetTheme(int kind);
  // Theme numbers are kind * 100 + index.
  static bool HasBuy(int n);
  static void Buy(int n);

  // Shows the chosen table in `loader`. Tables other than the first live in
  // their own packages; the one loaded before is unloaded.
  static void __SetBlackground(gui::Loader* loader);

  // ---- the naming rules ----
  static std::string Prefix(int theme);
  // The face of card id (0..103 or -1) in face theme `theme`, under the suit
  // count in play.
  static Face FaceOf(int id, int theme);
  static std::string BackImage(int theme);
  // The package and picture of table theme n.
  static std::string BackgroundPackage(int n);
  static std::string BackgroundImage(int n);

  // Every card button given a face by SetCard, with the id it shows. Entries
  // whose button has gone are dropped at the next repaint.
  struct Record {
    std::weak_ptr<gui::Object> button;
    int id = -1;
  };
  static inline std::map<const gui::Object*, Record> _Data;
  // The table-background package currently loaded (empty for the first table).
  static inline std::string _PkgName;

  // Forget recorded buttons (tests; a new run).
  static void Reset();

 private:
  static void Repaint(bool fronts);
};
