#pragma once
// The settings, dialog, theme and wand-shop windows on their real layouts:
// the UI root, the packages "UtilsPkg" and "Card", a fresh preferences store,
// the bus with the window managers, and a stand-in for the coin keeper and
// the advertising that records what the windows ask of them. Taps go through
// the root's touch handling, as the player's do.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../common/TestDir.h"
#include "core/AppParam.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "core/UIRoot.h"
#include "data/MText.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Tween.h"
#include "shell/SettingMgr.h"
#include "shell/TipMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider_windows/CardThemeMgr.h"
#include "spider_windows/MagicShopMgr.h"
#include "spider_windows/NewGameMgr.h"

namespace settings_test {

// The coin keeper and the advertising as the windows see them, with the
// answers a test chooses, and every message the windows send that belongs
// to someone else.
class World final : public MessagerBase {
 public:
  World() {
    Bind(MsgID::GetCoin, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(coins); });
    Bind(MsgID::UseCoin, [this](IMsg* m) -> IMsgRst* {
      const int amount = MsgAs<MsgInt>(m) ? MsgAs<MsgInt>(m)->_Value : 0;
      useCoin.push_back(amount);
      if (refusePayments || amount > coins) return MsgRstInt::Get(0);
      coins -= amount;
      return MsgRstInt::Get(1);
    });
    Bind(MsgID::HasVideo, [this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(videoReady); });
    Bind(MsgID::ShowVideo, [this](IMsg* m) -> IMsgRst* {
      ++count[MsgID::ShowVideo];
      if (auto* c = MsgAs<MsgCallBackBool>(m)) pendingVideo = c->_Cb;
      return nullptr;
    });
    Bind(MsgID::ShowInterstitial, [this](IMsg* m) -> IMsgRst* {
      ++count[MsgID::ShowInterstitial];
      if (auto* c = MsgAs<MsgCallBackBool>(m); c && c->_Cb) c->_Cb(false);
      return nullptr;
    });
    Bind(MsgID::GetSoundStatus, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(sound); });
    Bind(MsgID::SwitchSoundStatus, [this](IMsg* m) -> IMsgRst* {
      if (auto* i = MsgAs<MsgInt>(m)) sound = i->_Value;
      ++count[MsgID::SwitchSoundStatus];
      return MsgRstInt::One();
    });
    for (MsgID id : {MsgID::OpenShop, MsgID::OpenScoreWnd, MsgID::OpenRuleWnd, MsgID::CARD01_MOBANG, MsgID::Setting,
                     MsgID::CARD01_START, MsgID::TEXT, MsgID::RefreshTheme})
      Bind(id, [this, id](IMsg* m) -> IMsgRst* {
        ++count[id];
        if (auto* i = MsgAs<MsgInt>(m)) ints[id].push_back(i->_Value);
        if (auto* s = MsgAs<MsgString>(m)) strings[id].push_back(s->_Value);
        return MsgRstInt::One();
      });
  }
  ~World() override { MessageCenter::_UnbindMessger(this); }

  // Ends the video the window asked for: watched to the end or not.
  void FinishVideo(bool watched) {
    MsgBoolCallback cb = std::move(pendingVideo);
    pendingVideo = nullptr;
    if (cb) cb(watched);
  }

  int coins = 1000;
  bool refusePayments = false;
  bool videoReady = true;
  int sound = 1;
  MsgBoolCallback pendingVideo;
  std::vector<int> useCoin;
  std::map<MsgID, int> count;
  std::map<MsgID, std::vector<int>> ints;
  std::map<MsgID, std::vector<std::string>> strings;
};

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("spider_settings");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    PlayerPrefsMgr::ClearCache();
    engine::Resources::Configure({}, SPIDER_TEST_BINARY_DIR);
    engine::Screen::Reset(720, 1280);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(720, 1280);
    AppParam::_CurrentOrient = 1;
    AppParam::offxy = {};
    ASSERT_TRUE(gui::Package::Add("UI/UtilsPkg"));
    ASSERT_TRUE(gui::Package::Add("UI/Card"));
    LgeMgr::SetLanguage("English");
    bus_ = std::make_unique<MessageCenter>();
    root_ = std::make_unique<UIRoot>();
    root_->InitMgr();
    world = std::make_unique<World>();
    settings = std::make_unique<SettingMgr>();
    tips = std::make_unique<TipMgr>();
    themes = std::make_unique<CardThemeMgr>();
    shop = std::make_unique<MagicShopMgr>();
    newGame = std::make_unique<NewGameMgr>();
    for (IMgr* m : std::initializer_list<IMgr*>{settings.get(), tips.get(), themes.get(), shop.get(), newGame.get()})
      m->InitMgr();
    PlayerPrefsGame::_FreeMobang = true;
  }

  void TearDown() override {
    gui::Tween::KillAll();
    for (MessagerBase* m :
         std::initializer_list<MessagerBase*>{newGame.get(), shop.get(), themes.get(), tips.get(), settings.get()})
      MessageCenter::_UnbindMessger(m);
    newGame.reset();
    shop.reset();
    themes.reset();
    tips.reset();
    settings.reset();
    world.reset();
    root_.reset();
    bus_.reset();
    ThemeCtrl::Reset();
    gui::Package::RemoveAll();
    gui::Root::Shutdown();
    engine::Screen::SetOrientationLock(true);
    LgeMgr::Reset();
    MutilLge::Reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  // Frames of the toolkit clock.
  static void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) gui::Tween::Advance(1.0 / 60);
  }
  // A real tap at the centre of an object.
  static void Tap(gui::Object* o) {
    ASSERT_TRUE(o);
    const gui::Rect r = o->RootRect();
    const float scale = gui::Root::Get().ContentScale();
    const float x = (r.x + r.width / 2) * scale, y = (r.y + r.height / 2) * scale;
    gui::Root::Get().HandleTouch(0, static_cast<int>(engine::TouchPhase::Began), x, y);
    gui::Root::Get().HandleTouch(0, static_cast<int>(engine::TouchPhase::Ended), x, y);
  }
  // The open window's object at a name path, or null.
  static gui::Object* At(const IUI* wnd, const std::string& path) {
    return wnd && wnd->Wnd() ? wnd->Wnd()->GetChildByPath(path) : nullptr;
  }
  static std::string TextAt(const IUI* wnd, const std::string& path) {
    gui::Object* o = At(wnd, path);
    if (!o) return "<missing " + path + ">";
    if (auto* t = o->AsTextField()) return t->Text();
    if (auto* b = o->AsButton()) return b->Title();
    return "<not a text " + path + ">";
  }
  // Writes every cached value and forgets the cache: what the next run reads.
  static void Restart() {
    PlayerPrefsMgr::Flush();
    PlayerPrefsMgr::ClearCache();
  }
  bool IsOpen(const char* window) const {
    for (IUI* w : root_->_Data)
      if (w->_WndName() == window && w->_Exist()) return true;
    return false;
  }

  std::filesystem::path dir_;
  std::unique_ptr<MessageCenter> bus_;
  std::unique_ptr<UIRoot> root_;
  std::unique_ptr<World> world;
  std::unique_ptr<SettingMgr> settings;
  std::unique_ptr<TipMgr> tips;
  std::unique_ptr<CardThemeMgr> themes;
  std::unique_ptr<MagicShopMgr> shop;
  std::unique_ptr<NewGameMgr> newGame;
};

}  // namespace settings_test
