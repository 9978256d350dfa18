#pragma once
// The language window: one button per interface language, in the order of
// the language table; a tap switches the whole interface at once.
#include <string>

#include "core/UIBase.h"

namespace gui {
class List;
}

class LanguageWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  gui::List* _List = nullptr;
};
