/*
 * Gives each card art test an empty preferences store in its own directory, a message bus and a
 * recorder that counts theme refreshes, then takes them down in the reverse order. The UI root is
 * created once and kept, while packages are dropped after each suite. Tests get a card button from
 * the hand-built tree or the authored package and read the painted result back through the small
 * lookup helpers. Static state such as the colour type is set before and restored after each test.
 */
#pragma once
// Shared set-up of the card art tests: a fresh preferences store, the bus, the
// UI root, and card buttons either built by hand (the loader structure the
// painter relies on) or from the authored "SingleCard".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardCore01.h"

namespace art_test {

namespace fs = std::filesystem;

inline const fs::path kSource = fs::path(SPIDER_TEST_SOURCE_DIR);
inline const fs::path kBuildAssets = fs::path(SPIDER_TEST_BINARY_DIR) / "assets";

// A missing file gives an empty string.
inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class RefreshRecorder final : public MessagerBase {
 public:
  // The handler captures this, so the recorder must stay at one address while bound; the fixture
  // holds it by pointer.
  RefreshRecorder() {
    Bind(MsgID::RefreshTheme, [this](IMsg*) -> IMsgRst* {
      ++refreshes;
      return nullptr;
    });
  }
  // Unbinds so that no handler pointing at a dead object stays behind.
  ~RefreshRecorder() override { MessageCenter::_UnbindMessger(this); }
  int refreshes = 0;
};

// A card button with exactly the children the painter looks for.
inline std::shared_ptr<gui::Button> MakeCardButton() {
  auto button = std::make_shared<gui::Button>();
  auto back = std::make_shared<gui::Loader>();
  back->SetName("_Theme");
  button->AddChild(back);
  auto card = std::make_shared<gui::Component>();
  card->SetName("card");
  for (const char* n : {"pm", "icon", "p1", "p2"}) {
    auto l = std::make_shared<gui::Loader>();
    l->SetName(n);
    card->AddChild(l);
  }
  // The order of the pages fixes the index: 0 is "pip" and 1 is "court", the values TypeOf
  // returns.
  card->AddController("type", {"pip", "court"});
  button->AddChild(card);
  return button;
}

// Only "_Theme" hangs directly on the button; other names are looked up inside "card". The child
// must exist, as the result of the lookup is used unchecked.
inline gui::Loader* L(gui::Component* button, const char* name) {
  if (std::string(name) == "_Theme") return button->GetChild("_Theme")->AsLoader();
  return button->GetChild("card")->AsComponent()->GetChild(name)->AsLoader();
}
inline std::string Url(gui::Component* button, const char* name) { return L(button, name)->URL(); }
inline int TypeOf(gui::Component* button) {
  return button->GetChild("card")->AsComponent()->GetController("type")->SelectedIndex();
}
inline std::string CardUrl(const std::string& item) { return "ui://Card/" + item; }

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The root lasts for the whole process, so a later suite finds it already there.
    if (!gui::Root::Initialized()) gui::Root::Init();
  }
  static void TearDownTestSuite() { gui::Package::RemoveAll(); }

  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("spider_art");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::PrefsStore::Get().DeleteAll();
    // Clears values cached by an earlier test, which would otherwise hide the emptied store.
    PlayerPrefsMgr::ClearCache();
    // Creates a bus only when none exists. With an existing one bus_ stays null, and TearDown
    // leaves that bus alone.
    if (!MessageCenter::_Inst) bus_ = std::make_unique<MessageCenter>();
    recorder = std::make_unique<RefreshRecorder>();
    ThemeCtrl::Reset();
    CardCore01::_ColorType = COLOR_TYPE::FOUR;
  }

  void TearDown() override {
    ThemeCtrl::Reset();
    // rfind with position 0 matches only at the start, so table packages go and "Card" stays
    // loaded for the next test.
    for (const std::string& n : gui::Package::LoadedNames())
      if (n.rfind("Background", 0) == 0) gui::Package::Remove(n);
    // Must come before the bus goes. Left to the destructor, the order would be wrong, because
    // bus_ is declared later and so destroyed first.
    recorder.reset();
    bus_.reset();
    PlayerPrefsMgr::ClearCache();
    // The database is closed before its directory is deleted.
    engine::PrefsStore::Get().Close();
    fs::remove_all(dir_);
    CardCore01::_ColorType = COLOR_TYPE::ONE;
    engine::Log::SetEcho(true);
  }

  // The package "Card" with the authored card component. When the package's
  // own file is not there yet, the component file is loaded on its own.
  static gui::Package* CardPackage() {
    if (gui::Package* p = gui::Package::ByName("Card")) return p;
    if (fs::exists(kSource / "assets/UI/Card/package.json")) return gui::Package::Add("UI/Card");
    const std::string body = ReadFile(kSource / "assets/UI/Card/SingleCard.json");
    // Wraps the component body in a minimal package text with "SingleCard" as its only component.
    return gui::Package::AddFromText("Card", "{\"components\": {\"SingleCard\": " + body + "}}", "UI/Card");
  }

  std::unique_ptr<RefreshRecorder> recorder;

 private:
  fs::path dir_;
  std::unique_ptr<MessageCenter> bus_;
};

}  // namespace art_test
