/*
 * Finds the game window's buttons and areas, arranges them for the left or right hand and turns
 * clicks into messages or rule calls. Bind() must come first, then SetHand(), which gives each
 * button its index; clicks and NewGameButton() go by that index, not by the button's place in the
 * row. Update() runs each frame to keep the undo button's look current and to carry on an
 * automatic finish once _StartCollect is set.
 */
#include "spider/window/CardUI.h"

#include <any>

#include "core/AppParam.h"
#include "core/Msg.h"
#include "data/MText.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/Clips.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SpiderBus.h"

CardUI::CardUI() { ApplyOrientationLock(); }

void CardUI::ApplyOrientationLock() { engine::Screen::SetOrientationLock(SettingInfo::_LockScreen()); }

void CardUI::Bind(gui::Component* wnd) {
  _Wnd = wnd;
  _Btns = {};
  _BackUpAlpha = nullptr;
  if (!wnd) return;
  auto comp = [](gui::Object* o) { return o ? o->AsComponent() : nullptr; };
  _BtnGroup = comp(wnd->GetChild("_ButtonGroup"));
  _Task = wnd->GetChild("_Task");
  _Mobang = comp(wnd->GetChild("_Mobang"));
  _Dealer = wnd->GetChild("_Dealer");
  _Collect = wnd->GetChild("_Collect");
  _DeskTop = wnd->GetChild("_DeskTop");
  _CollectBtn = wnd->GetChild("_CollectCard");
  _TimeTex = _StepTex = nullptr;
  if (auto* panel = comp(wnd->GetChild("_BtmPanel"))) {
    if (auto* t = panel->GetChild("t2")) _TimeTex = t->AsTextField();
    if (auto* s = panel->GetChild("step")) _StepTex = s->AsTextField();
  }
  for (int i = 0; i < 5; ++i) {
    gui::Object* b = _BtnGroup ? _BtnGroup->GetChild("_Button_" + std::to_string(i)) : nullptr;
    _Btns[i] = b ? b->AsButton() : nullptr;
    if (!_Btns[i]) continue;
    _Btns[i]->OnClick([b](gui::EventContext& ctx) {
      // The index is read at click time because SetHand() can give the same button another one.
      // The pointer form of any_cast yields null when no int is stored, so a click before
      // SetHand() is ignored.
      const int* index = std::any_cast<int>(&b->Data());
      if (!index) return;
      // The hint must survive the window's own click, which cancels hints;
      // the click sound comes from here then.
      if (*index == 3) {
        ctx.StopPropagation();
        SpiderBus::Sound(Clip::kButton);
      }
      OnButton(*index);
    });
  }
  if (_Task) _Task->OnClick([] { Msg::Send(MsgID::OpenTaskWnd); });
  if (_Mobang)
    _Mobang->OnClick([](gui::EventContext& ctx) {
      ctx.StopPropagation();
      SpiderBus::Sound(Clip::kButton);
      Msg::Send(MsgID::CARD01_MOBANG);
    });
  if (_CollectBtn) {
    _CollectBtn->OnClick([this](gui::EventContext& ctx) {
      // Keeps the click from the window's OnTouch(). The handler only raises a flag; Update() does
      // the collecting over the following frames.
      ctx.StopPropagation();
      SpiderBus::Sound(Clip::kButton);
      _StartCollect = true;
    });
    _CollectBtn->SetVisible(false);
  }
  _StartCollect = false;
}

void CardUI::OnButton(int index) {
  // The cases follow the order of _TitleArray, so a change to one needs the same change in the
  // other.
  switch (index) {
    case 0: Msg::Send(MsgID::OpenSettingWnd); break;
    case 1: Msg::Send(MsgID::OpenCardTheme); break;
    case 2: Msg::Send(MsgID::OpenCardNewGame); break;
    case 3: {
      // A double tap would show a hint and take it away again.
      const double now = engine::Time::SinceStart();
      // A negative time means no hint was asked for yet. A tap at 10.0 s counts and one at 10.2 s
      // is dropped; as a dropped tap does not move the stored time, one at 10.4 s counts again.
      if (lastHintClick_ >= 0 && now - lastHintClick_ < 0.3) return;
      lastHintClick_ = now;
      PromptTool::Tips();
      break;
    }
    case 4: CardPath::BackUp(); break;
    default: break;
  }
}

gui::Component* CardUI::NewGameButton() const {
  for (gui::Button* b : _Btns)
    if (b)
      if (const int* index = std::any_cast<int>(&b->Data()); index && *index == 2) return b;
  return nullptr;
}

void CardUI::SetHand() {
  if (!_Wnd) return;
  const bool left = SettingInfo::_LeftHand();
  const bool landscape = !AppParam::IsPortrait();
  const float W = _Wnd->Width();
  for (int i = 0; i < 5; ++i) {
    gui::Button* b = _Btns[i];
    if (!b) continue;
    // The left-hand layout mirrors the row: button 0 gets index 4 (undo), button 4 gets index 0
    // (settings), and button 2 keeps index 2.
    const int index = left ? 4 - i : i;
    b->SetData(std::any(index));
    MText(b, _TitleArray[static_cast<size_t>(index)]);
    b->SetIcon(gui::Package::ItemURL("Card", "_ButtonIcon_" + std::to_string(index)));
  }
  // Must match the mirroring above, so that the dimming lands on the button that now holds index
  // 4.
  gui::Button* undo = _Btns[left ? 0 : 4];
  _BackUpAlpha = undo ? undo->GetController("alpha") : nullptr;
  auto x = [](gui::Object* o, float v) {
    if (o) o->SetX(v);
  };
  auto w = [](gui::Object* o) { return o ? o->Width() : 0.f; };
  if (landscape) {
    if (!left) {
      x(_Task, 30);
      // Right-aligned places are window width less own width less margin: with W 1000 and a width
      // of 100, x is 1000 - 100 - 30 = 870.
      x(_Mobang, W - w(_Mobang) - 30);
      x(_DeskTop, 0);
      x(_Dealer, W - w(_Dealer) - 20);
      x(_Collect, W - w(_Collect) - 20);
    } else {
      x(_Mobang, 30);
      x(_Task, W - w(_Task) - 30);
      x(_Dealer, 20);
      x(_Collect, 20);
      // Width() is taken before scaling, so it is multiplied by ScaleX(): W 2000, width 1600 and
      // scale 0.9 give 2000 - 1440 = 560. The null test is needed because the argument is worked
      // out before x() can skip a missing object.
      x(_DeskTop, W - w(_DeskTop) * (_DeskTop ? _DeskTop->ScaleX() : 1));
    }
  } else {
    if (!left) {
      x(_Task, 0);
      x(_Mobang, W - w(_Mobang));
      x(_Collect, 40);
      x(_Dealer, W - w(_Dealer) - 40);
    } else {
      x(_Mobang, 0);
      x(_Task, W - w(_Task));
      x(_Dealer, 40);
      x(_Collect, W - w(_Collect) - 40);
    }
  }
}

void CardUI::SetShowTime() {
  const bool show = SettingInfo::_ShowTime();
  if (_TimeTex) _TimeTex->SetVisible(show);
  if (_StepTex) _StepTex->SetVisible(show);
}

void CardUI::ShowCollectBtn(bool show) {
  if (_CollectBtn) _CollectBtn->SetVisible(show);
  if (!show) _StartCollect = false;
}

void CardUI::RefreshUndo() {
  if (_BackUpAlpha) _BackUpAlpha->SetSelectedIndex(CardPath::_CanBack() ? 0 : 1);
}

void CardUI::Update(int tick) {
  _Stime += tick;
  // The remainder is dropped, not carried over: with ticks of 16 the refresh comes on the 63rd
  // frame, at 1008.
  if (_Stime > 1000) {
    _Stime = 0;
    RefreshUndo();
  }
  // Auto() is called again on every frame while _CanCollect holds; once it no longer does, the
  // flag falls and a new press is needed.
  if (_StartCollect) {
    if (CardCore01::_CanCollect)
      PromptTool::Auto();
    else
      _StartCollect = false;
  }
}
