/*
 * Fills a list with the language table when the window opens and passes a tap on to LgeMgr. List
 * indices are table indices, so the renderer and the click handler must use the same table in the
 * same order. The list pointer is held only while the window is open.
 */
#include "shell/LanguageWnd.h"

#include "data/MText.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/List.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "SetLanguage",
    .landscape = true,
    .children = {"list", "_BtmPanel/title", "_BtmPanel/_CloseBtn"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"list", "list"}, {"_BtmPanel/title", "text"}},
    .images = {"_Tick"},
}};
}  // namespace

const gui::DeclaredLookups& LanguageWnd::Lookups() const { return kLookups; }

bool LanguageWnd::OnOpen() {
  gui::Object* o = _Wnd->GetChild("list");
  _List = o ? o->AsList() : nullptr;
  if (_List) {
    const auto& languages = LgeMgr::Languages();
    const int current = LgeMgr::CurLgeIndex();
    // The renderer is installed before the item count is set, so it is ready when items are
    // needed. current is captured by value: the selected mark shows the language at opening.
    _List->SetItemRenderer([&languages, current](int index, gui::Object* item) {
      gui::Button* button = item ? item->AsButton() : nullptr;
      if (!button || index < 0 || index >= static_cast<int>(languages.size())) return;
      // Display names are shown as they stand, never translated.
      const LanguageInfo& info = languages[static_cast<std::size_t>(index)];
      // Named by locale file ("ja"), so a script can tap a language by name.
      button->SetName(std::string(info.file));
      button->SetTitle(std::string(info.displayName));
      button->SetSelected(index == current);
    });
    _List->SetNumItems(static_cast<int>(languages.size()));
    _List->OnClickItem([&languages](int index, gui::Object*) {
      if (index < 0 || index >= static_cast<int>(languages.size())) return;
      LgeMgr::SetLanguage(languages[static_cast<std::size_t>(index)].code);
    });
  }
  return UIBase::OnOpen();
}

// The title lookup needs an existing window, so a language change without one does nothing here.
void LanguageWnd::ChangeLge() {
  if (_Exist()) SetTitle(MutilLge::Translate("语言！"));
}

bool LanguageWnd::OnClose() {
  _List = nullptr;
  return UIBase::OnClose();
}
