#include "data/TextMgr.h"

#include <algorithm>
#include <climits>

#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "data/MText.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Graph.h"
#include "gui/Lookups.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Transition.h"

// The toast label.
namespace {
const gui::DeclaredLookups kTipTextLookups{{
    .package = "UtilsPkg",
    .component = "TipText",
    .children = {"title", "bg"},
    .transitions =
        {
            {"", {"tran"}},
        },
    .kinds =
        {
            {"title", "text"},
        },
}};
}  // namespace

TextMgr::~TextMgr() {
  if (_Tex && !_Tex->IsDisposed()) _Tex->Dispose();
}

void TextMgr::InitSubMgr() {
  EnsureLabel();
  Bind(MsgID::TEXT, &TextMgr::OnText);
  Bind(MsgID::SCREEN_RESIZE, &TextMgr::OnScreenResize);
  // A toast as the game asks for one, for scripts that check where toasts
  // go in every language (find TipText answers its bounds).
  engine::Automation::Register("toast", [](const std::vector<std::string>& args) -> engine::json {
    if (args.empty() || args.size() > 2) throw engine::AutomationError("usage: toast KEY [VALUE] (a text key)");
    if (args.size() == 1)
      Msg::Send(MsgID::TEXT, std::string_view(args[0]));
    else
      Msg::Send(MsgID::TEXT, std::string_view(args[0]), std::string_view(args[1]));
    return {{"handled", Msg::HasHandler(MsgID::TEXT)}};
  });
}

void TextMgr::OnUpdate(int /*tick*/) {}

bool TextMgr::EnsureLabel() {
  if (_Tex && !_Tex->IsDisposed()) return true;
  _Transition = nullptr;
  if (!gui::Package::Add("UI/UtilsPkg")) return false;
  _Tex = gui::Package::Create("UtilsPkg", "TipText");
  if (!_Tex) {
    engine::Log::Warning("toast label TipText missing in UtilsPkg");
    return false;
  }
  _Tex->SetName("TipText");
  _Tex->SetTouchable(false);
  _Tex->SetVisible(false);
  // Above every window, below the drag agent.
  _Tex->SetSortingOrder(INT_MAX - 1);
  gui::Root::Get().AddChild(_Tex);
  if (auto* comp = _Tex->AsComponent()) _Transition = comp->GetTransition("tran");
  return true;
}

// Long texts wrap (in at most the title's line limit): the plate grows
// upward with the lines, so a long toast never reaches down over the
// buttons under it.
void TextMgr::FitBackground() {
  auto* comp = _Tex->AsComponent();
  if (!comp) return;
  auto* title = comp->GetChild("title");
  auto* bg = comp->GetChild("bg");
  if (!title || !title->AsTextField() || !bg) return;
  constexpr float kPadY = 20.0f;
  // A short toast gets a plate its own size, a long one the whole width.
  constexpr float kPadX = 30.0f, kNarrowest = 240.0f;
  const gui::Vec2 text = title->AsTextField()->TextSize();
  const float w = std::clamp(text.x + 2 * kPadX, std::min(kNarrowest, bg->InitSize().x), bg->InitSize().x);
  const float h = std::max(bg->InitSize().y, text.y + 2 * kPadY);
  bg->SetSize(w, h);
  if (auto* g = bg->AsGraph()) g->DrawRect(w, h, 2, gui::Color{255, 255, 255, 64}, g->FillColor(), 28);
  title->SetPosition((w - title->Width()) * 0.5f, (h - text.y) * 0.5f);
  comp->SetSize(w, h);
}

float TextMgr::BaseHeight() const {
  auto* comp = _Tex ? _Tex->AsComponent() : nullptr;
  gui::Object* bg = comp ? comp->GetChild("bg") : nullptr;
  return bg ? bg->InitSize().y : (_Tex ? _Tex->InitSize().y : 0.0f);
}

void TextMgr::Place() {
  gui::Root& root = gui::Root::Get();
  // The one-line toast is centred on its place; more lines add above it.
  const float oneLine = BaseHeight();
  _Tex->SetPivot(0.5f, 1.0f, true);
  _Tex->SetPosition(root.Width() * 0.5f, root.Height() - kBottomOffset + oneLine * 0.5f);
}

IMsgRst* TextMgr::OnScreenResize(IMsg*) {
  // A toast on show moves with the bottom of the screen; its text is
  // measured again at the new pixel size. Its show-in slides relative to
  // where it began, so one still playing starts over from the new place.
  if (!_Tex || _Tex->IsDisposed() || !_Tex->Visible()) return nullptr;
  const bool playing = _Transition && _Transition->IsPlaying();
  if (playing) _Transition->Stop(false, false);
  FitBackground();
  Place();
  if (playing) _Transition->Play();
  return nullptr;
}

IMsgRst* TextMgr::OnText(IMsg* msg) {
  if (!EnsureLabel()) return nullptr;
  if (auto* one = dynamic_cast<MsgString*>(msg)) {
    MText(_Tex.get(), one->_Value);
  } else if (auto* two = dynamic_cast<MsgString2*>(msg)) {
    MTextFormat(_Tex.get(), two->_Value1, {two->_Value2});
  } else {
    return nullptr;
  }
  FitBackground();
  _Tex->SetVisible(true);
  Place();
  // A new toast replaces a running one and plays from its start.
  if (_Transition) {
    _Transition->Stop(false, false);
    _Transition->Play();
  }
  return nullptr;
}
