/*
 * Shows a reward amount fixed at opening and pays it for a watched video. OnOpen reads the amount,
 * wires the button and places two particle effects, which OnUpdate fires again on a timer. A click
 * hands the window's alive flag and its asking flag to CoinFlight::PayForVideo, and the landing
 * callback closes the window.
 */
#include "meta/FreeCoinsWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "gui/Package.h"
#include "gui/Particles.h"
#include "meta/CoinFlight.h"
#include "meta/ShopMgr.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "FreeCoinsWnd",
    .landscape = true,
    .children = {"_CoinBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/_LookAdsBtn", "_BtmPanel/_DescLab",
                 "_BtmPanel/_CoinLabel", "_BtmPanel/_FreeLab", "_BtmPanel/imgEffect1", "_BtmPanel/imgEffect2"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"},
              {"_BtmPanel/_LookAdsBtn", "button"},
              {"_BtmPanel/_DescLab", "text"},
              {"_BtmPanel/_CoinLabel", "text"},
              {"_BtmPanel/_FreeLab", "text"},
              {"_BtmPanel/imgEffect1", "component"},
              {"_BtmPanel/imgEffect2", "component"}},
}};

const gui::DeclaredLookups kEffectLookups{{
    .package = "Effect",
    .component = "Block",
    .children = {"fx"},
}};
constexpr const char* kEffectSlots[] = {"_BtmPanel/imgEffect1", "_BtmPanel/imgEffect2"};
// How often the sparkles burst again while the offer is open.
constexpr int kSparkleMs = 1400;

// Answers nullptr when there is no window, so callers can pass _Wnd.get() without testing it
// first.
gui::Object* Child(gui::Component* wnd, const char* path) { return wnd ? wnd->GetChildByPath(path) : nullptr; }
}  // namespace

const gui::DeclaredLookups& FreeCoinsWnd::Lookups() const { return kLookups; }

FreeCoinsWnd::FreeCoinsWnd() = default;
// A video or flight callback that is still waiting checks this flag before it touches the window.
FreeCoinsWnd::~FreeCoinsWnd() { *alive_ = false; }

void FreeCoinsWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("免费金币！"));
  MText(Child(_Wnd.get(), "_BtmPanel/_LookAdsBtn"), "领取");
  MTextFormat(Child(_Wnd.get(), "_BtmPanel/_DescLab"), "观看视频并免费获得{0}个金币！", {std::to_string(_Amount)});
  SetElementText(Child(_Wnd.get(), "_BtmPanel/_CoinLabel"), std::to_string(_Amount));
  MText(Child(_Wnd.get(), "_BtmPanel/_FreeLab"), "免费[大]");
}

bool FreeCoinsWnd::OnOpen() {
  // Kept for the whole opening, so the amount in the texts and the amount paid stay equal even if
  // the ad controller's count changes meanwhile.
  _Amount = ShopMgr::FreeVideoReward();
  // ShopMgr opens the same object again and again, so a flag left from an earlier opening is
  // cleared here.
  _Asking = false;
  if (auto* btn = Child(_Wnd.get(), "_BtmPanel/_LookAdsBtn")) btn->OnClick([this] { OnLookAds(); });
  PlaceEffects();
  return UIBase::OnOpen();
}

void FreeCoinsWnd::PlaceEffects() {
  for (const char* slot : kEffectSlots) {
    auto* holder = Child(_Wnd.get(), slot);
    if (!holder || !holder->AsComponent()) continue;
    gui::ObjectPtr fx = gui::Package::Create("Effect", "Block");
    if (!fx) continue;
    fx->SetScale(1, 1);
    // The effect is decoration and must not catch clicks.
    fx->SetTouchable(false);
    holder->AsComponent()->AddChild(fx);
  }
  // The first burst comes at once, and the next one a full interval later.
  sparkleMs_ = 0;
  Sparkle();
}

void FreeCoinsWnd::Sparkle() {
  for (const char* slot : kEffectSlots) {
    auto* holder = Child(_Wnd.get(), slot);
    auto* comp = holder ? holder->AsComponent() : nullptr;
    // Finds the child that PlaceEffects added by its name, Block. If a link of the chain is
    // absent, only this slot is skipped.
    auto* block = comp ? comp->GetChild("Block") : nullptr;
    if (!block || !block->AsComponent()) continue;
    if (auto* fx = block->AsComponent()->GetChild("fx")) {
      if (auto* emitter = fx->As<gui::ParticleEmitter>()) emitter->Burst(14);
    }
  }
}

void FreeCoinsWnd::OnUpdate(int tick) {
  if (!_Exist() || IsClosing()) return;
  sparkleMs_ += tick;
  if (sparkleMs_ >= kSparkleMs) {
    // The excess is dropped: 1390 plus a tick of 33 makes 1423, which bursts once and restarts
    // from 0. One long tick therefore gives a single burst, not several.
    sparkleMs_ = 0;
    Sparkle();
  }
}

void FreeCoinsWnd::OnLookAds() {
  // PayForVideo sets _Asking until the video answers, so a second click in that time does not ask
  // for another video.
  if (!_Exist() || _Asking) return;
  // The coins start from the amount label. Nothing has to happen before the flight, so the first
  // callback is empty; the second closes the window on landing.
  CoinFlight::PayForVideo(_Amount, Child(_Wnd.get(), "_BtmPanel/_CoinLabel"), *this, alive_, &_Asking, {},
                          [this] { Close(); });
}

bool FreeCoinsWnd::OnClose() { return UIBase::OnClose(); }
