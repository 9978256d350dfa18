// Placeholder bodies so the tree links while the host is being written.
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Automation.h"
#include "engine/Device.h"
#include "engine/Host.h"
#include "engine/PrefsStore.h"
#include "engine/Resources.h"
#include "engine/Web.h"

namespace engine {
// Each lookup answers the way it would for an absent resource, and logs nothing.
std::optional<std::string> Resources::ReadText(std::string_view) { return std::nullopt; }
std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(std::string_view) { return std::nullopt; }
std::optional<std::filesystem::path> Resources::Find(std::string_view) { return std::nullopt; }
std::optional<std::filesystem::path> Resources::FindQuiet(std::string_view) { return std::nullopt; }
std::vector<std::filesystem::path> Resources::Roots() { return {}; }
std::vector<std::string> Resources::List(std::string_view) { return {}; }
void Resources::Configure(const std::filesystem::path&, const std::filesystem::path&) {}

// Built on the first call and shared from then on; the language makes that first construction
// thread-safe.
PrefsStore& PrefsStore::Get() { static PrefsStore s; return s; }
PrefsStore::~PrefsStore() = default;
// Open, WriteBatch and DeleteKey report failure while the getters report each key as absent, so a
// value handed to WriteBatch cannot be read back.
bool PrefsStore::Open(const std::filesystem::path&) { return false; }
void PrefsStore::Close() {}
std::optional<long long> PrefsStore::GetInt(const std::string&) const { return std::nullopt; }
std::optional<std::string> PrefsStore::GetString(const std::string&) const { return std::nullopt; }
bool PrefsStore::HasKey(const std::string&) const { return false; }
std::vector<std::string> PrefsStore::Keys() const { return {}; }
bool PrefsStore::WriteBatch(const std::vector<Entry>&) { return false; }
bool PrefsStore::DeleteKey(const std::string&) { return false; }
void PrefsStore::DeleteAll() {}
std::filesystem::path PrefsStore::DefaultDataDir() { return {}; }

// The request is dropped and its Done callback is never called, so nothing may depend on that
// callback arriving; Pending stays 0 throughout.
void Web::Get(std::string, double, Done) {}
int Web::Pending() { return 0; }
void Web::Shutdown() {}

// Goes together with the null window, renderer and surface below: callers must test those pointers
// before using them.
bool Host::IsHeadless() { return true; }
SDL_Window* Host::Window() { return nullptr; }
SDL_Renderer* Host::Renderer() { return nullptr; }
SDL_Surface* Host::HeadlessSurface() { return nullptr; }
// Hooks are neither kept nor called, and each gets id 0, so ids do not tell them apart.
int Host::AddRenderHook(std::function<void(SDL_Renderer*)>) { return 0; }
void Host::RemoveRenderHook(int) {}
void Host::RequestRedraw() {}
bool Host::RedrawRequested() { return false; }
bool Host::SavePNG(const std::string&) { return false; }
// Leaves QuitRequested at false, so a loop that waits for it would not end.
void Host::Quit() {}
bool Host::QuitRequested() { return false; }
// Advances neither Time, Scheduler nor Scene; whoever needs them to move calls them directly.
void Host::Frame(double) {}
void Host::SetFocus(bool) {}
void Host::SetPaused(bool) {}

bool Audio::Available() { return false; }
// Answers -1 in place of a playing sound's id; SetVolume and Stop ignore the id they get, so
// passing it on has no effect.
int Audio::PlayOneShot(const std::string&, float) { return -1; }
int Audio::PlayLoop(const std::string&, float) { return -1; }
void Audio::SetVolume(int, float) {}
void Audio::Stop(int) {}
void Audio::StopAll() {}
std::vector<Audio::Played> Audio::TakePlayed() { return {}; }
bool Audio::Init(bool) { return false; }
void Audio::Shutdown() {}

// Fixed answers, the same on each machine whatever its real language or system.
std::string Device::SystemLanguage() { return "en"; }
std::string Device::Model() { return "desktop"; }
std::string Device::OSVersion() { return "linux"; }
std::string Device::UniqueId() { return {}; }
std::string Device::AppVersion() { return SPIDER_VERSION; }
void Device::OpenURL(const std::string&) {}
std::vector<std::string> Device::TakeOpenedURLs() { return {}; }

void Automation::Register(const std::string&, Handler) {}
void Automation::Unregister(const std::string&) {}
std::vector<std::string> Automation::Split(const std::string&) { return {}; }
json Automation::Execute(const std::string&) { return {}; }
// Returns 0 without reading from the input or writing to the output.
int Automation::Run(std::istream&, std::ostream&) { return 0; }
double Automation::ParseNumber(const std::string&, const char*) { return 0; }
long long Automation::ParseInt(const std::string&, const char*) { return 0; }

// One default-built object shared by all callers; ParseOptions does not write to it.
const Options& AppOptions() { static Options o; return o; }
// Reports success and leaves both the options and the error text as the caller passed them.
bool ParseOptions(const std::vector<std::string>&, Options&, std::string&) { return true; }
// Builds the scene at most once, accepts a null callback, and returns without running a frame.
int RunApp(int, char**, void (*buildScene)()) { if (buildScene) buildScene(); return 0; }
}  // namespace engine
