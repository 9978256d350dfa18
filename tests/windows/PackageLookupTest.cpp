// Every component of every package builds, and every name the code looks up
// (declared per window in tests/windows/lookups/*.json) exists there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Transition.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kSource = fs::path(SPIDER_TEST_SOURCE_DIR);

// Errors and warnings logged while a block runs.
class LogCatcher {
public:
    // The callback captures `this`, so the catcher has to stay at one address while subscribed.
    // The destructor unsubscribes before that address goes stale.
    LogCatcher() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& m, const std::string&) {
            // The filter works by exclusion: whatever is not Debug is kept, and the building test
            // turns each kept line into a failure.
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
    // Set up once for the whole suite, so packages added by one test stay loaded for the next.
    // They are removed before the root shuts down.
    static void SetUpTestSuite() { gui::Root::Init(); }
    static void TearDownTestSuite() {
        gui::Package::RemoveAll();
        gui::Root::Shutdown();
    }
};

// Only folders that hold a package.json count. Directory iteration has no defined order, so the
// names are sorted to keep runs and their failure output comparable.
std::vector<std::string> PackageFolders() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kSource / "assets/UI"))
        if (e.is_directory() && fs::exists(e.path() / "package.json")) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A kind matches when the corresponding cast gives a non-null object. An unknown kind records its
// own failure and also returns false, so a misspelt kind is reported twice.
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

// An empty path stands for the component itself, which lets a lookup file list the controllers or
// transitions of the root under the key "". A missing child and a child that is not a component
// both give null.
gui::Component* Resolve(gui::Component* root, const std::string& path) {
    if (path.empty()) return root;
    gui::Object* o = root->GetChildByPath(path);
    return o ? o->AsComponent() : nullptr;
}

// The sections of the layout are optional and default to empty. The two ASSERTs leave only this
// function, so the calling test goes on to its next check; the EXPECTs gather every missing name
// in one run.
void CheckComponent(const json& layout, const std::string& pkg, const std::string& item) {
    SCOPED_TRACE(pkg + "/" + item);
    gui::ObjectPtr obj = gui::Package::Create(pkg, item);
    ASSERT_TRUE(obj) << "component missing";
    gui::Component* comp = obj->AsComponent();
    ASSERT_TRUE(comp) << "not a component";
    for (const auto& child : layout.value("children", json::array())) {
        const std::string path = child.get<std::string>();
        EXPECT_TRUE(comp->GetChildByPath(path)) << "child " << path;
    }
    // `value()` returns a copy. Keeping it in a named local keeps the iterators, and the
    // references taken from them below, valid through the loop.
    const json kinds = layout.value("kinds", json::object());
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        const std::string path = it.key();
        const std::string kind = it.value().get<std::string>();
        gui::Object* o = comp->GetChildByPath(path);
        // Reported and skipped here because KindMatches dereferences the object.
        if (!o) {
            ADD_FAILURE() << "child " << path << " (for its kind)";
            continue;
        }
        EXPECT_TRUE(KindMatches(o, kind)) << path << " is not a " << kind;
    }
    const json controllers = layout.value("controllers", json::object());
    for (auto it = controllers.begin(); it != controllers.end(); ++it) {
        const std::string path = it.key();
        const json& names = it.value();
        gui::Component* owner = Resolve(comp, path);
        if (!owner) {
            ADD_FAILURE() << "component " << path << " (for its controllers)";
            continue;
        }
        for (const auto& n : names)
            EXPECT_TRUE(owner->GetController(n.get<std::string>())) << "controller " << path << "#" << n;
    }
    const json transitions = layout.value("transitions", json::object());
    for (auto it = transitions.begin(); it != transitions.end(); ++it) {
        const std::string path = it.key();
        const json& names = it.value();
        gui::Component* owner = Resolve(comp, path);
        if (!owner) {
            ADD_FAILURE() << "component " << path << " (for its transitions)";
            continue;
        }
        for (const auto& n : names)
            EXPECT_TRUE(owner->GetTransition(n.get<std::string>())) << "transition " << path << "#" << n;
    }
    obj->Dispose();
}

TEST_F(PackageTest, EveryComponentOfEveryPackageBuildsCleanly) {
    const auto folders = PackageFolders();
    ASSERT_FALSE(folders.empty());
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder);
        // Subscribed before the package is added, so messages from loading count as well as those
        // from building. A fresh catcher per folder ties each line to the folder in the trace.
        LogCatcher log;
        gui::Package* pkg = gui::Package::Add("UI/" + folder);
        ASSERT_TRUE(pkg);
        const auto names = pkg->ComponentNames();
        EXPECT_FALSE(names.empty());
        for (const auto& name : names) {
            // Creation goes by the name the package reports, while loading went by its folder.
            gui::ObjectPtr obj = gui::Package::Create(pkg->Name(), name);
            EXPECT_TRUE(obj) << name;
            if (obj) obj->Dispose();
        }
        for (const auto& line : log.lines) ADD_FAILURE() << "logged while building: " << line;
    }
}

TEST_F(PackageTest, EveryLookupOfTheCodeExists) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(kSource / "tests/windows/lookups")) {
        if (e.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path());
        // With exceptions turned off, bad input yields a discarded value, which the next line
        // turns into a failure naming the file.
        json layout = json::parse(in, nullptr, false);
        ASSERT_FALSE(layout.is_discarded()) << "not JSON";
        const std::string pkgName = layout.at("package").get<std::string>();
        gui::Package* pkg = gui::Package::Add("UI/" + pkgName);
        ASSERT_TRUE(pkg) << "package " << pkgName;
        for (const auto& img : layout.value("images", json::array()))
            EXPECT_TRUE(pkg->HasImage(img.get<std::string>())) << "picture " << img;
        // A file without a component checks only the package and its pictures.
        if (!layout.contains("component")) continue;
        const std::string item = layout.at("component").get<std::string>();
        CheckComponent(layout, pkgName, item);
        // The landscape variant must satisfy the same lists: for "Main" the second pass checks
        // "_Main".
        if (layout.value("landscape", false)) CheckComponent(layout, pkgName, "_" + item);
    }
    // Without this, a folder holding no lookup files would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
