/*
 * Keeps the facts and events that describe the running application. Accessors and setters go
 * through State(), which picks the current engine's ApplicationState, or an idle one while no
 * engine is current. Focus and pause changes are handed to the engine instead, and the two events
 * come from it as well, with idle stand-by events otherwise. The threaded log event stands apart:
 * it belongs to the process and outlives any engine.
 */
#include "platform/engine/Application.h"

#include <array>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

ApplicationState g_Idle;
// Looks the engine up again on each call, so a value set while no engine is current lands in
// g_Idle and is not seen through State() once an engine takes over. A reference obtained through a
// getter belongs to the state that was current at that moment; do not keep it across a change of
// engine.
ApplicationState& State() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->app() : g_Idle;
}

// Give quitting() and pauseChanged() something to return without an engine. Listeners added here
// are not moved to an engine that becomes current later.
Event<> g_IdleQuitting;
Event<bool> g_IdlePauseChanged;

}  // namespace

std::string RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    case RuntimePlatform::Tizen: return "Tizen";
    case RuntimePlatform::PSP2: return "PSP2";
    case RuntimePlatform::PS4: return "PS4";
    case RuntimePlatform::PSM: return "PSM";
    case RuntimePlatform::XboxOne: return "XboxOne";
    case RuntimePlatform::WiiU: return "WiiU";
    case RuntimePlatform::tvOS: return "tvOS";
  }
  // Reached by a number cast to the enum that has no enumerator, for example 5, which gives "5".
  // The switch has no default, so compilers can warn when a new enumerator is left out.
  return std::to_string(static_cast<int>(platform));
}

std::string_view SystemLanguageName(SystemLanguage language) {
  // Indexed by the enumerator's value, so the order must match SystemLanguage exactly: English is
  // 10 and names[10] is "English". A language added to the enum needs its name at the same
  // position and a larger array size.
  static constexpr std::array<std::string_view, 43> names = {
      "Afrikaans", "Arabic",   "Basque",    "Belarusian", "Bulgarian", "Catalan",    "Chinese",
      "Czech",     "Danish",   "Dutch",     "English",    "Estonian",  "Faroese",    "Finnish",
      "French",    "German",   "Greek",     "Hebrew",     "Hungarian", "Icelandic",  "Indonesian",
      "Italian",   "Japanese", "Korean",    "Latvian",    "Lithuanian", "Norwegian", "Polish",
      "Portuguese", "Romanian", "Russian",  "SerboCroatian", "Slovak", "Slovenian",  "Spanish",
      "Swedish",   "Thai",     "Turkish",   "Ukrainian",  "Vietnamese", "ChineseSimplified",
      "ChineseTraditional", "Unknown"};
  const int i = static_cast<int>(language);
  // Values outside 0 to 42, such as -1 or 43, answer "Unknown" instead of reading past the table.
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "Unknown";
}

const std::string& Application::persistentDataPath() { return State().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }
const std::string& Application::temporaryCachePath() { return State().temporaryCachePath; }
void Application::SetTemporaryCachePath(std::string path) { State().temporaryCachePath = std::move(path); }
const std::string& Application::dataPath() { return State().dataPath; }
void Application::SetDataPath(std::string path) { State().dataPath = std::move(path); }
const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string id) { State().identifier = std::move(id); }
RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
SystemLanguage Application::systemLanguage() { return State().systemLanguage; }
void Application::SetSystemLanguage(SystemLanguage language) { State().systemLanguage = language; }
NetworkReachability Application::internetReachability() { return State().internetReachability; }
// Reachability, like platform and language, is whatever was last set here or the struct's default;
// nothing is probed when it is read.
void Application::SetInternetReachability(NetworkReachability r) { State().internetReachability = r; }

bool Application::isFocused() { return State().isFocused; }
bool Application::isPaused() { return State().isPaused; }

// Does not touch isFocused itself; that is left to the engine. Without a current engine the call
// is dropped, so the idle state keeps reporting false. SetPaused follows the same rule.
void Application::SetFocus(bool focus) {
  if (Engine* e = Engine::Current()) e->SetFocus(focus);
}

void Application::SetPaused(bool paused) {
  if (Engine* e = Engine::Current()) e->SetPaused(paused);
}

// Only sets a flag and returns, so the caller's code runs on and a second call changes nothing.
void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }

// Keeps call order and duplicates. Appending may move the strings, so references to single
// elements of openedURLs() do not survive another call.
void Application::OpenURL(std::string url) { State().openedUrls.push_back(std::move(url)); }
const std::vector<std::string>& Application::openedURLs() { return State().openedUrls; }

// The event is chosen per call, so a listener must be removed while the same engine is current as
// when it was added. The same holds for pauseChanged().
Event<>& Application::quitting() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->quitting() : g_IdleQuitting;
}

Event<bool>& Application::pauseChanged() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->pauseChanged() : g_IdlePauseChanged;
}

ThreadedEvent<const std::string&, const std::string&, ELogType>& Application::logMessageReceivedThreaded() {
  // Subscribed to the log once; the event itself guards its listener list.
  static auto* event = [] {
    // Never deleted, because the log listener below captures the raw pointer and may still be
    // called while the process shuts down. The static's initialiser runs once even when several
    // threads make the first call.
    auto* ev = new ThreadedEvent<const std::string&, const std::string&, ELogType>();
    Log::AddListener([ev](const LogEntry& entry) { ev->Invoke(entry.text, entry.context, entry.type); });
    return ev;
  }();
  return *event;
}

}  // namespace engine
