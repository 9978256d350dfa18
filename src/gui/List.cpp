/*
 * Keeps as many item objects as the requested count, places them by the chosen layout and tracks
 * which are selected. SetNumItems moves items between the live vector and a pool of spares, then
 * repaints selection, calls the renderer and lays out. Items and selection flags share one index,
 * so they are resized together there. A click arrives through the listener attached when an item
 * was built, changes the selection, then reaches the click callbacks and goes out as a ClickItem
 * event.
 */
#include "gui/List.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "gui/Button.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/ScrollPane.h"

namespace gui {

List::List() {
  SetOverflow(Overflow::Scroll);
  opaque_ = true;
}

void List::SetLayout(ListLayout l) {
  layout_ = l;
  if (scroll_) {
    // FlowVertical fills a column downward and then steps right, so it overflows sideways like Row
    // and Pages.
    const bool horizontal = l == ListLayout::Row || l == ListLayout::FlowVertical || l == ListLayout::Pages;
    scroll_->SetDirection(horizontal ? ScrollDirection::Horizontal : ScrollDirection::Vertical);
    if (l == ListLayout::Pages) scroll_->SetPageMode(true);
  }
  LayoutItems();
}
void List::SetLineGap(float g) {
  lineGap_ = g;
  LayoutItems();
}
void List::SetColumnGap(float g) {
  columnGap_ = g;
  LayoutItems();
}
void List::SetLineCount(int n) {
  lineCount_ = std::max(0, n);
  LayoutItems();
}

void List::SetNumItems(int n) {
  n = std::max(0, n);
  while (static_cast<int>(items_.size()) > n) {
    // This reference keeps the item alive between leaving items_ and its parent and entering the
    // pool.
    ObjectPtr it = items_.back();
    items_.pop_back();
    RemoveChild(it.get());
    pool_.push_back(it);
  }
  while (static_cast<int>(items_.size()) < n) {
    ObjectPtr it;
    if (!pool_.empty()) {
      it = pool_.back();
      pool_.pop_back();
    } else {
      it = Package::CreateFromURL(defaultItem_);
      if (!it) {
        engine::Log::Warning("ui: list \"" + name_ + "\" cannot build its item " + defaultItem_);
        // Without leaving the loop here the size would never reach n; numItems_ then becomes the
        // number really built.
        break;
      }
      // Captured raw because a shared pointer inside the item's own listener would make the item
      // own itself. The listener is attached at building time only, so a reused spare does not
      // report a click twice.
      Object* raw = it.get();
      raw->On(EventType::Click, [this, raw](EventContext&) { OnItemClicked(raw); });
    }
    AddChild(it);
    items_.push_back(it);
  }
  numItems_ = static_cast<int>(items_.size());
  selected_.resize(numItems_, false);
  // A reused spare may still show the state of its former entry, so each item is repainted from
  // its flag. With entry 4 selected, going from 5 items to 3 and back leaves entry 4 unselected.
  for (int i = 0; i < numItems_; ++i) SetItemSelected(items_[i].get(), selected_[i]);
  RefreshItems();
  // Needed for a list without a renderer, where RefreshItems returns before its own layout.
  LayoutItems();
}

void List::RefreshItems() {
  if (!renderer_) return;
  for (int i = 0; i < numItems_; ++i) renderer_(i, items_[i].get());
  LayoutItems();
}

Object* List::GetItem(int index) const { return index >= 0 && index < numItems_ ? items_[index].get() : nullptr; }

int List::ItemIndex(const Object* item) const {
  for (int i = 0; i < numItems_; ++i)
    if (items_[i].get() == item) return i;
  return -1;
}

void List::LayoutItems() {
  float x = 0, y = 0, lineSize = 0;
  int inLine = 0;
  const bool pages = layout_ == ListLayout::Pages;
  for (int i = 0; i < numItems_; ++i) {
    Object* it = items_[i].get();
    switch (layout_) {
      case ListLayout::Column:
        it->SetPosition(0, y);
        y += it->Height() + lineGap_;
        break;
      case ListLayout::Row:
        it->SetPosition(x, 0);
        x += it->Width() + columnGap_;
        break;
      // Each entry is centred in a page as wide as the list: at width 300, entry 2 of width 200
      // lands at 600 + 50 = 650.
      case ListLayout::Pages: it->SetPosition(i * w_ + std::max(0.0f, (w_ - it->Width()) / 2), 0); break;
      case ListLayout::FlowHorizontal: {
        // At width 100 with items of 40 and a gap of 10, the second ends at 90 and the third,
        // starting at 100, wraps. The inLine test keeps an item wider than the list from wrapping
        // off an empty line.
        const bool full = lineCount_ > 0 ? inLine >= lineCount_ : (inLine > 0 && x + it->Width() > w_);
        if (full) {
          x = 0;
          y += lineSize + lineGap_;
          lineSize = 0;
          inLine = 0;
        }
        it->SetPosition(x, y);
        x += it->Width() + columnGap_;
        lineSize = std::max(lineSize, it->Height());
        ++inLine;
        break;
      }
      case ListLayout::FlowVertical: {
        // The same rule with the axes swapped; lineSize now holds the widest item of the column.
        const bool full = lineCount_ > 0 ? inLine >= lineCount_ : (inLine > 0 && y + it->Height() > h_);
        if (full) {
          y = 0;
          x += lineSize + columnGap_;
          lineSize = 0;
          inLine = 0;
        }
        it->SetPosition(x, y);
        y += it->Height() + lineGap_;
        lineSize = std::max(lineSize, it->Width());
        ++inLine;
        break;
      }
    }
  }
  if (scroll_) scroll_->SetContentSize(pages ? Vec2{numItems_ * w_, h_} : Vec2{});
  Root::MarkDirty();
}

// Wrapping and page offsets depend on the list's own size.
void List::OnSizeChanged() { LayoutItems(); }

int List::SelectedIndex() const {
  for (int i = 0; i < numItems_; ++i)
    if (selected_[i]) return i;
  return -1;
}

std::vector<int> List::SelectedIndices() const {
  std::vector<int> v;
  for (int i = 0; i < numItems_; ++i)
    if (selected_[i]) v.push_back(i);
  return v;
}

// Items that are not buttons show nothing; their selection lives in selected_ alone.
void List::SetItemSelected(Object* item, bool sel) {
  if (auto* b = item->AsButton()) b->SetSelected(sel);
}

// An index out of range, such as -1, just clears the selection.
void List::SetSelectedIndex(int index) {
  ClearSelection();
  if (index >= 0 && index < numItems_) AddSelection(index);
}

void List::AddSelection(int index, bool scrollIntoView) {
  if (index < 0 || index >= numItems_ || selectionMode_ == SelectionMode::None) return;
  if (selectionMode_ == SelectionMode::Single)
    for (int i = 0; i < numItems_; ++i)
      if (i != index && selected_[i]) {
        selected_[i] = false;
        SetItemSelected(items_[i].get(), false);
      }
  selected_[index] = true;
  SetItemSelected(items_[index].get(), true);
  if (scrollIntoView) ScrollToView(index);
}

void List::RemoveSelection(int index) {
  if (index < 0 || index >= numItems_) return;
  selected_[index] = false;
  SetItemSelected(items_[index].get(), false);
}

void List::ClearSelection() {
  for (int i = 0; i < numItems_; ++i) RemoveSelection(i);
}

int List::OnClickItem(std::function<void(int, Object*)> cb) {
  const int id = nextClickId_++;
  clickListeners_.push_back({id, std::move(cb)});
  return id;
}

void List::OnItemClicked(Object* item) {
  const int index = ItemIndex(item);
  if (index < 0) return;
  if (selectionMode_ == SelectionMode::Single) {
    // Clears and selects again, so clicking the selected item leaves it selected.
    SetSelectedIndex(index);
  } else if (selectionMode_ == SelectionMode::Multiple) {
    if (selected_[index])
      RemoveSelection(index);
    else
      AddSelection(index);
  } else {
    // No selection: a check-mode item would toggle itself; keep it as it was.
    SetItemSelected(item, false);
  }
  // A callback may register another listener, which would upset a loop over the live vector; the
  // new one first runs on the next click.
  auto snapshot = clickListeners_;
  for (auto& l : snapshot) l.cb(index, item);
  EventContext e(EventType::ClickItem, this, {}, -1, item);
  Emit(e);
}

void List::ScrollToView(int index, bool animated) {
  Object* it = GetItem(index);
  if (!it || !scroll_) return;
  scroll_->ScrollToView({it->X(), it->Y(), it->Width(), it->Height()}, animated);
}

void List::SetPageMode(bool on) {
  if (scroll_) scroll_->SetPageMode(on);
}

int List::CurrentPage() const {
  if (!scroll_) return 0;
  return scroll_->Direction() == ScrollDirection::Horizontal ? scroll_->CurrentPageX() : scroll_->CurrentPageY();
}

void List::SetCurrentPage(int page, bool animated) {
  if (!scroll_) return;
  if (scroll_->Direction() == ScrollDirection::Horizontal)
    scroll_->SetCurrentPageX(page, animated);
  else
    scroll_->SetCurrentPageY(page, animated);
}

}  // namespace gui
