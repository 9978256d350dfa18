/*
 * Holds the card sizes and the anchors of the window in use, and turns a board place into root
 * units. ResetUI fills the table: sizes first, then the anchors of the three areas, stored as
 * local positions under integer keys. GetPos picks an anchor or a card's laid-out place and
 * converts it through the area it belongs to. All state is static, so one window's anchors replace
 * another's.
 */
#include "spider/board/PositionMgr.h"

#include <string>

#include "core/AppParam.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "spider/board/GameCard.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"

float PositionMgr::BottomMargin() { return AppParam::IsPortrait() ? 250.f : 100.f; }

void PositionMgr::ResetSize() {
  const bool portrait = AppParam::IsPortrait();
  _Size = portrait ? 0.7f : 1.0f;
  _Scale = {_Size, _Size};
  _Width = _Size * 100;
  _Height = _Size * 150;
  _CardSize = {_Width * _Size, _Height * _Size};
  _InferHeight = portrait ? 58 : 50;
  _Infer = {0, _Size * static_cast<float>(_InferHeight)};
  // Without a root of known width the design widths stand in, so _Zero in portrait is (360,
  // -52.5).
  const float rootW =
      gui::Root::Initialized() && gui::Root::Get().Width() > 0 ? gui::Root::Get().Width() : (portrait ? 720.f : 1280.f);
  // Centre of a card lying just above the screen.
  _Zero = {rootW / 2, -_Height / 2};
}

void PositionMgr::Reset() {
  _Wnd = _Root = _DealerRoot = _CollectRoot = nullptr;
  _Data.clear();
}

void PositionMgr::ResetUI(gui::Component* wnd) {
  // Sizes come first because _Scale is applied to "_DeskTop" below; Reset then drops the previous
  // window's anchors but leaves the sizes alone.
  ResetSize();
  Reset();
  _Wnd = wnd;
  if (!wnd) return;
  auto area = [wnd](const char* name) -> gui::Component* {
    gui::Object* o = wnd->GetChild(name);
    return o ? o->AsComponent() : nullptr;
  };
  _Root = area("_DeskTop");
  _DealerRoot = area("_Dealer");
  _CollectRoot = area("_Collect");
  if (_Root) {
    _Root->SetScale(_Scale);
    // Layout names count from 1 and keys from 0: "n1" is stored under 100.
    for (int c = 0; c < CardArea::Columns; ++c)
      if (gui::Object* n = _Root->GetChild("n" + std::to_string(c + 1))) _Data[100 + c] = n->Position();
  }
  if (_DealerRoot)
    for (int i = 0; i < 5; ++i)
      if (gui::Object* n = _DealerRoot->GetChild("n" + std::to_string(i))) _Data[1000 + i] = n->Position();
  if (_CollectRoot)
    for (int j = 0; j < CardArea::CollectPiles; ++j)
      if (gui::Object* n = _CollectRoot->GetChild("c" + std::to_string(j))) _Data[10000 + j] = n->Position();
}

Vec2 PositionMgr::Anchor(int key) {
  auto it = _Data.find(key);
  return it == _Data.end() ? Vec2{} : it->second;
}

Vec2 PositionMgr::ToRoot(gui::Component* area, Vec2 local) { return area ? area->LocalToRoot(local) : local; }

// 50 cards give pile 4 and 10 give pile 0; fewer than ten also give 0, never a negative pile.
int PositionMgr::DealPile(int stockSize) { return stockSize < 10 ? 0 : stockSize / 10 - 1; }

int PositionMgr::CollectPlace(int place) {
  if (place >= 0) return place;
  if (!CardCore01::_Cards) return 0;
  for (int j = 0; j < CardArea::CollectPiles; ++j)
    if (CardCore01::Get(CardArea::Collect, j).empty()) return j;
  return CardArea::CollectPiles - 1;
}

Vec2 PositionMgr::GetPos(CARD_TYPE area, int a, int b) {
  switch (area) {
    case CARD_TYPE::DEAL: {
      const int size = CardCore01::_Cards ? static_cast<int>(CardCore01::Get(CardArea::Deal, 0).size()) : 0;
      return ToRoot(_DealerRoot, Anchor(1000 + DealPile(size)));
    }
    case CARD_TYPE::DESK_TOP: {
      const Vec2 anchor = Anchor(100 + a);
      if (b < 0 || !CardCore01::_Cards || a < 0 || a >= CardArea::Columns) return ToRoot(_Root, anchor);
      const Cards01::List& list = CardCore01::Get(CardArea::DeskTop, a);
      if (list.empty()) return ToRoot(_Root, anchor);
      // Real ids run from 0 to 103, two decks of 52, so a larger one can stand for "the bottom
      // card".
      const int id = b > 103 ? list.back()->_id : b;
      // The view is found by id alone. Its _Pos is the end of a running glide, not the spot where
      // the card is drawn at the moment.
      if (auto* view = dynamic_cast<GameCard*>(CardPools::Find(id)); view && view->_HasPos)
        return ToRoot(_Root, view->_Pos);
      return ToRoot(_Root, anchor);
    }
    case CARD_TYPE::COLLECT: return ToRoot(_CollectRoot, Anchor(10000 + CollectPlace(a)));
    default: return {};
  }
}
