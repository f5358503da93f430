#include "app/Host.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/TouchScript.h"
#include "launch/LaunchTypes.h"
#include "launch/TsEnvLaunch.h"
#include "launch/UpdateVersionInfo.h"
#include "launch/VersionTestManager.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gui.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Preferences.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/script/Engine.h"
#include "save/LumPrefs.h"

namespace hunt::app {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLaunchScene = "Launch/Launch.scene.json";
// The scene a restart loads: the launch template again.
constexpr const char* kLaunchSceneName = "Launch";
constexpr const char* kLayers = "Settings/Layers.json";

struct StartupError {
  std::string message;
};

fs::path MakeFolder(const fs::path& path, const char* what) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) throw StartupError{std::string("cannot resolve ") + what + " folder: " + path.string()};
  fs::create_directories(absolute, ec);
  if (ec || !fs::is_directory(absolute))
    throw StartupError{std::string("cannot create ") + what + " folder: " + absolute.string()};
  return absolute;
}

// SIGINT and SIGTERM ask the application to quit, so that the quit sequence runs; a second one ends the
// process at once with 130. Installed for one run; the previous handlers come back after it.
std::atomic<int> g_QuitSignals{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

extern "C" void OnQuitSignal(int) {
  if (g_QuitSignals.fetch_add(1) > 0) ::_exit(130);
}

class QuitSignals {
 public:
  QuitSignals() {
    g_QuitSignals = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a signal cuts the frame pacing's sleep short
    ::sigaction(SIGINT, &action, &m_Int);
    ::sigaction(SIGTERM, &action, &m_Term);
  }
  ~QuitSignals() {
    ::sigaction(SIGINT, &m_Int, nullptr);
    ::sigaction(SIGTERM, &m_Term, nullptr);
  }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
  static bool Received() { return g_QuitSignals.load() > 0; }

 private:
  struct sigaction m_Int {};
  struct sigaction m_Term {};
};

// Sleeps until `until` on the monotonic clock (which steady_clock reads), or until a quit signal.
void SleepUntil(std::chrono::steady_clock::time_point until) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
  const timespec at{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (!QuitSignals::Received() && ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// The error goes out as one line.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// The launch scene of the package, instantiated into a fresh active scene "Launch". The template stays
// loaded for the run.
std::shared_ptr<engine::ObjectTemplate> StartLaunchScene(const fs::path& package) {
  engine::AssetStore store({package});
  engine::AssetResult loaded = store.Load(kLaunchScene, "ObjectTemplate");
  if (!loaded.ok())
    throw StartupError{OneLine("cannot load the launch scene " + (package / kLaunchScene).string() + ": " +
                               loaded.message)};
  auto launch = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Launch"));
  if (engine::Instantiate(*launch) == nullptr)
    throw StartupError{"cannot instantiate the launch scene " + (package / kLaunchScene).string()};
  return launch;
}

// A restart as the game has it: the framework shuts down (settings saved, procedures left, the script
// environment disposed), every scene object is destroyed now, and the launch scene is built again at the end
// of the next frame. Statics stay, as they do when a game restarts in its process.
void RestartLaunch(engine::Engine& engine) {
  engine::Debug::Log("hunthost: restarting the launch scene");
  framework::FrameworkEntry::Shutdown();
  std::vector<engine::Scene*> scenes;
  for (const auto& scene : engine.scenes()) scenes.push_back(scene.get());
  scenes.push_back(engine.persistentScene());
  for (engine::Scene* scene : scenes)
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (root->IsAlive()) engine::DestroyImmediate(root);
  engine.LoadScene(kLaunchSceneName, engine::LoadSceneMode::Single);
}

}  // namespace

int Run(const HostOptions& options, std::ostream& out, std::ostream& err) {
  engine::Log::SetStderrThreshold(options.logLevel);
  HuntGame::RegisterLaunchTypes();
  if (options.listTasks) {
    bt::WriteTaskReference(out);
    return 0;
  }
  HuntGame::TsEnvLaunch::ResetBundleFailure();
  const QuitSignals signals;
  try {
    std::error_code ec;
    if (!fs::is_directory(options.package, ec)) throw StartupError{"package folder not found: " + options.package.string()};
    const fs::path package = fs::absolute(options.package);
    const fs::path data = MakeFolder(options.data, "data");
    const fs::path cache = MakeFolder(options.cache, "cache");
    const std::uint32_t seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));

    engine::TouchGestures touches;
    std::vector<GuiPress> presses;
    if (!options.touches.empty()) {
      if (std::string error = LoadTouchScript(options.touches, options.dt, touches, &presses); !error.empty())
        throw StartupError{"touches: " + error};
    }
    std::size_t nextPress = 0;

    engine::Engine engine(engine::EngineOptions{data, cache, package, seed});
    engine::Application::SetSystemLanguage(options.systemLanguage);
    engine::Debug::Log("seed " + std::to_string(seed));
    if (fs::exists(package / kLayers) && !engine.layers().Load(package / kLayers))
      throw StartupError{"cannot read layers: " + (package / kLayers).string()};

    // Runs of the host on this data folder.
    const int run = engine::Preferences::GetInt("hunthost.runs", 0) + 1;
    engine::Preferences::SetInt("hunthost.runs", run);

    const std::shared_ptr<engine::ObjectTemplate> launch = StartLaunchScene(package);
    engine.RegisterSceneBuilder(kLaunchSceneName, [launch](engine::Scene&) {
      if (engine::Instantiate(*launch) == nullptr)
        engine::Debug::LogError("hunthost: cannot instantiate the launch scene");
    });
    int launches = 1;

    // Without a frame count the run is real time: one frame per dt of wall time. A frame that runs late
    // moves the schedule instead of making the next frames rush.
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.dt));
    auto due = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (options.frames == 0 || frames < options.frames) {
      // Before the frame's Input phase; once played it sets no touches.
      if (!options.touches.empty()) touches.Apply();
      for (; nextPress < presses.size() && presses[nextPress].frame <= frames; ++nextPress)
        engine::Gui::Press(presses[nextPress].label);
      engine.Step(options.dt);
      ++frames;
      if (frames == 1) engine::Application::SetFocus(true);
      // Asked for during the frame; acted on once it is over.
      if (const std::optional<framework::ShutdownType> request = framework::FrameworkEntry::TakeShutdownRequest()) {
        switch (*request) {
          case framework::ShutdownType::None: framework::FrameworkEntry::Shutdown(); break;
          case framework::ShutdownType::Restart:
            RestartLaunch(engine);
            ++launches;
            break;
          case framework::ShutdownType::Quit: engine::Application::Quit(); break;
        }
      }
      if (QuitSignals::Received()) engine::Application::Quit();
      if (engine.quitRequested()) break;
      if (options.frames == 0) {
        due += frameTime;
        const auto now = std::chrono::steady_clock::now();
        if (due > now)
          SleepUntil(due);
        else
          due = now;
        if (QuitSignals::Received()) engine::Application::Quit();
        if (engine.quitRequested()) break;
      }
    }
    const double gameTime = engine.time().time;
    engine.Shutdown();
    HuntGame::LumPrefs::Shutdown();
    framework::FrameworkEntry::Shutdown();
    // Both belong to this run's data folder; a later run in this process makes its own.
    HuntGame::VersionTestManager::ResetInstance();
    HuntGame::UpdateVersionInfo::ResetInstance();
    script::Engine::Shutdown();
    if (!HuntGame::TsEnvLaunch::Started()) {
      err << "hunthost: no script environment started in " << frames
          << " frames (see the log for the launch's errors)\n";
      return 1;
    }
    if (const std::optional<std::string>& failure = HuntGame::TsEnvLaunch::BundleFailure()) {
      err << "hunthost: script bundle failed: " << OneLine(*failure) << "\n";
      return 1;
    }

    char summary[200];
    std::snprintf(summary, sizeof summary, "hunthost: %lld frames, game time %.3f s, run %d",
                  static_cast<long long>(frames), gameTime, run);
    out << summary;
    // Only a run that restarted says so: the line of every other run stays as it was.
    if (launches > 1) out << ", " << launches << " launches";
    out << std::endl;
    return 0;
  } catch (const StartupError& e) {
    err << "hunthost: " << e.message << "\n";
    return 2;
  } catch (const std::exception& e) {
    err << "hunthost: fatal: " << e.what() << "\n";
    return 1;
  }
}

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  HostOptions options;
  if (auto exit = ParseHostOptions(argc, argv, options, out, err)) return *exit;
  return Run(options, out, err);
}

}  // namespace hunt::app
