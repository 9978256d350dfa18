#include "spider/board/ThemeCtrl.h"

#include <vector>

#include "core/Msg.h"
#include "data/PlayerPrefsMgr.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "spider/rules/CardCore01.h"

namespace {

constexpr const char* kCardPackage = "Card";

// Kept as strings: the preferences take one, and a card painted every frame
// of a flight should not build its key each time.
const std::string& KeyOf(int kind) {
  static const std::string kFront = "_Card01FrontTheme", kBack = "_Card01BackgroundTheme", kTable = "_Card01Theme";
  switch (kind) {
    case ThemeCtrl::FRONT: return kFront;
    case ThemeCtrl::BACK: return kBack;
    default: return kTable;
  }
}

gui::Loader* LoaderOf(gui::Component* parent, const char* name) {
  if (!parent) return nullptr;
  gui::Object* o = parent->GetChild(name);
  return o ? o->AsLoader() : nullptr;
}

void Show(gui::Loader* loader, const std::string& item) {
  if (loader) loader->SetItem(kCardPackage, item);
}

}  // namespace

std::string ThemeCtrl::Prefix(int theme) {
  switch (theme) {
    case 2:
    case 3: return "p3";
    case 4:
    case 5: return "p4";
    case 6:
    case 7: return "p5";
    case 8:
    case 9: return "p7";
    default: return "p1";  // themes 0 and 1, and any theme without a style of its own
  }
}

ThemeCtrl::Face ThemeCtrl::FaceOf(int id, int theme) {
  Face f;
  if (id < 0) return f;
  const int card = id % 52;
  const int c = CardCore01::GetColor(card);
  const int r = card / 4 + 1;
  const std::string P = Prefix(theme);
  // A four-colour deck inks its ranks in the suit's own colour, so each
  // colour has a rank picture of its own; two-colour decks share one per ink.
  const std::string W = P == "p4" ? "_" + std::to_string(c + 1) + "_" : (c == 1 || c == 3) ? "_2_" : "_1_";
  f.icon = P + W + std::to_string(r);
  f.pm = (theme == 6 || theme == 7) ? "PM_03" : "PM_01";
  f.p1 = P + "_ys_" + std::to_string(c + 1);
  const bool odd = theme == 1 || theme == 3 || theme == 5 || theme == 7 || theme == 9;
  if (odd && r >= 11) {
    static const char* const kCourt[] = {"_ys_huaJ", "_ys_huaQ", "_ys_huaK"};
    f.p2 = P + kCourt[r - 11];
    f.type = 1;
  } else if (r >= 11) {
    // The plain themes' courts: a small portrait where the pips show their
    // suit, so a court never reads as a pip card.
    static const char* const kEmblem[] = {"_ys2_huaJ", "_ys2_huaQ", "_ys2_huaK"};
    f.p2 = P + kEmblem[r - 11];
    f.type = 0;
  } else {
    f.p2 = P + "_ys2_" + std::to_string(c + 1);
    f.type = 0;
  }
  return f;
}

std::string ThemeCtrl::BackImage(int theme) {
  // A stored theme without a back of its own (an older or damaged value)
  // shows the first back rather than a blank card.
  if (theme < 0 || theme >= kBackCount) theme = 0;
  return "PM_F_" + std::to_string(theme + 1);
}

std::string ThemeCtrl::BackgroundPackage(int n) {
  return n == 0 ? std::string(kCardPackage) : "Background" + std::to_string(n + 1);
}

std::string ThemeCtrl::BackgroundImage(int n) { return "fengjingtu_" + std::to_string(n + 1); }

void ThemeCtrl::SetFront(gui::Component* button, int id, int theme) {
  if (!button) return;
  gui::Object* cardObj = button->GetChild("card");
  gui::Component* card = cardObj ? cardObj->AsComponent() : nullptr;
  if (!card) return;
  const Face f = FaceOf(id, theme);
  Show(LoaderOf(card, "icon"), f.icon);
  Show(LoaderOf(card, "pm"), f.pm);
  Show(LoaderOf(card, "p1"), f.p1);
  Show(LoaderOf(card, "p2"), f.p2);
  // id -1 leaves the controller alone: a face-down card has no picture
  if (id >= 0) {
    if (gui::Controller* type = card->GetController("type")) type->SetSelectedIndex(f.type);
  }
}

void ThemeCtrl::SetBackground(gui::Component* button, int theme) {
  if (!button) return;
  Show(LoaderOf(button, "_Theme"), BackImage(theme));
}

void ThemeCtrl::_SetCard(gui::Component* button, int id, bool withBack) {
  if (!button) return;
  if (withBack) SetBackground(button, GetTheme(BACK));
  SetFront(button, id < 0 ? -1 : id % 52, GetTheme(FRONT));
}

void ThemeCtrl::SetCard(gui::Component* button, int id) {
  if (!button) return;
  Record& rec = _Data[button];
  rec.button = button->weak_from_this();
  rec.id = id;
  _SetCard(button, id, true);
}

void ThemeCtrl::Repaint(bool fronts) {
  const int theme = GetTheme(fronts ? FRONT : BACK);
  // Painting may not add records, but collect the live buttons first so an
  // entry dropped on the way cannot invalidate the walk.
  std::vector<std::pair<std::shared_ptr<gui::Object>, int>> live;
  for (auto it = _Data.begin(); it != _Data.end();) {
    std::shared_ptr<gui::Object> b = it->second.button.lock();
    if (!b || b->IsDisposed()) {
      it = _Data.erase(it);
      continue;
    }
    live.emplace_back(std::move(b), it->second.id);
    ++it;
  }
  for (auto& [obj, id] : live) {
    gui::Component* button = obj->AsComponent();
    if (!button) continue;
    if (fronts)
      SetFront(button, id < 0 ? -1 : id % 52, theme);
    else
      SetBackground(button, theme);
  }
}

void ThemeCtrl::SetTheme(int kind, int index) {
  PlayerPrefsMgr::SetInt(KeyOf(kind), index);
  Repaint(kind == FRONT);
  if (kind == BACKGROUND) Msg::Send(MsgID::RefreshTheme);
}

int ThemeCtrl::GetTheme(int kind) { return PlayerPrefsMgr::GetInt(KeyOf(kind), 0); }

bool ThemeCtrl::HasBuy(int n) { return PlayerPrefsMgr::GetInt("_ThemeBuy_" + std::to_string(n), 0) > 0; }

void ThemeCtrl::Buy(int n) { PlayerPrefsMgr::SetInt("_ThemeBuy_" + std::to_string(n), 1); }

void ThemeCtrl::__SetBlackground(gui::Loader* loader) {
  if (!loader) return;
  const int n = GetTheme(BACKGROUND);
  if (n != 0) {
    const std::string pkg = BackgroundPackage(n);
    if (!_PkgName.empty() && _PkgName != pkg) {
      gui::Package::Remove(_PkgName);
      _PkgName.clear();
    }
    if (gui::Package::Add("UI/" + pkg)) {
      _PkgName = pkg;
      loader->SetURL(gui::Package::ItemURL(pkg, BackgroundImage(n)));
      return;
    }
    // a table whose package cannot be loaded falls back to the first one
  }
  if (!_PkgName.empty()) {
    gui::Package::Remove(_PkgName);
    _PkgName.clear();
  }
  loader->SetURL(gui::Package::ItemURL(kCardPackage, BackgroundImage(0)));
}

void ThemeCtrl::Reset() {
  _Data.clear();
  _PkgName.clear();
}
