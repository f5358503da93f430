#pragma once
// An engine over a temporary folder whose package is a copy of the demo package, with the launch types
// registered and a fresh set of SDK stand-ins. StartLaunch instantiates the package's launch scene.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "launch/GameEntry.h"
#include "launch/LaunchTypes.h"
#include "launch/ProcedureLaunch.h"
#include "launch/UpdateVersionInfo.h"
#include "launch/VersionTestManager.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/FrameworkEntry.h"
#include "save/LumPrefs.h"
#include "services/analytics/StaticProp.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "support/SdkStandInScope.h"
#include "ui/debug/DebugConfig.h"
#include "ui/localization/LocalizationRead.h"

namespace launchtest {

class LaunchTest : public ::testing::Test {
 protected:
  testsupport::SdkStandInScope sdks;
  testsupport::LogCapture log;
  testsupport::FrameStepper stepper;

  void SetUp() override {
    HuntGame::RegisterLaunchTypes();
    HuntGame::StaticProp::FAInit = false;
    HuntGame::DebugConfig::EnableDebugByDebugConfigFile = false;
    HuntGame::DebugConfig::safe_area = {};
    HuntGame::DebugConfig::safe_area_color = {};
    // The table, the forced language and the version source of an earlier test's launch.
    HuntGame::LocalizationRead::ResetStatics();
    std::filesystem::copy(HUNT_DEMO_PACKAGE, Package(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    stepper.engine().layers().Load(Package() / "Settings" / "Layers.json");
  }

  void TearDown() override {
    framework::FrameworkEntry::Shutdown();
    HuntGame::ProcedureLaunch::DetachCrashReports();
    HuntGame::LumPrefs::Shutdown();
    HuntGame::VersionTestManager::ResetInstance();
    HuntGame::UpdateVersionInfo::ResetInstance();
    HuntGame::LocalizationRead::ResetStatics();
    sdks.firebase().JoinWorkers();
  }

  std::filesystem::path Package() { return stepper.dir().path() / "package"; }
  std::filesystem::path Data() { return stepper.dir().path() / "data"; }
  void WriteData(const std::string& relative, const std::string& text) { stepper.dir().Write("data/" + relative, text); }
  std::string ReadData(const std::string& relative) { return stepper.dir().Read("data/" + relative); }

  // Loads and instantiates the launch scene; `prepare` may change the copy before its first frame.
  engine::GameObject* StartLaunch() {
    engine::AssetStore store({Package()});
    engine::AssetResult loaded = store.Load("Launch/Launch.scene.json", "ObjectTemplate");
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    if (!loaded.ok()) return nullptr;
    m_Template = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
    return engine::Instantiate(*m_Template);
  }

  void Step(int frames = 1) { stepper.StepFrames(frames, 0.125); }
  // Steps until the procedure is current or 10 s have passed; servers and downloads answer on other threads.
  void RunUntil(const std::string& procedure) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (CurrentProcedure() != procedure && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(CurrentProcedure(), procedure);
  }

  std::string CurrentProcedure() const {
    framework::ProcedureState* state = HuntGame::GameEntry::Procedure->CurrentProcedure();
    return state != nullptr ? state->TypeName() : std::string();
  }

  // The texts of the log, in order, that are one of `wanted`.
  std::vector<std::string> LinesAmong(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.Entries())
      for (const std::string& w : wanted)
        if (e.text == w) out.push_back(e.text);
    return out;
  }

 private:
  std::shared_ptr<engine::ObjectTemplate> m_Template;
};

}  // namespace launchtest
