#pragma once
// The landscape game window: the same board on the wide layout "_Card01".
#include "spider/window/CardMainWnd.h"

class CardMainHorizontalWnd final : public CardMainWnd {
 public:
  std::string _WndName() const override { return "_Card01"; }
};
