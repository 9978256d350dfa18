/*
 * Serves as the presenter the ad networks call to put ads on screen. A full-screen ad goes to one
 * window object that is kept and reused, while each banner is an entry keyed by network and handle
 * whose view hangs in a shared layer built on first need. Showing a banner builds or reuses its
 * view and then places it. Update, run once a frame, places the banners again when the root
 * changes size and hides the layer while the full-screen window is active.
 */
#include "ads/AdScreens.h"

#include <algorithm>

#include "ads/HouseAdWnd.h"
#include "core/AppParam.h"
#include "core/UIRoot.h"
#include "data/MText.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "sdk/ads/AdNetwork.h"

namespace {
// Above every window; the brightness overlay stays above this.
constexpr int kBannerSortingOrder = 1 << 28;
}  // namespace

AdScreens::AdScreens() : wnd_(std::make_unique<HouseAdWnd>()) { sdk::SetPresenter(this); }

// The presenter is cleared only if it is still this object, so one registered later stays in
// place. The layer may already have been disposed along with the root, hence the check before
// disposing it.
AdScreens::~AdScreens() {
  if (sdk::Presenter() == this) sdk::SetPresenter(nullptr);
  if (wnd_->Active()) wnd_->Drop();
  for (auto& [key, b] : banners_)
    if (b.view) b.view->Dispose();
  banners_.clear();
  if (layer_ && !layer_->IsDisposed()) layer_->Dispose();
}

HouseAdWnd* AdScreens::Current() const { return wnd_->Active() ? wnd_.get() : nullptr; }

// Refuses while another full-screen ad is up or before the UI exists. Calling Update here hides
// the banners at once instead of a frame later.
bool AdScreens::PresentFullScreen(sdk::AdNetwork& network, int handle, sdk::AdKind kind) {
  if (wnd_->Active() || !UIRoot::inst || !gui::Root::Initialized()) return false;
  const bool shown = wnd_->Present(network, handle, kind);
  Update();
  return shown;
}

gui::Component* AdScreens::Layer() {
  if (!gui::Root::Initialized()) return nullptr;
  gui::Root& root = gui::Root::Get();
  // A layer that was disposed, or that no longer hangs from the current root, is replaced by a new
  // one.
  if (!layer_ || layer_->IsDisposed() || layer_->Parent() != &root) {
    layer_ = std::make_shared<gui::Component>();
    layer_->SetName("_AdsBanners");
    layer_->SetSize(root.Width(), root.Height());
    layer_->SetOpaque(false);
    // Banners stand over the board's bottom row while it idles; a touch
    // there is meant for the game (and wakes it, which hides the banner),
    // so banners let every touch through.
    layer_->SetTouchable(false);
    root.AddChild(layer_);
    layer_->SetSortingOrder(kBannerSortingOrder);
  }
  return layer_.get();
}

void AdScreens::ShowBanner(sdk::AdNetwork& network, int handle, const sdk::BannerPlacement& where) {
  gui::Component* layer = Layer();
  if (!layer) return;
  // Showing the same network and handle again finds the existing entry, so only the placement
  // changes and no second view is built.
  Banner& b = banners_[{&network, handle}];
  b.network = &network;
  b.where = where;
  if (!b.view || b.view->IsDisposed()) {
    const bool large = where.width == 300 && where.height == 250;
    if (!gui::Package::Add("UI/AdsPkg")) return;
    auto obj = gui::Package::Create("AdsPkg", large ? "BigBanner" : "Banner");
    b.view = std::dynamic_pointer_cast<gui::Component>(obj);
    if (!b.view) {
      engine::Log::Error("ads: the banner could not be built");
      banners_.erase({&network, handle});
      return;
    }
    b.view->SetName(large ? "_BigBanner" : where.top ? "_TopBanner" : "_BottomBanner");
    MText(b.view->GetChild("title"), "蜘蛛纸牌");
    MText(b.view->GetChild("subtitle"), "经典蜘蛛纸牌，免费畅玩");
    if (auto* play = b.view->GetChild("playBtn")) MText(play, "立即开玩");
    if (auto* tag = b.view->GetChild("adTag")) MText(tag, "广告");
    layer->AddChild(b.view);
  }
  Place(b);
  b.view->SetVisible(true);
  gui::Root::MarkDirty();
}

void AdScreens::Place(Banner& b) {
  if (!b.view || !gui::Root::Initialized()) return;
  const gui::Root& root = gui::Root::Get();
  // Never wider than the screen: an adaptive banner fills the width.
  const float w = std::min(root.Width(), static_cast<float>(b.where.width) * kUnitsPerDp);
  const float h = static_cast<float>(b.where.height) * kUnitsPerDp;
  // The usable area is centred on offxy.y. With a root 720 wide, a usable height of 1280 and
  // offxy.y at 640, a 320 x 50 dp bottom banner becomes 640 x 100 units at x 40, y 1180.
  const float usableH = static_cast<float>(AppParam::GUIBaseHeight());
  const float top = AppParam::offxy.y - usableH / 2;
  b.view->SetSize(w, h);
  b.view->SetPosition((root.Width() - w) / 2, b.where.top ? top : top + usableH - h);
}

void AdScreens::HideBanner(sdk::AdNetwork& network, int handle) {
  auto it = banners_.find({&network, handle});
  if (it == banners_.end()) return;
  // The layer holds the view as a child too, so it is disposed before the entry goes.
  if (it->second.view) it->second.view->Dispose();
  banners_.erase(it);
  gui::Root::MarkDirty();
}

void AdScreens::Update() {
  if (!gui::Root::Initialized()) return;
  const gui::Root& root = gui::Root::Get();
  // The stored size starts at 0 x 0, so the first call with a real root size also places
  // everything.
  if (root.Width() != rootW_ || root.Height() != rootH_) {
    rootW_ = root.Width();
    rootH_ = root.Height();
    if (layer_) layer_->SetSize(rootW_, rootH_);
    for (auto& [key, b] : banners_) Place(b);
  }
  if (layer_) {
    const bool visible = !wnd_->Active();
    if (layer_->Visible() != visible) {
      layer_->SetVisible(visible);
      gui::Root::MarkDirty();
    }
  }
}

// Banners hidden behind a full-screen ad are still listed, since only missing or disposed views
// are skipped.
std::vector<AdScreens::BannerInfo> AdScreens::Banners() const {
  std::vector<BannerInfo> out;
  for (const auto& [key, b] : banners_) {
    if (!b.view || b.view->IsDisposed()) continue;
    out.push_back({b.network->Name(), b.where.top, b.where.width, b.where.height, b.view->X(), b.view->Y(),
                   b.view->Width(), b.view->Height()});
  }
  return out;
}
