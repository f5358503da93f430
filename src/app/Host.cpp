#include "app/Host.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "launch/LaunchTypes.h"
#include "launch/TsEnvLaunch.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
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

}  // namespace

int Run(const HostOptions& options, std::ostream& out, std::ostream& err) {
  engine::Log::SetStderrThreshold(options.logLevel);
  HuntGame::RegisterLaunchTypes();
  try {
    std::error_code ec;
    if (!fs::is_directory(options.package, ec)) throw StartupError{"package folder not found: " + options.package.string()};
    const fs::path package = fs::absolute(options.package);
    const fs::path data = MakeFolder(options.data, "data");
    const fs::path cache = MakeFolder(options.cache, "cache");
    const std::uint32_t seed = options.seed.value_or(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));

    engine::Engine engine(engine::EngineOptions{data, cache, package, seed});
    engine::Debug::Log("seed " + std::to_string(seed));
    if (fs::exists(package / kLayers) && !engine.layers().Load(package / kLayers))
      throw StartupError{"cannot read layers: " + (package / kLayers).string()};

    // Runs of the host on this data folder.
    const int run = engine::Preferences::GetInt("hunthost.runs", 0) + 1;
    engine::Preferences::SetInt("hunthost.runs", run);

    const std::shared_ptr<engine::ObjectTemplate> launch = StartLaunchScene(package);

    std::int64_t frames = 0;
    while (options.frames == 0 || frames < options.frames) {
      engine.Step(options.dt);
      ++frames;
      if (frames == 1) engine::Application::SetFocus(true);
      if (engine.quitRequested()) break;
    }
    const double gameTime = engine.time().time;
    engine.Shutdown();
    HuntGame::LumPrefs::Shutdown();
    framework::FrameworkEntry::Shutdown();
    script::Engine::Shutdown();
    if (!HuntGame::TsEnvLaunch::Started()) {
      err << "hunthost: no script environment started in " << frames
          << " frames (see the log for the launch's errors)\n";
      return 1;
    }

    char summary[160];
    std::snprintf(summary, sizeof summary, "hunthost: %lld frames, game time %.3f s, run %d",
                  static_cast<long long>(frames), gameTime, run);
    out << summary << std::endl;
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
