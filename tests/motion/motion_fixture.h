#pragma once
// The engine fixture with real card views on a real game window layout: the
// UI root on a software renderer, package "Card", the board's columns bound
// to the window "Card01", and the real animator. Touches go through the
// host's input, so taps and drags take the player's path.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../spider/rules_fixture.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gui/Gui.h"
#include "gui/render/TextureCache.h"
#include "spider/board/CardArray.h"
#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/input/StaticInput.h"
#include "spider/motion/CardStack.h"
#include "spider/motion/CollectBase.h"
#include "spider/motion/RealCardAnimator.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardPools.h"
#include "spider/window/BoardLifetime.h"

// What the game window does with its views on a refresh.
class ViewRefresher final : public MessagerBase {
 public:
  explicit ViewRefresher(std::function<void()> show) {
    for (MsgID id : {MsgID::CARD01_REFRESH, MsgID::CARD01_SINGLE_REFRESH})
      Bind(id, [show](IMsg*) -> IMsgRst* {
        show();
        return nullptr;
      });
  }
  ~ViewRefresher() override { MessageCenter::_UnbindMessger(this); }
};

class MotionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure({}, SPIDER_TEST_BINARY_DIR);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(720, 1280);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(gui::Package::Add("UI/Card"), nullptr);
    wnd = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Card01"));
    ASSERT_NE(wnd, nullptr);
    gui::Root::Get().AddChild(wnd);
    wnd->MakeFullScreen();
    // What the game window does with drops outside the columns.
    wnd->On(gui::EventType::Drop, [](gui::EventContext& ctx) { StaticInput::_EmptyDrop(ctx); });
    CardCore01::_CurrentOrient = 1;
    columns = SetUpBoard(wnd.get());
    refresher_ = std::make_unique<ViewRefresher>([this] { Show(); });
    StaticInput::Reset();
    SettingInfo::_ClickMove(true);
  }

  void TearDown() override {
    refresher_.reset();
    TearDownBoard();
    columns.reset();
    wnd.reset();
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
    CardAnimator::Set(nullptr);
    gui::TextureCache::RendererDestroyed(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    EngineTest::TearDown();
  }

  // Lay the board out and draw its views, as the window does after a refresh.
  void Show() {
    for (auto& column : columns->_Array) column->_Refresh();
    CardPools::RefreshHide();
  }

  // Frames of 1/60 s: the clock, the tweens and the drawing.
  void Run(double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5));
    for (int i = 0; i < frames; ++i) {
      engine::Time::Advance(1.0 / 60);
      gui::Root::Get().Frame(1.0 / 60, renderer_);
    }
  }

  void Touch(engine::TouchPhase ph, gui::Vec2 at, int finger = 0) {
    const gui::Vec2 p = gui::Root::Get().RootToScreen(at);
    engine::Input::InjectTouch({finger, ph, p.x, p.y});
  }
  void Tap(gui::Vec2 at) {
    Touch(engine::TouchPhase::Began, at);
    Touch(engine::TouchPhase::Ended, at);
  }
  // Finger down at `from`, eight moves to `to`, up: no frame runs meanwhile.
  void Drag(gui::Vec2 from, gui::Vec2 to) {
    Touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= 8; ++i) Touch(engine::TouchPhase::Moved, from + (to - from) * (i / 8.0f));
    Touch(engine::TouchPhase::Ended, to);
  }

  // A card's centre on screen (root units).
  static gui::Vec2 At(int column, int id) { return PositionMgr::GetPos(CARD_TYPE::DESK_TOP, column, id); }

  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const Sent& s : board->Of(MsgID::PlayClipSound))
      n += std::count(s.texts.begin(), s.texts.end(), clip) > 0 ? 1 : 0;
    return n;
  }

  // Visible flights of a kind on the root ("Drag", "SingleCard", "TurnCard").
  static std::vector<gui::Component*> Flying(const std::string& item) {
    std::vector<gui::Component*> out;
    for (const gui::ObjectPtr& o : gui::Root::Get().Children())
      if (o->ResourceURL() == "ui://Card/" + item && o->Visible() && o->Name() != "DragDropAgent")
        if (auto* c = o->AsComponent()) out.push_back(c);
    return out;
  }

  std::shared_ptr<gui::Component> wnd;
  std::unique_ptr<CardArray> columns;
  std::unique_ptr<ViewRefresher> refresher_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};
