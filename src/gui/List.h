#pragma once
// A list: a scrolling component whose items are built from one package item
// and filled by an item renderer. Setting the item count lays the items out
// (one column, one row or rows that wrap) and calls the renderer for each.
#include <functional>
#include <string>
#include <vector>

#include "gui/Component.h"

namespace gui {

enum class ListLayout { Column, Row, FlowHorizontal, FlowVertical, Pages };
enum class SelectionMode { Single, Multiple, None };

class List : public Component {
 public:
  List();

  // Address of the item built for every entry ("ui://Pkg/Item").
  const std::string& DefaultItem() const { return defaultItem_; }
  void SetDefaultItem(std::string url) { defaultItem_ = std::move(url); }
  void SetLayout(ListLayout l);
  ListLayout Layout() const { return layout_; }
  void SetLineGap(float g);
  void SetColumnGap(float g);
  // For the flow layouts: items per row (or column); 0 = as many as fit.
  void SetLineCount(int n);

  using ItemRenderer = std::function<void(int index, Object* item)>;
  void SetItemRenderer(ItemRenderer r) { renderer_ = std::move(r); }
  int NumItems() const { return numItems_; }
  // Builds or reuses items, lays them out and renders each.
  void SetNumItems(int n);
  // Calls the renderer again for every item.
  void RefreshItems();
  Object* GetItem(int index) const;
  int ItemIndex(const Object* item) const;

  SelectionMode Selection() const { return selectionMode_; }
  void SetSelectionMode(SelectionMode m) { selectionMode_ = m; }
  int SelectedIndex() const;  // -1 if none
  std::vector<int> SelectedIndices() const;
  void SetSelectedIndex(int index);
  void AddSelection(int index, bool scrollIntoView = false);
  void RemoveSelection(int index);
  void ClearSelection();
  // Clicks on items (the event's Data() holds the item's Object*).
  int OnClickItem(std::function<void(int index, Object* item)> cb);

  void ScrollToView(int index, bool animated = false);
  // Page-by-page scrolling (the view's size is one page).
  void SetPageMode(bool on);
  int CurrentPage() const;
  void SetCurrentPage(int page, bool animated = false);

  // Recompute the layout after items changed size.
  void LayoutItems();
  void OnSizeChanged() override;

 private:
  void OnItemClicked(Object* item);
  void SetItemSelected(Object* item, bool sel);

  std::string defaultItem_;
  ListLayout layout_ = ListLayout::Column;
  SelectionMode selectionMode_ = SelectionMode::Single;
  float lineGap_ = 0, columnGap_ = 0;
  int lineCount_ = 0;
  int numItems_ = 0;
  ItemRenderer renderer_;
  std::vector<ObjectPtr> items_;  // items_[i] is entry i
  std::vector<ObjectPtr> pool_;   // hidden spares
  std::vector<bool> selected_;
  struct ClickListener {
    int id;
    std::function<void(int, Object*)> cb;
  };
  std::vector<ClickListener> clickListeners_;
  int nextClickId_ = 1;
};

}  // namespace gui
