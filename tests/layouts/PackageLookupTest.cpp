// Every component of every package builds, and every name the code looks up
// (declared beside the code with gui::DeclaredLookups) exists there. This
// binary links every object of the game, so every declaration is seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Lookups.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Transition.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(SPIDER_TEST_SOURCE_DIR);

// Errors and warnings logged while a block runs.
class LogCatcher {
 public:
  LogCatcher() {
    id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m, const std::string&) {
      if (level != engine::LogLevel::Debug) lines.push_back(m);
    });
  }
  ~LogCatcher() { engine::Log::Unsubscribe(id_); }
  std::vector<std::string> lines;

 private:
  int id_;
};

class PackageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gui::Root::Init(); }
  static void TearDownTestSuite() {
    gui::Package::RemoveAll();
    gui::Root::Shutdown();
  }
};

std::vector<std::string> PackageFolders() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kSource / "assets/UI"))
    if (e.is_directory() && fs::exists(e.path() / "package.json")) out.push_back(e.path().filename().string());
  // The game loads the shared pieces first (UIPkgMgr), and windows of other
  // packages embed them (the coin button), so they are built first here too.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    if ((a == "UtilsPkg") != (b == "UtilsPkg")) return a == "UtilsPkg";
    return a < b;
  });
  return out;
}

bool KindMatches(gui::Object* o, const std::string& kind) {
  if (kind == "text") return o->AsTextField() != nullptr;
  if (kind == "button") return o->AsButton() != nullptr;
  if (kind == "loader") return o->AsLoader() != nullptr;
  if (kind == "image") return o->AsImage() != nullptr;
  if (kind == "graph") return o->AsGraph() != nullptr;
  if (kind == "list") return o->AsList() != nullptr;
  if (kind == "progress") return o->AsProgressBar() != nullptr;
  if (kind == "component") return o->AsComponent() != nullptr;
  ADD_FAILURE() << "unknown kind in a lookup file: " << kind;
  return false;
}

gui::Component* Resolve(gui::Component* root, const std::string& path) {
  if (path.empty()) return root;
  gui::Object* o = root->GetChildByPath(path);
  return o ? o->AsComponent() : nullptr;
}

void CheckComponent(const gui::LookupNames& names, const std::string& item) {
  SCOPED_TRACE(names.package + "/" + item);
  gui::ObjectPtr obj = gui::Package::Create(names.package, item);
  ASSERT_TRUE(obj) << "component missing";
  gui::Component* comp = obj->AsComponent();
  ASSERT_TRUE(comp) << "not a component";
  for (const std::string& path : names.children) EXPECT_TRUE(comp->GetChildByPath(path)) << "child " << path;
  for (const auto& [path, kind] : names.kinds) {
    gui::Object* o = comp->GetChildByPath(path);
    if (!o) {
      ADD_FAILURE() << "child " << path << " (for its kind)";
      continue;
    }
    EXPECT_TRUE(KindMatches(o, kind)) << path << " is not a " << kind;
  }
  for (const auto& [path, controllers] : names.controllers) {
    gui::Component* owner = Resolve(comp, path);
    if (!owner) {
      ADD_FAILURE() << "component " << path << " (for its controllers)";
      continue;
    }
    for (const std::string& n : controllers) EXPECT_TRUE(owner->GetController(n)) << "controller " << path << "#" << n;
  }
  for (const auto& [path, transitions] : names.transitions) {
    gui::Component* owner = Resolve(comp, path);
    if (!owner) {
      ADD_FAILURE() << "component " << path << " (for its transitions)";
      continue;
    }
    for (const std::string& n : transitions) EXPECT_TRUE(owner->GetTransition(n)) << "transition " << path << "#" << n;
  }
  obj->Dispose();
}

TEST_F(PackageTest, EveryComponentOfEveryPackageBuildsCleanly) {
  const auto folders = PackageFolders();
  ASSERT_FALSE(folders.empty());
  // A component may embed another package's item (the coin button of
  // UtilsPkg): as in the game, every package is loaded before any is built.
  for (const auto& folder : folders) ASSERT_TRUE(gui::Package::Add("UI/" + folder)) << folder;
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder);
    LogCatcher log;
    gui::Package* pkg = gui::Package::Add("UI/" + folder);
    ASSERT_TRUE(pkg);
    const auto names = pkg->ComponentNames();
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
      gui::ObjectPtr obj = gui::Package::Create(pkg->Name(), name);
      EXPECT_TRUE(obj) << name;
      if (obj) obj->Dispose();
    }
    for (const auto& line : log.lines) ADD_FAILURE() << "logged while building: " << line;
  }
}

TEST_F(PackageTest, EveryLookupDeclaredByTheCodeExistsInBothOrientations) {
  const auto& all = gui::DeclaredLookups::All();
  // The game's own windows and shared pieces: losing them from the link
  // would make this test pass by checking nothing.
  std::set<std::string> seen;
  for (const gui::DeclaredLookups* decl : all) {
    const gui::LookupNames& names = decl->Names();
    SCOPED_TRACE(names.package + "/" + names.component);
    seen.insert(names.package + "/" + names.component);
    gui::Package* pkg = gui::Package::Add("UI/" + names.package);
    ASSERT_TRUE(pkg) << "package " << names.package;
    for (const std::string& img : names.images) EXPECT_TRUE(pkg->HasImage(img)) << "picture " << img;
    if (names.component.empty()) continue;
    CheckComponent(names, names.component);
    if (names.landscape) CheckComponent(names, "_" + names.component);
  }
  for (const char* known : {"Card/Card01", "Card/LoadingWnd", "SplashWnd/SplashWnd", "UtilsPkg/CoinBtn",
                            "RuleWnd/RuleWnd", "RuleWnd/GuideItem", "Card/GoodWnd", "Card/ShareFriendWnd"})
    EXPECT_TRUE(seen.count(known)) << known << " is not declared";
}

TEST_F(PackageTest, NoHandKeptLookupFilesRemain) {
  // Names are declared in the code that finds them; a JSON file here would
  // be checked by nobody.
  const fs::path old = kSource / "tests/windows/lookups";
  if (!fs::exists(old)) return;
  for (const auto& e : fs::directory_iterator(old))
    ADD_FAILURE() << e.path().filename().string()
                  << ": declare these names with gui::DeclaredLookups in the window's .cpp";
}

}  // namespace
