#include <gmock/gmock.h>

#include <thread>

#include "LaunchFixture.h"
#include "launch/LauncherBackground.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Image.h"
#include "ui/UIAdapter.h"

namespace {

using HuntGame::GameEntry;
using HuntGame::ProcedureLaunch;
using launchtest::LaunchTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

const std::string kUnzipWarning =
    "ProcedureUnzipBaseFile: unpacking the base content is not built; the package content is used as it is.";
const std::string kCheckWarning =
    "ProcedureCheckResources: the resource check, the version check and resource updates are not built; going on "
    "with the local content.";

struct Branch {
  const char* name;
  const char* settings;  // framework_settings.json before the start; nullptr for none
  bool editorMode;
  const char* next;
  bool decompressedKept;
};

class LaunchBranches : public LaunchTest, public ::testing::WithParamInterface<Branch> {};

TEST_P(LaunchBranches, ChoosesTheNextProcedureAndInvalidatesOldBaseContent) {
  const Branch& b = GetParam();
  if (b.settings != nullptr) WriteData("framework_settings.json", b.settings);
  ASSERT_NE(StartLaunch(), nullptr);
  if (b.editorMode) engine::GameObject::Find("Framework/Builtin")->GetComponent<framework::BaseComponent>()->SetEditorResourceMode(true);
  Step(2);
  EXPECT_EQ(CurrentProcedure(), b.next);
  // The settings are saved on enter whether or not anything was removed.
  EXPECT_EQ(ReadData("framework_settings.json").find("BaseFileDecompressed") != std::string::npos, b.decompressedKept)
      << ReadData("framework_settings.json");
}

INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchBranches,
    ::testing::Values(
        Branch{"FirstStart", nullptr, false, "HuntGame.ProcedureUnzipBaseFile", false},
        Branch{"FirstStartWithAnOldUnpack", R"({"BaseFileDecompressed": ["bool", true]})", false,
               "HuntGame.ProcedureUnzipBaseFile", false},
        Branch{"SameBuild",
               R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1]})", false,
               "HuntGame.ProcedureCheckDownload", true},
        Branch{"NewBuild",
               R"({"BaseFileDecompressed": ["bool", false], "__Internal_Resource_Version__": ["int", 0]})", false,
               "HuntGame.ProcedureUnzipBaseFile", false},
        Branch{"VersionOfAnotherType",
               R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["string", "1"]})",
               false, "HuntGame.ProcedureUnzipBaseFile", false},
        Branch{"EditorModeNeverUnpacked", nullptr, true, "HuntGame.ProcedureSplash", false},
        // Editor resource mode wins over base content that is already unpacked.
        Branch{"EditorModeOverUnpackedContent",
               R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1]})", true,
               "HuntGame.ProcedureSplash", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PendingUpdate {
  const char* name;
  const char* needUpdateVersion;  // the setting's JSON value, nullptr for none
  bool blocked;                   // a folder stands where a downloaded file goes
  bool moved;
  bool flagAfter;
};

class CheckDownloadCases : public LaunchTest, public ::testing::WithParamInterface<PendingUpdate> {};

// Only a finished update is applied; leftovers of any other are discarded, and a failed move keeps the flag so
// that the next start tries again.
TEST_P(CheckDownloadCases, AppliesOnlyAFinishedUpdate) {
  const PendingUpdate& c = GetParam();
  std::string settings = R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1])";
  if (c.needUpdateVersion != nullptr) settings += std::string(R"(, "NeedUpdateVersion": )") + c.needUpdateVersion;
  WriteData("framework_settings.json", settings + "}");
  WriteData("Assets/a.js", "old");
  WriteData("DownloadTemp/Assets/a.js", "new");
  WriteData("DownloadTemp/Assets/New/b.js", "b");
  WriteData("DownloadTemp/version-list.json.download", "unverified");
  if (c.blocked) WriteData("Assets/New/b.js/inner", "a folder stands here");
  ASSERT_NE(StartLaunch(), nullptr);
  Step(2);
  ASSERT_EQ(CurrentProcedure(), "HuntGame.ProcedureCheckDownload");
  EXPECT_EQ(ReadData("Assets/a.js"), c.moved ? "new" : "old");
  EXPECT_FALSE(std::filesystem::exists(Data() / "version-list.json"));  // an unfinished file is never installed
  if (c.needUpdateVersion == nullptr || !c.flagAfter) {
    EXPECT_EQ(GameEntry::Setting->Has("NeedUpdateVersion"), c.needUpdateVersion != nullptr);
  }
  EXPECT_EQ(GameEntry::Setting->GetBool("NeedUpdateVersion"), c.flagAfter);
  if (!c.moved) EXPECT_FALSE(std::filesystem::exists(Data() / "DownloadTemp"));
  if (c.blocked) EXPECT_TRUE(std::filesystem::exists(Data() / "DownloadTemp/Assets/New/b.js"));
}

INSTANTIATE_TEST_SUITE_P(
    Launch, CheckDownloadCases,
    ::testing::Values(PendingUpdate{"NoUpdate", nullptr, false, false, false},
                      PendingUpdate{"UnfinishedUpdate", R"(["bool", false])", false, false, false},
                      PendingUpdate{"FinishedUpdate", R"(["bool", true])", false, true, false},
                      PendingUpdate{"FailedMove", R"(["bool", true])", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchTest, TheUpdatableChainRunsToTheScriptEnvironmentProcedure) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step(6);
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunchTsEnv");
  EXPECT_EQ(LinesAmong({"Current user version: ", kUnzipWarning, "---------> ProcedureSplash",
                        "Updatable resource mode detected.", kCheckWarning, "--------> ProcedureLaunchTsEnv"}),
            (std::vector<std::string>{"Current user version: ", kUnzipWarning, "---------> ProcedureSplash",
                                      "Updatable resource mode detected.", kCheckWarning,
                                      "--------> ProcedureLaunchTsEnv"}));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, kUnzipWarning));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, kCheckWarning));
  // The check flag of the splash was taken; neither unpacking nor the check wrote a setting.
  EXPECT_FALSE(GameEntry::Procedure->Owner().HasData("CheckLocalResource"));
  EXPECT_EQ(GameEntry::Setting->Count(), 0u);
}

TEST_F(LaunchTest, EditorModeGoesFromTheSplashStraightToTheScriptEnvironment) {
  ASSERT_NE(StartLaunch(), nullptr);
  engine::GameObject::Find("Framework/Builtin")->GetComponent<framework::BaseComponent>()->SetEditorResourceMode(true);
  Step(4);
  EXPECT_EQ(LinesAmong({"---------> ProcedureSplash", "Editor resource mode detected.", "--------> ProcedureLaunchTsEnv",
                        kUnzipWarning, kCheckWarning}),
            (std::vector<std::string>{"---------> ProcedureSplash", "Editor resource mode detected.",
                                      "--------> ProcedureLaunchTsEnv"}));
}

TEST_F(LaunchTest, EnterStartsTheSdksTheSaveFrontAndTheBackground) {
  sdks.facebook().CompleteInitAtOnce(true);
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_THAT(sdks.Lines(), IsSupersetOf({"Facebook.Init()", "GameAnalytics.Initialize()",
                                          "Firebase.CheckAndFixDependenciesAsync()",
                                          "GameAnalytics.NewDesignEvent(\"EnterGame:Load:EnterGame\")",
                                          "Facebook.LogAppEvent(\"EnterGame_Load\", null, [\"EnterGame\"=\"EnterGame\"])"}));
  // Facebook's completion waits for the update queue of the next frame.
  EXPECT_THAT(sdks.Lines(), Not(::testing::Contains("Facebook.ActivateApp()")));
  Step();
  EXPECT_THAT(sdks.Lines(), ::testing::Contains("Facebook.ActivateApp()"));

  engine::GameObject* adapter = engine::GameObject::Find("Framework/Builtin/UIAdapter");
  ASSERT_NE(adapter, nullptr);
  EXPECT_NE(adapter->GetComponent<HuntGame::UIAdapter>(), nullptr);

  EXPECT_EQ(ReadData("savefile_version.txt"), "3");
  EXPECT_TRUE(std::filesystem::exists(Data() / "savefile_sqlite.dat"));
  EXPECT_TRUE(std::filesystem::exists(Data() / "framework_settings.json"));

  const engine::Image* image =
      engine::GameObject::Find("LaunchCanvas/Background")->GetComponent<engine::Image>();
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->width(), 4);
  EXPECT_EQ(image->color(), engine::Color::white());
}

TEST_F(LaunchTest, ATextChoiceFileDoesNotStopTheLaunch) {
  WriteData("savefile_version.txt", "three");
  ASSERT_NE(StartLaunch(), nullptr);
  Step(6);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunchTsEnv");
}

TEST_F(LaunchTest, AGarbageSaveFileIsSetAsideAndTheLaunchGoesOn) {
  const std::string garbage(5000, '\x5a');
  WriteData("savefile_sqlite.dat", garbage);
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_THAT(sdks.Lines(), ::testing::Contains("GameAnalytics.NewDesignEvent(\"EnterGame:Load:EnterGame\")"));
  EXPECT_EQ(ReadData("savefile_sqlite.dat.bad"), garbage);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  HuntGame::LumPrefs::SaveInt("after", 7);
  HuntGame::LumPrefs::Shutdown();
  HuntGame::LumPrefs::Init();  // the next start
  EXPECT_EQ(HuntGame::LumPrefs::GetInt("after"), 7);
}

TEST_F(LaunchTest, ABrokenBuildRecordStopsTheEnterAtTheProcedureBoundary) {
  stepper.dir().Write("package/Launch/BuildInfo.json", R"({"InternalGameVersion": "one"})");
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Parse build info failure."));
  const auto errors = log.Entries(engine::ELogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, engine::ELogType::Exception);
  EXPECT_THAT(errors[0].text, HasSubstr("BuildInfo"));
  EXPECT_EQ(errors[0].context, "HuntGame.ProcedureLaunch.OnEnter");
}

TEST_F(LaunchTest, ThePerformanceTunerStartsAQuarterSecondAfterEnter) {
  const std::string started = "Android Performance Tuner started with code: Ok";
  ASSERT_NE(StartLaunch(), nullptr);
  Step(2);
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, started));
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, started));
  std::thread([this] { sdks.performanceTuner().OnUploadTelemetry().Raise("upload-1"); }).join();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Telemetry uploaded with request name: upload-1"));
}

TEST_F(LaunchTest, FirebaseReadinessReachesTheGameOnlyAtTheNextUpdate) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  std::thread([this] { sdks.firebase().CompleteDependencyCheck(sdk::DependencyStatus::Available); }).join();
  EXPECT_FALSE(HuntGame::StaticProp::FAInit);
  EXPECT_FALSE(ProcedureLaunch::crashReportsAttached());
  Step();
  EXPECT_TRUE(HuntGame::StaticProp::FAInit);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "FAInit"));
  EXPECT_THAT(sdks.Lines(), ::testing::Contains("Firebase.DefaultInstance()"));
  EXPECT_TRUE(ProcedureLaunch::crashReportsAttached());
}

TEST_F(LaunchTest, UnavailableFirebaseLeavesAnalyticsAndCrashReportsOff) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  std::thread([this] { sdks.firebase().CompleteDependencyCheck(sdk::DependencyStatus::UnavailableOther); }).join();
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_FALSE(HuntGame::StaticProp::FAInit);
  EXPECT_FALSE(ProcedureLaunch::crashReportsAttached());
  sdks.journal().Clear();
  engine::Debug::LogError("later failure");
  EXPECT_TRUE(sdks.Lines().empty());
}

TEST_F(LaunchTest, OnlyErrorsAndExceptionsFromAnyThreadBecomeCrashReports) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  sdks.firebase().CompleteDependencyCheck(sdk::DependencyStatus::Available);
  Step();
  ASSERT_TRUE(ProcedureLaunch::crashReportsAttached());
  sdks.journal().Clear();
  std::thread([] {
    engine::Debug::Log("just info");
    engine::Debug::LogWarning("a warning");
    engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Error, "it broke", "at Trap.Update");
    engine::Log::WriteException(engine::ELogSource::Framework, "thrown", "Ctx");
  }).join();
  EXPECT_THAT(sdks.Lines(), ElementsAre("Crashlytics.SetCustomKey(\"it broke\", \"at Trap.Update\")",
                                        "Crashlytics.LogException(\"it brokeat Trap.Update\")",
                                        "Crashlytics.SetCustomKey(\"thrown\", \"Ctx\")",
                                        "Crashlytics.LogException(\"thrownCtx\")"));
  sdks.journal().Clear();
  ProcedureLaunch::LogMultiThreadCallback("direct", "", engine::ELogType::Assert);
  EXPECT_TRUE(sdks.Lines().empty());
  // The framework's shutdown ends the bridge.
  framework::FrameworkEntry::Shutdown();
  EXPECT_FALSE(ProcedureLaunch::crashReportsAttached());
}

}  // namespace
