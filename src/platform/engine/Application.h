#pragma once
// Application facts and events of the current engine; the threaded log event is process-wide.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Log.h"

namespace engine {

enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
  Tizen = 23,
  PSP2 = 24,
  PS4 = 25,
  PSM = 26,
  XboxOne = 27,
  WiiU = 30,
  tvOS = 31,
};
// The enumerator's name; a value without one gives its number.
std::string RuntimePlatformName(RuntimePlatform platform);

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English = 10, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian = 20, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian = 30, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};
std::string_view SystemLanguageName(SystemLanguage language);

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

struct ApplicationState {
  std::string persistentDataPath;
  std::string temporaryCachePath;
  std::string dataPath;
  std::string identifier = "com.hunt.host";
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage systemLanguage = SystemLanguage::English;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool isFocused = false;
  bool isPaused = false;
  bool quitRequested = false;
  std::vector<std::string> openedUrls;
};

class Application {
 public:
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static const std::string& temporaryCachePath();
  static void SetTemporaryCachePath(std::string path);
  // The application package folder.
  static const std::string& dataPath();
  static void SetDataPath(std::string path);
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static bool isFocused();
  static bool isPaused();
  // Both call the behaviours' callbacks at once.
  static void SetFocus(bool focus);
  static void SetPaused(bool paused);
  // Ends the host loop after the current frame.
  static void Quit();
  static bool quitRequested();

  // Recorded, never opened.
  static void OpenURL(std::string url);
  static const std::vector<std::string>& openedURLs();

  // Raised during shutdown, after OnApplicationQuit.
  static Event<>& quitting();
  // Raised by SetPaused after the behaviours' OnApplicationPause, with the new state.
  static Event<bool>& pauseChanged();
  // Every log entry, on the thread that wrote it: (text, context, type).
  static ThreadedEvent<const std::string&, const std::string&, ELogType>& logMessageReceivedThreaded();
};

}  // namespace engine
