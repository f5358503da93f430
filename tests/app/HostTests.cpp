#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/Host.h"
#include "platform/sdk/Sdks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using hunt::app::HostOptions;

struct Parsed {
  std::optional<int> exit;
  HostOptions options;
  std::string err;
};

Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "hunthost");
  Parsed p;
  std::ostringstream out, err;
  p.exit = hunt::app::ParseHostOptions(static_cast<int>(args.size()), args.data(), p.options, out, err);
  p.err = err.str();
  return p;
}

TEST(HostOptions, DefaultsAndValidation) {
  Parsed defaults = Parse({});
  ASSERT_FALSE(defaults.exit);
  EXPECT_EQ(defaults.options.frames, 300);
  EXPECT_EQ(defaults.options.dt, 0.015625);
  EXPECT_FALSE(defaults.options.seed);
  EXPECT_EQ(defaults.options.data, ".hunthost/data");
  EXPECT_TRUE(defaults.options.package.string().ends_with("content/demo"));

  Parsed later = Parse({"--package", "a", "--package", "b", "--seed", "7", "--log-level", "off", "--dt", "1"});
  ASSERT_FALSE(later.exit);
  EXPECT_EQ(later.options.package, "b") << "the later option wins";
  EXPECT_EQ(later.options.seed, 7u);
  EXPECT_EQ(later.options.logLevel, engine::ELogThreshold::Off);

  for (auto bad : std::vector<std::vector<const char*>>{
           {"--dt", "0"}, {"--dt", "1.5"}, {"--dt", "x"}, {"--frames", "-1"}, {"--log-level", "loud"}, {"--nope"}}) {
    Parsed p = Parse(bad);
    EXPECT_EQ(p.exit, 2) << bad[0];
    EXPECT_TRUE(p.err.starts_with("hunthost: ")) << p.err;
  }
}

// The host's kind of SDK set (journal lines logged, Facebook ready at once), with the Firebase check answered
// at once on the main thread, so that "FAInit" comes at a known frame.
struct LoggedStandIns {
  sdk::StandIns standIns = sdk::StandIns::Make({0, true});
  sdk::SdkSet previous;
  LoggedStandIns() {
    standIns.firebase->AnswerAtOnce(sdk::DependencyStatus::Available);
    standIns.facebook->CompleteInitAtOnce(true);
    previous = sdk::Sdks::Install(standIns.AsSet());
  }
  ~LoggedStandIns() { sdk::Sdks::Install(std::move(previous)); }
};

struct HostRun : ::testing::Test {
  LoggedStandIns sdks;
  testsupport::TempDir dir;
  HostOptions options;
  HostRun() {
    options.package = HUNT_DEMO_PACKAGE;
    options.data = dir.path() / "data";
    options.cache = dir.path() / "cache";
    options.seed = 5;
    options.logLevel = engine::ELogThreshold::Off;
  }
  int Run(std::string& out, std::string& err) {
    std::ostringstream o, e;
    const int rc = hunt::app::Run(options, o, e);
    out = o.str();
    err = e.str();
    return rc;
  }
  // A copy of the demo package that a test may break.
  void UseCopyOfThePackage() {
    std::filesystem::copy(HUNT_DEMO_PACKAGE, dir.path() / "package", std::filesystem::copy_options::recursive);
    options.package = dir.path() / "package";
  }
  static std::vector<std::string> Among(const testsupport::LogCapture& log, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.Entries())
      if (std::find(wanted.begin(), wanted.end(), e.text) != wanted.end()) out.push_back(e.text);
    return out;
  }
};

const std::string kUnzipWarning =
    "ProcedureUnzipBaseFile: unpacking the base content is not built; the package content is used as it is.";
const std::string kCheckWarning =
    "ProcedureCheckResources: the resource check, the version check and resource updates are not built; going on "
    "with the local content.";

TEST_F(HostRun, RunsTheLaunchChainOnAFreshDataFolderAndCountsRuns) {
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_EQ(out, "hunthost: 300 frames, game time 4.688 s, run 1\n");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "seed 5"));
  const std::vector<std::string> chain = {"[SDK] GameAnalytics.NewDesignEvent(\"EnterGame:Load:EnterGame\")",
                                          "[SDK] Facebook.LogAppEvent(\"EnterGame_Load\", null, [\"EnterGame\"=\"EnterGame\"])",
                                          "Current user version: ",
                                          kUnzipWarning,
                                          "---------> ProcedureSplash",
                                          "Updatable resource mode detected.",
                                          kCheckWarning,
                                          "--------> ProcedureLaunchTsEnv"};
  EXPECT_EQ(Among(log, chain), chain);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  // Both are due during the chain: Firebase answered in the first frame, the tuner 0.25 s after it.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "FAInit"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Android Performance Tuner started with code: Ok"));
  for (const engine::LogEntry& e : log.Entries()) EXPECT_NE(e.type, engine::ELogType::Exception) << e.text;

  EXPECT_EQ(dir.Read("data/savefile_version.txt"), "3");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "savefile_sqlite.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "framework_settings.json"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cache"));

  options.frames = 64;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_EQ(out, "hunthost: 64 frames, game time 1.000 s, run 2\n");
}

TEST_F(HostRun, UnpackedBaseContentOfThisBuildGoesToTheDownloadCheck) {
  dir.Write("data/framework_settings.json",
            R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1]})");
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "---------> ProcedureCheckDownload"));
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Warning, kUnzipWarning));
  EXPECT_NE(dir.Read("data/framework_settings.json").find("BaseFileDecompressed"), std::string::npos);
}

TEST_F(HostRun, BaseContentOfAnOlderBuildIsUnpackedAgain) {
  dir.Write("data/framework_settings.json",
            R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 0]})");
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, "---------> ProcedureCheckDownload"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, kUnzipWarning));
  const std::string saved = dir.Read("data/framework_settings.json");
  EXPECT_EQ(saved.find("BaseFileDecompressed"), std::string::npos) << saved;
  EXPECT_NE(saved.find("__Internal_Resource_Version__"), std::string::npos) << saved;
}

TEST_F(HostRun, StartUpErrorsExitWithTwoAndOneLine) {
  std::string out, err;
  options.package = dir.path() / "missing";
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_EQ(err, "hunthost: package folder not found: " + (dir.path() / "missing").string() + "\n");

  UseCopyOfThePackage();
  dir.Write("package/Settings/Layers.json", "{broken");
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_TRUE(err.starts_with("hunthost: cannot read layers: ")) << err;
  std::filesystem::remove(dir.path() / "package" / "Settings" / "Layers.json");

  for (const char* scene : {"{broken", R"({"root": {"name": "Launch", "components": [{"type": "HuntGame.Nope"}]}})"}) {
    dir.Write("package/Launch/Launch.scene.json", scene);
    EXPECT_EQ(Run(out, err), 2) << scene;
    EXPECT_TRUE(err.starts_with("hunthost: cannot load the launch scene ")) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  std::filesystem::remove(dir.path() / "package" / "Launch" / "Launch.scene.json");
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_TRUE(err.starts_with("hunthost: cannot load the launch scene ")) << err;
  EXPECT_TRUE(out.empty());
}

}  // namespace
