/*
 * Takes a window from opening to disposal. Open builds the component, hangs it in UIRoot's list,
 * lays it out and stores raw pointers to the shared children before it calls OnOpen and OnShow. A
 * tap on a close control puts up the input blocker and starts a short delay that leads to Close,
 * which plays a transition if there is one and ends in OnClose. The raw child pointers are good
 * only as long as the component, so OnClose and the next Open both clear them. Delayed callbacks
 * and clicks check alive_ before they touch the window.
 */
#include "core/UIBase.h"

#include "core/AppParam.h"
#include "core/Msg.h"
#include "core/MsgID.h"
#include "core/UIRoot.h"
#include "data/MText.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gui/Component.h"
#include "gui/Graph.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Transition.h"

std::function<void(gui::Loader*)> UIBase::ThemeBackgroundPainter;
std::function<int()> UIBase::CoinCountShown;

namespace {
constexpr float kOccludeSize = 10000.0f;
constexpr double kCloseDelay = 0.2;
constexpr double kCoinPulseHalf = 0.1;

// The shared pieces every window wires: the coin button it embeds and the
// input blocker laid over it while it closes.
const gui::DeclaredLookups kCoinBtnLookups{{
    .package = "UtilsPkg",
    .component = "CoinBtn",
    .children = {"title", "icon", "add"},
    .kinds =
        {
            {"title", "text"},
            {"icon", "loader"},
        },
}};

const gui::DeclaredLookups kOccludeLookups{{
    .package = "UtilsPkg",
    .component = "_Occlude",
}};
}  // namespace

UIBase::UIBase() : alive_(std::make_shared<bool>(true)) {}

UIBase::~UIBase() {
  *alive_ = false;
  _CloseTwen.Kill();
  // RemoveChild asks Wnd() for the component, so it has to run while _Wnd is still set. The
  // Dispose below serves a window that is not in the list.
  if (UIRoot::inst) UIRoot::inst->RemoveChild(this);
  if (_Wnd && !_Wnd->IsDisposed()) _Wnd->Dispose();
}

std::uint8_t UIBase::_CanShowAdsBanner() const { return AppParam::IsPortrait() ? 4 : 0; }

// A component disposed from elsewhere, for instance by UIRoot::RemoveChild, counts as gone even
// though _Wnd still holds it.
bool UIBase::_Exist() const { return _Wnd && !_Wnd->IsDisposed(); }

// ------------------------------------------------------------------ opening

bool UIBase::BuildComponent() {
  const std::string pkgName = _PkgName();
  const std::string wndName = _WndName();
  // Undeclared lookups are only logged; the window is still built.
  if (!gui::DeclaredLookups::IsDeclared(&Lookups()))
    engine::Log::Error("window " + wndName +
                       ": its lookups are not declared at namespace scope, so no test checks them");
  gui::Package* pkg = gui::Package::Add("UI/" + pkgName);
  if (!pkg) {
    engine::Log::Error("window " + wndName + ": package UI/" + pkgName + " is missing");
    return false;
  }
  gui::ObjectPtr obj;
  if (!_Orientation() && !AppParam::IsPortrait() && pkg->HasComponent("_" + wndName))
    obj = gui::Package::Create(pkgName, "_" + wndName);
  // Also the way back to the common layout when the landscape variant could not be created or is
  // not a component.
  if (!obj || !obj->AsComponent()) obj = gui::Package::Create(pkgName, wndName);
  if (!obj || !obj->AsComponent()) {
    engine::Log::Error("window " + wndName + ": no component " + wndName + " in package " + pkgName);
    return false;
  }
  _Wnd = std::static_pointer_cast<gui::Component>(obj);
  return true;
}

void UIBase::PlaceOnScreen() {
  if (!_Exist()) return;
  gui::Root& root = gui::Root::Get();
  float w = static_cast<float>(AppParam::GUIBaseWidth());
  float h = static_cast<float>(AppParam::GUIBaseHeight());
  Vec2 centre = AppParam::offxy;
  // Before the screen figures are known (tests, first frame) the root is
  // the usable screen.
  if (w <= 0 || h <= 0) {
    w = root.Width();
    h = root.Height();
  }
  // Used only when neither coordinate is positive: a 720 x 1280 screen with offxy (0, 0) gets the
  // centre (360, 640).
  if (centre.x <= 0 && centre.y <= 0) centre = {w * 0.5f, h * 0.5f};
  _Wnd->SetSize(w, h);
  _Wnd->SetPivot(0.5f, 0.5f, true);
  _Wnd->SetPosition(centre);
}

void UIBase::Open() {
  if (!_Exist()) {
    // The last component may have been disposed without OnClose, which would leave pointers into
    // it.
    ForgetChildren();
    // Must exist before InitOpenTrans and InitCloseTrans, which write through it unchecked.
    _Transition = std::make_unique<UITransition>();
    closing_ = false;
    if (!BuildComponent()) {
      _Transition.reset();
      return;
    }
    if (UIRoot::inst) {
      UIRoot::inst->AddChild(this);
    } else {
      gui::Root::Get().AddChild(_Wnd);
    }
    _Wnd->SetBatching(_UIBatching());
    PlaceOnScreen();
    // Needs the window placed already, since it records the coin icon's position in root
    // coordinates.
    InitCoinBtn();
    // A window without "_BtmPanel" opens without title or close controls, and SetTitle then does
    // nothing.
    if (auto* panel = _Wnd->GetChild("_BtmPanel"); panel && panel->AsComponent()) {
      _BtmPanel = panel->AsComponent();
      if (auto* title = _BtmPanel->GetChild("title")) _TitleLab = title->AsTextField();
      InitCloseBtn();
    }
    InitOpenTrans();
    InitCloseTrans();
    // Runs once for each component built, after the shared pieces are wired; OnShow runs at every
    // successful Open.
    OnOpen();
  } else if (closing_ || _CloseTwen.IsRunning()) {
    // Opened again while closing: the window stays.
    CancelClosing();
  }
  // Also replayed for a window that was open already. CancelClosing has to come before it, because
  // it finds the transition to stop by the old _RandomNum, which is drawn anew here.
  PlayOpenTransition();
  Show();
}

void UIBase::PlayOpenTransition() {
  if (!_Transition) return;
  auto& t = *_Transition;
  int present = 0;
  for (auto* tr : t._OpenTrans) present += tr ? 1 : 0;
  // Drawn over the present entries but applied to the slot of that index,
  // so a window with only "left_in" opens without a transition.
  t._RandomNum = present > 0 ? engine::Random::Range(0, present) : 0;
  if (auto* tr = t._OpenTrans[static_cast<std::size_t>(t._RandomNum)]) tr->Play();
}

void UIBase::Show() {
  if (!_Exist()) return;
  _Wnd->SetVisible(true);
  if (auto* parent = _Wnd->Parent()) parent->MoveToTop(_Wnd.get());
  PlaceOnScreen();
  OnShow();
}

bool UIBase::OnOpen() {
  ChangeLge();
  SetTheme();
  return true;
}

void UIBase::SetTheme() {
  if (!_ThemeBackground() || !_BtmPanel) return;
  auto* theme = _BtmPanel->GetChild("_Theme");
  if (theme && theme->AsLoader() && ThemeBackgroundPainter) ThemeBackgroundPainter(theme->AsLoader());
}

void UIBase::InitOpenTrans() {
  _Transition->_OpenTrans = {_Wnd->GetTransition("up_in"), _Wnd->GetTransition("left_in")};
}

// Same order as InitOpenTrans, because one _RandomNum picks from both arrays: 0 pairs "up_in" with
// "down_out", 1 pairs "left_in" with "right_out".
void UIBase::InitCloseTrans() {
  _Transition->_CloseTrans = {_Wnd->GetTransition("down_out"), _Wnd->GetTransition("right_out")};
}

void UIBase::SetTitle(const std::string& text) {
  if (_TitleLab) _TitleLab->SetText(text);
}

// ------------------------------------------------------------ close controls

void UIBase::InitCloseBtn() {
  if (!_BtmPanel) return;
  std::weak_ptr<bool> alive = alive_;
  if (auto* btn = _BtmPanel->GetChild("_CloseBtn")) {
    _CloseBtn = btn;
    btn->OnClick(gui::EventCallback([this, alive](gui::EventContext& ctx) {
      if (alive.expired() || !*alive.lock()) return;
      OnCloseBtn(&ctx);
    }));
  }
  // Asked once while wiring, so a changed answer takes effect at the next opening.
  if (_CanCloseForBlank()) {
    if (auto* blank = _BtmPanel->GetChild("_Blank")) {
      blank->OnClick(std::function<void()>([this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        BlankOnClick();
      }));
    }
  }
}

void UIBase::BlankOnClick() { OnCloseBtn(nullptr); }

void UIBase::OnCloseBtn(gui::EventContext* /*event*/) {
  // A second tap during the delay must not start a second closing.
  if (_CloseTwen.IsRunning()) return;
  AddOcclude();
  std::weak_ptr<bool> alive = alive_;
  _CloseTwen = gui::Tween::DelayedCall(kCloseDelay, [this, alive] {
    if (alive.expired() || !*alive.lock()) return;
    // Drop the handle first: Close may go straight on to OnClose, which would otherwise kill the
    // very tween whose callback is running.
    _CloseTwen = gui::TweenRef();
    Close();
  });
}

// ------------------------------------------------------------------ closing

void UIBase::AddOcclude() {
  if (!_Exist()) return;
  // A tapped close comes here twice, from OnCloseBtn and again from Close; the second time the
  // blocker is only raised.
  if (_Occlude && !_Occlude->IsDisposed() && _Occlude->Parent() == _Wnd.get()) {
    _Wnd->MoveToTop(_Occlude.get());
    return;
  }
  gui::ObjectPtr blocker;
  if (gui::Package::Add("UI/UtilsPkg")) blocker = gui::Package::Create("UtilsPkg", "_Occlude");
  if (!blocker) {
    // Without the shared package a bare rectangle still keeps fingers out.
    auto g = std::make_shared<gui::Graph>();
    g->DrawRect(kOccludeSize, kOccludeSize, 0, gui::Color{0, 0, 0, 0}, gui::Color{0, 0, 0, 0});
    blocker = g;
  }
  blocker->SetName("_Occlude");
  blocker->SetSize(kOccludeSize, kOccludeSize);
  blocker->SetPivot(0, 0, false);
  // Centres the blocker on the window. For 720 x 1280 the corner is 360 - 5000 = -4640 and 640 -
  // 5000 = -4360, so it reaches far past the edges on every side.
  blocker->SetPosition(_Wnd->Width() * 0.5f - kOccludeSize * 0.5f, _Wnd->Height() * 0.5f - kOccludeSize * 0.5f);
  blocker->SetTouchable(true);
  if (auto* comp = blocker->AsComponent()) comp->SetOpaque(true);
  _Wnd->AddChild(blocker);
  _Occlude = blocker;
}

void UIBase::Close() {
  if (!_Exist() || closing_) return;
  AddOcclude();
  gui::Transition* tr = nullptr;
  if (_Transition) tr = _Transition->_CloseTrans[static_cast<std::size_t>(_Transition->_RandomNum)];
  // With no transition at this index the component is already gone when Close returns.
  if (!tr) {
    OnClose();
    return;
  }
  // Set before Play, because the completion callback does nothing unless it finds the flag up.
  closing_ = true;
  std::weak_ptr<bool> alive = alive_;
  tr->Play([this, alive] {
    // A cleared flag means the window was opened again or closed by other means, so a late
    // callback must not dispose it.
    if (alive.expired() || !*alive.lock() || !closing_) return;
    closing_ = false;
    OnClose();
  });
}

void UIBase::CancelClosing() {
  _CloseTwen.Kill();
  _CloseTwen = gui::TweenRef();
  if (closing_ && _Transition) {
    // Cleared before Stop, so the completion callback would return without OnClose if it ran from
    // there.
    closing_ = false;
    if (auto* tr = _Transition->_CloseTrans[static_cast<std::size_t>(_Transition->_RandomNum)]) tr->Stop(false, false);
  }
  closing_ = false;
  if (_Occlude) {
    // The blocker covers the whole window, which could not be used again with it left in place.
    _Occlude->Dispose();
    _Occlude.reset();
  }
}

bool UIBase::OnClose() {
  _CloseTwen.Kill();
  _CloseTwen = gui::TweenRef();
  closing_ = false;
  // Before _Wnd.reset(), since UIRoot takes the component to dispose from Wnd().
  if (UIRoot::inst) UIRoot::inst->RemoveChild(this);
  if (_Wnd && !_Wnd->IsDisposed()) _Wnd->Dispose();
  _Wnd.reset();
  ForgetChildren();
  return true;
}

void UIBase::ForgetChildren() {
  _Transition.reset();
  _CoinBtn = nullptr;
  _CloseBtn = nullptr;
  _BtmPanel = nullptr;
  _TitleLab = nullptr;
  _Occlude.reset();
  _CoinIcon = nullptr;
}

// Keeps the component and the window's place in UIRoot's list, so Show can bring it back without a
// rebuild.
void UIBase::Hide() {
  if (!_Exist()) return;
  _Wnd->SetVisible(false);
  OnHide();
}

// -------------------------------------------------------------- coin button

void UIBase::InitCoinBtn() {
  auto* btn = _Wnd->GetChild("_CoinBtn");
  if (!btn) return;
  _CoinBtn = btn;
  btn->OnClick(std::function<void()>([] { Msg::Send(MsgID::OpenShop); }));
  // CoinCountShown wins over the GetCoin message. If neither gives a value, the button keeps the
  // text it was built with.
  if (CoinCountShown)
    SetElementText(btn, std::to_string(CoinCountShown()));
  else if (IMsgRst* rst = Msg::Send(MsgID::GetCoin))
    SetElementText(btn, rst->_S());
  if (auto* comp = btn->AsComponent()) {
    if (auto* icon = comp->GetChild("icon")) {
      _CoinIcon = icon;
      _CoinBtnPos = icon->LocalToRoot({icon->Width() * 0.5f, icon->Height() * 0.5f});
    }
    if (auto* add = comp->GetChild("add")) {
      // The "add" sits inside the coin button: one shop, not two.
      add->OnClick(gui::EventCallback([](gui::EventContext& ctx) {
        ctx.StopPropagation();
        Msg::Send(MsgID::OpenShop);
      }));
    }
  }
}

void UIBase::RefashCoin(int value) {
  if (!_CoinBtn) return;
  SetElementText(_CoinBtn, std::to_string(value));
  if (!_CoinIcon) return;
  gui::Object* icon = _CoinIcon;
  // Coins can change again during a pulse. Ending the old one and going back to scale 1 makes each
  // pulse start from the same size instead of from, say, 1.5.
  gui::Tween::Kill(icon);
  icon->SetScale(1, 1);
  gui::Tween::ScaleTo(icon, {1.8f, 1.8f}, kCoinPulseHalf).SetEase(gui::Ease::Linear).OnComplete([icon] {
    gui::Tween::ScaleTo(icon, {1, 1}, kCoinPulseHalf).SetEase(gui::Ease::Linear);
  });
}
