/*
 * Drives the game's launch scene frame by frame over a temporary copy of the demo package and
 * checks which procedure comes next, what lands in the data folder, what is logged and which SDK
 * calls are made. A test first seeds settings, data files or a changed package, then calls
 * StartLaunch, then steps. Editor resource mode is switched on between StartLaunch and the first
 * step, while the scene exists but has run no frame. The first step runs the launch procedure's
 * enter, and later steps carry the launch on. Outcomes are read back through the live settings,
 * the files on disk, the captured log and the SDK journal.
 */
#include <gmock/gmock.h>

#include <thread>

#include "LaunchFixture.h"
#include "launch/LauncherBackground.h"
#include "launch/ProcedureUnzipBaseFile.h"
#include "platform/engine/Application.h"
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

// LinesAmong compares whole texts, so the two spaces after the comma have to match the logged line
// exactly.
const std::string kUnpacked = "load jichu.zip,  complete";
// The text of a resource check that finds nothing to update. The zero counts and lengths are part
// of the match, so a single outdated file would make it fail.
const std::string kCheckedClean =
    "Check resources complete, '0' resources need to update, compressed length is '0', uncompressed length is '0'.";

// One start: the settings found on disk, the resource mode, and the expected result.
struct Branch {
  const char* name;
  const char* settings;  // framework_settings.json before the start; nullptr for none
  bool editorMode;
  const char* next;
  // Whether the key "BaseFileDecompressed" is still in the saved file. Its value is not looked at.
  bool decompressedKept;
};

class LaunchBranches : public LaunchTest, public ::testing::WithParamInterface<Branch> {};

// Seeds the settings file, starts the scene and compares the procedure reached with the one the
// row names.
TEST_P(LaunchBranches, ChoosesTheNextProcedureAndInvalidatesOldBaseContent) {
  const Branch& b = GetParam();
  if (b.settings != nullptr) WriteData("framework_settings.json", b.settings);
  ASSERT_NE(StartLaunch(), nullptr);
  // This has to happen before the first step, because the choice between the splash and the base
  // content is made within the two frames that follow.
  if (b.editorMode) engine::GameObject::Find("Framework/Builtin")->GetComponent<framework::BaseComponent>()->SetEditorResourceMode(true);
  // The first frame enters the launch procedure. By the end of the second, the procedure it chose
  // is current.
  Step(2);
  EXPECT_EQ(CurrentProcedure(), b.next);
  // The settings are saved on enter whether or not anything was removed.
  EXPECT_EQ(ReadData("framework_settings.json").find("BaseFileDecompressed") != std::string::npos, b.decompressedKept)
      << ReadData("framework_settings.json");
}

// The demo package's build number is 1. Base content is kept only when the flag is true and the
// stored version is the int 1. A missing version, the int 0 or the string "1" each lead to a new
// unpack and remove the old flag. In editor mode the splash comes next either way, and a valid
// flag stays in place.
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

// One state of a downloaded update as a start finds it, and what is expected to be left of it.
struct PendingUpdate {
  const char* name;
  const char* needUpdateVersion;  // the setting's JSON value, nullptr for none
  bool blocked;                   // a folder stands where a downloaded file goes
  // Whether the staged Assets/a.js replaces the old one. In the blocked case this is still true,
  // because one file that cannot be moved does not hold back the others.
  bool moved;
  // The expected value of "NeedUpdateVersion" after the start. True means that the update is still
  // pending.
  bool flagAfter;
};

class CheckDownloadCases : public LaunchTest, public ::testing::WithParamInterface<PendingUpdate> {};

// Only a finished update is applied; leftovers of any other are discarded, and a failed move keeps the flag so
// that the next start tries again.
TEST_P(CheckDownloadCases, AppliesOnlyAFinishedUpdate) {
  // The settings describe base content that is already unpacked by the same build, so that each
  // case gets past the unpack to the download check.
  const PendingUpdate& c = GetParam();
  // The closing brace is left off here so that the optional setting can be appended. It is added
  // when the file is written.
  std::string settings = R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 1])";
  if (c.needUpdateVersion != nullptr) settings += std::string(R"(, "NeedUpdateVersion": )") + c.needUpdateVersion;
  WriteData("framework_settings.json", settings + "}");
  WriteData("Assets/a.js", "old");
  // DownloadTemp mirrors the layout of the data folder: a staged Assets/a.js is meant for
  // Assets/a.js.
  WriteData("DownloadTemp/Assets/a.js", "new");
  // A file in a folder that the installed content lacks, so the move also has to create
  // Assets/New.
  WriteData("DownloadTemp/Assets/New/b.js", "b");
  WriteData("DownloadTemp/version-list.json.download", "unverified");
  // Writing a file below b.js turns b.js into a folder, and the staged file of that name cannot
  // take its place.
  if (c.blocked) WriteData("Assets/New/b.js/inner", "a folder stands here");
  ASSERT_NE(StartLaunch(), nullptr);
  Step(2);
  ASSERT_EQ(CurrentProcedure(), "HuntGame.ProcedureCheckDownload");
  EXPECT_EQ(ReadData("Assets/a.js"), c.moved ? "new" : "old");
  EXPECT_FALSE(std::filesystem::exists(Data() / "version-list.json"));  // an unfinished file is never installed
  // Shows that a finished update resets the setting to false and leaves the key in place. Without
  // an update the key must not appear at all. The failed move is left to the value check below.
  if (c.needUpdateVersion == nullptr || !c.flagAfter) {
    EXPECT_EQ(GameEntry::Setting->Has("NeedUpdateVersion"), c.needUpdateVersion != nullptr);
  }
  EXPECT_EQ(GameEntry::Setting->GetBool("NeedUpdateVersion"), c.flagAfter);
  // Leftovers that were not applied go with their whole folder, so a later download cannot mix
  // with them.
  if (!c.moved) EXPECT_FALSE(std::filesystem::exists(Data() / "DownloadTemp"));
  // The file that could not be moved stays staged. Together with the flag, it is what the next
  // start needs to try again.
  if (c.blocked) EXPECT_TRUE(std::filesystem::exists(Data() / "DownloadTemp/Assets/New/b.js"));
}

INSTANTIATE_TEST_SUITE_P(
    Launch, CheckDownloadCases,
    ::testing::Values(PendingUpdate{"NoUpdate", nullptr, false, false, false},
                      PendingUpdate{"UnfinishedUpdate", R"(["bool", false])", false, false, false},
                      PendingUpdate{"FinishedUpdate", R"(["bool", true])", false, true, false},
                      PendingUpdate{"FailedMove", R"(["bool", true])", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The unpack's progress comes in tenths, and a start cut short after the first frame leaves nothing that the
// next start would take for unpacked content.
TEST_F(LaunchTest, TheUnpackIsSpreadOverFramesAndSavedOnlyWhenComplete) {
  // A small budget makes the demo content take several frames, which gives the test a point in the
  // middle of the unpack to look at.
  HuntGame::ProcedureUnzipBaseFile::SetBytesPerFrame(2048);
  ASSERT_NE(StartLaunch(), nullptr);
  // Reads the log afresh on each call, so the loop below sees lines written by the frame it has
  // just stepped.
  const auto progressLines = [&] {
    std::vector<std::string> lines;
    for (const auto& e : log.Entries(engine::ELogLevel::Info))
      if (e.text.starts_with("Unpacking base content ")) lines.push_back(e.text);
    return lines;
  };
  // Stops at the first progress line. The limit of 50 frames keeps a stalled unpack from hanging
  // the test.
  for (int i = 0; i < 50 && progressLines().empty(); ++i) Step();
  // Exactly one line is present, so a single frame did not report several tenths at once.
  ASSERT_EQ(progressLines().size(), 1u);
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureUnzipBaseFile");
  RunUntil("HuntGame.ProcedureLaunchTsEnv");
  // The budget is static and outlives this test, so the default is put back.
  HuntGame::ProcedureUnzipBaseFile::SetBytesPerFrame(HuntGame::ProcedureUnzipBaseFile::kDefaultBytesPerFrame);
  const std::vector<std::string> lines = progressLines();
  ASSERT_GE(lines.size(), 2u);
  // The expected total is counted from the package and not written down, so the demo content can
  // change. Files whose names start with a dot are left out.
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Package() / "Assets"))
    files += e.is_regular_file() && !e.path().filename().string().starts_with(".");
  // With three asset files, for example, the total is four and the last progress line has to begin
  // with "4/4 files".
  ++files;  // the list
  EXPECT_THAT(lines.back(), ::testing::StartsWith("Unpacking base content " + std::to_string(files) + "/" +
                                                  std::to_string(files) + " files ("));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, kCheckedClean));
}

TEST_F(LaunchTest, AShutdownDuringTheUnpackLeavesTheDataFolderUnclaimed) {
  // The budget is small enough that one more frame after the zip has loaded does not finish the
  // unpack.
  HuntGame::ProcedureUnzipBaseFile::SetBytesPerFrame(1024);
  ASSERT_NE(StartLaunch(), nullptr);
  // This line reports that the zip is loaded, not that its files are installed, so the unpack is
  // still ahead when it appears.
  for (int i = 0; i < 50 && !log.Contains(engine::ELogLevel::Info, kUnpacked); ++i) Step();
  Step();
  // Shuts down in mid-unpack. TearDown calls Shutdown again, so a second call has to be harmless.
  framework::FrameworkEntry::Shutdown();
  HuntGame::ProcedureUnzipBaseFile::SetBytesPerFrame(HuntGame::ProcedureUnzipBaseFile::kDefaultBytesPerFrame);
  EXPECT_FALSE(std::filesystem::exists(Data() / "version-list.json"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "Assets"));
  // The suffix is added to the path's text, which names a sibling of the data folder and not an
  // entry inside it. Its absence shows that the shutdown also clears the partly unpacked files.
  EXPECT_FALSE(std::filesystem::exists(Data().string() + ".unzip-staging"));
  // The next start unpacks again.
  EXPECT_EQ(ReadData("framework_settings.json").find("BaseFileDecompressed"), std::string::npos);
}

// One way in which the base zip of the package can be unusable.
struct UnreadableBase {
  const char* name;
  const char* zip;  // what stands at assets/assetpack/jichu.zip; nullptr for nothing
};

class UnreadableBaseCases : public LaunchTest, public ::testing::WithParamInterface<UnreadableBase> {};

// Three attempts in all, then the error and a quit; no setting claims anything.
TEST_P(UnreadableBaseCases, AreTriedThreeTimesThenTheLaunchQuits) {
  const auto zip = Package() / "assets/assetpack/jichu.zip";
  // The package is a copy made for this test, so removing or overwriting its zip does not touch
  // the demo package.
  if (GetParam().zip == nullptr) std::filesystem::remove(zip);
  else stepper.dir().Write("package/assets/assetpack/jichu.zip", GetParam().zip);
  ASSERT_NE(StartLaunch(), nullptr);
  // The loop ends with the quit request. If none comes, the assertion after it fails once 40
  // frames have passed.
  for (int i = 0; i < 40 && !engine::Application::quitRequested(); ++i) Step();
  ASSERT_TRUE(engine::Application::quitRequested());
  // The address form in which the launch logs the zip: the package path, then "!/" and the path
  // inside it.
  const std::string address = "jar:file://" + Package().string() + "!/assets/assetpack/jichu.zip";
  // The address is logged once per attempt, so the count of these lines is the number of attempts.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "baseZipPath   " + address), 3u);
  int retries = 0;
  bool gaveUp = false;
  for (const auto& e : log.Entries()) {
    // The comparison adds 1 for each matching line. This message comes only when another attempt
    // follows: three attempts give two of them, and the last failure gives the final error
    // instead.
    retries += e.text.starts_with("load base.zip fail, error message is '");
    gaveUp = gaveUp || (e.level == engine::ELogLevel::Error &&
                        e.text.starts_with("Base content cannot be read from '" + address + "': "));
  }
  EXPECT_EQ(retries, 2);
  EXPECT_TRUE(gaveUp);
  // The launch stays in the unpack procedure and does not go on without base content.
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureUnzipBaseFile");
  EXPECT_FALSE(GameEntry::Setting->Has("BaseFileDecompressed"));
  EXPECT_EQ(ReadData("framework_settings.json").find("BaseFileDecompressed"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Data() / "version-list.json"));
}

// TornZip is nine bytes long, too short for any zip archive. MissingZip has no file at all.
INSTANTIATE_TEST_SUITE_P(Launch, UnreadableBaseCases,
                         ::testing::Values(UnreadableBase{"TornZip", "PK\x03\x04 torn"},
                                           UnreadableBase{"MissingZip", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// One stored build version, and what is expected to happen to the files that the package's build
// record lists as old.
struct OldBuild {
  const char* name;
  const char* settings;
  bool deleted;
  // The expected "__Pre_Internal_Resource_Version__": the stored version if there was one,
  // otherwise the package's own number, 1.
  int preVersion;  // -1: not written
};

class OldBuildCases : public LaunchTest, public ::testing::WithParamInterface<OldBuild> {};

// An older build's listed folders and files go before the unpack; refused entries are skipped, never resolved
// against the data folder's parent or the data folder itself.
TEST_P(OldBuildCases, DeletesTheListedFilesOfAnotherBuild) {
  const OldBuild& c = GetParam();
  std::string build = stepper.dir().Read("package/Launch/BuildInfo.json");
  // The length 18 covers the key, the colon, the space and the empty brackets. The record must
  // spell the empty list exactly so, because a failed find makes replace throw. "Old" exists,
  // "Gone" does not, "" would mean the data folder itself, and "../outside" leads out of it.
  build.replace(build.find(R"("DirectorList": [])"), 18, R"("DirectorList": ["Old", "", "../outside", "Gone"])");
  // The same replacement with length 14. The refused entries here are an absolute path and the
  // parent folder, while "none.txt" is a valid name without a file.
  build.replace(build.find(R"("FileList": [])"), 14, R"("FileList": ["old.txt", "/etc/hostname", "..", "none.txt"])");
  stepper.dir().Write("package/Launch/BuildInfo.json", build);
  if (c.settings != nullptr) WriteData("framework_settings.json", c.settings);
  WriteData("Old/a/b.txt", "old");
  WriteData("old.txt", "old");
  WriteData("keep.txt", "keep");
  // This folder lies beside the data folder, exactly where "../outside" would lead if it were
  // resolved.
  stepper.dir().Write("outside/keep.txt", "outside");
  ASSERT_NE(StartLaunch(), nullptr);
  RunUntil("HuntGame.ProcedureLaunchTsEnv");
  EXPECT_EQ(std::filesystem::exists(Data() / "Old"), !c.deleted);
  EXPECT_EQ(std::filesystem::exists(Data() / "old.txt"), !c.deleted);
  EXPECT_EQ(ReadData("keep.txt"), "keep");
  EXPECT_EQ(stepper.dir().Read("outside/keep.txt"), "outside");
  // The save file lies directly in the data folder, so it would be lost if an entry were taken for
  // the folder itself.
  EXPECT_TRUE(std::filesystem::exists(Data() / "savefile_sqlite.dat"));
  if (c.deleted) {
    // Only entries that point at or out of the data folder are expected here. "Gone" and
    // "none.txt" are acceptable paths and are not in this list.
    for (const char* refused : {"''", "'../outside'", "'/etc/hostname'", "'..'"})
      EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                               std::string("Old build path ") + refused + " is refused; it is not deleted."))
          << refused;
  }
  if (c.preVersion < 0) EXPECT_FALSE(GameEntry::Setting->Has("__Pre_Internal_Resource_Version__"));
  else EXPECT_EQ(GameEntry::Setting->GetInt("__Pre_Internal_Resource_Version__"), c.preVersion);
}

// In the first and third rows the version is missing or 0, which differs from the package's 1, so
// the listed files go. All three rows lack the unpacked flag, so each of them goes through the
// unpack.
INSTANTIATE_TEST_SUITE_P(
    Launch, OldBuildCases,
    ::testing::Values(OldBuild{"NoStoredVersion", nullptr, true, 1},
                      // Only without "BaseFileDecompressed": the build is the same, nothing goes.
                      OldBuild{"SameVersion", R"({"__Internal_Resource_Version__": ["int", 1]})", false, -1},
                      OldBuild{"OlderVersion", R"({"__Internal_Resource_Version__": ["int", 0]})", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An update downloaded over the previous build is never applied over the new build's content.
TEST_F(LaunchTest, ANewBuildDiscardsAFinishedUpdateOfTheOldOne) {
  // The stored version 0 marks the content and the pending update as belonging to an earlier build
  // than the package's 1.
  WriteData("framework_settings.json", R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": )"
                                       R"(["int", 0], "NeedUpdateVersion": ["bool", true]})");
  WriteData("DownloadTemp/Assets/_Project_Assets/TsScripts/bundle.js", "old build's update");
  ASSERT_NE(StartLaunch(), nullptr);
  RunUntil("HuntGame.ProcedureLaunchTsEnv");
  EXPECT_FALSE(std::filesystem::exists(Data() / "DownloadTemp"));
  // The key itself is removed here, unlike after an applied update, where it stays with the value
  // false.
  EXPECT_FALSE(GameEntry::Setting->Has("NeedUpdateVersion"));
  EXPECT_EQ(ReadData("framework_settings.json").find("NeedUpdateVersion"), std::string::npos);
  // The bundle must equal the package's own, which shows that the staged one was not moved over
  // it.
  EXPECT_EQ(ReadData("Assets/_Project_Assets/TsScripts/bundle.js"),
            stepper.dir().Read("package/Assets/_Project_Assets/TsScripts/bundle.js"));
}

TEST_F(LaunchTest, TheFirstStartUnpacksChecksCleanAndRunsToTheScriptEnvironment) {
  ASSERT_NE(StartLaunch(), nullptr);
  RunUntil("HuntGame.ProcedureLaunchTsEnv");
  const std::string address = "jar:file://" + Package().string() + "!/assets/assetpack/jichu.zip";
  // The expected lines in launch order: enter, unpack, splash, resource check, script environment.
  const std::vector<std::string> chain = {"Current user version: ",
                                          "baseZipPath   " + address,
                                          kUnpacked,
                                          Data().string(),
                                          (Data() / "version-list.json").string(),
                                          "GameVersionData exists -> True",
                                          "---------> ProcedureSplash",
                                          "Updatable resource mode detected.",
                                          kCheckedClean,
                                          "--------> ProcedureLaunchTsEnv"};
  // LinesAmong returns every matching log entry, so a missing, repeated or misplaced line fails
  // the comparison.
  EXPECT_EQ(LinesAmong(chain), chain);
  // The address is logged at error level even in a launch that succeeds, so an error entry alone
  // does not mean a failure.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "baseZipPath   " + address));
  // The installed files are the zip's, and the settings claim them.
  for (const char* file : {"version-list.json", "Assets/_Project_Assets/TsScripts/bundle.js"})
    EXPECT_TRUE(std::filesystem::exists(Data() / file)) << file;
  EXPECT_EQ(ReadData("Assets/_Project_Assets/TsScripts/bundle.js"),
            stepper.dir().Read("package/Assets/_Project_Assets/TsScripts/bundle.js"));
  EXPECT_TRUE(GameEntry::Setting->GetBool("BaseFileDecompressed"));
  EXPECT_EQ(GameEntry::Setting->GetInt("__Internal_Resource_Version__"), 1);
  EXPECT_EQ(GameEntry::Setting->GetInt("__Pre_Internal_Resource_Version__"), 1);
  // The data that the procedures share under this key has to be gone again by the time the script
  // environment is reached.
  EXPECT_FALSE(GameEntry::Procedure->Owner().HasData("CheckLocalResource"));
  // No version file address in the demo: a warning, and the launch goes on.
  bool warned = false;
  for (const auto& e : log.Entries(engine::ELogLevel::Warning))
    warned = warned || e.text.starts_with("Runtime ----------------> Check version failure, error message is '");
  EXPECT_TRUE(warned);
}

TEST_F(LaunchTest, EditorModeGoesFromTheSplashStraightToTheScriptEnvironment) {
  ASSERT_NE(StartLaunch(), nullptr);
  engine::GameObject::Find("Framework/Builtin")->GetComponent<framework::BaseComponent>()->SetEditorResourceMode(true);
  Step(4);
  // The unpack and resource check texts are among the wanted lines but not among the expected
  // ones, which proves that editor mode skips both steps.
  EXPECT_EQ(LinesAmong({"---------> ProcedureSplash", "Editor resource mode detected.", "--------> ProcedureLaunchTsEnv",
                        kUnpacked, kCheckedClean}),
            (std::vector<std::string>{"---------> ProcedureSplash", "Editor resource mode detected.",
                                      "--------> ProcedureLaunchTsEnv"}));
}

TEST_F(LaunchTest, EnterStartsTheSdksTheSaveFrontAndTheBackground) {
  // Set before the start, so Facebook's init completes within the call itself. The checks below
  // show that the game still reacts one frame later.
  sdks.facebook().CompleteInitAtOnce(true);
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  // A superset match, because other SDK lines may be journaled in the same frame.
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
  // The file normally holds a number, such as the "3" that a fresh start writes. A word in its
  // place must not end the launch.
  WriteData("savefile_version.txt", "three");
  ASSERT_NE(StartLaunch(), nullptr);
  // Six frames are enough for the whole path, including the unpack at its default budget.
  Step(6);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  EXPECT_EQ(CurrentProcedure(), "HuntGame.ProcedureLaunchTsEnv");
}

TEST_F(LaunchTest, AGarbageSaveFileIsSetAsideAndTheLaunchGoesOn) {
  const std::string garbage(5000, '\x5a');
  WriteData("savefile_sqlite.dat", garbage);
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  // The event is sent during the enter, so its presence shows that the enter went on past the
  // broken save file.
  EXPECT_THAT(sdks.Lines(), ::testing::Contains("GameAnalytics.NewDesignEvent(\"EnterGame:Load:EnterGame\")"));
  // The old bytes are kept unchanged under the added ".bad" suffix, and the original name is free
  // for a new save file.
  EXPECT_EQ(ReadData("savefile_sqlite.dat.bad"), garbage);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Current user version: "));
  // Saving, closing and opening again proves that the replacement file really stores values, and
  // not only memory.
  HuntGame::LumPrefs::SaveInt("after", 7);
  HuntGame::LumPrefs::Shutdown();
  HuntGame::LumPrefs::Init();  // the next start
  EXPECT_EQ(HuntGame::LumPrefs::GetInt("after"), 7);
}

TEST_F(LaunchTest, ABrokenBuildRecordStopsTheEnterAtTheProcedureBoundary) {
  // The version is a word where a number is expected, so the record cannot be read.
  stepper.dir().Write("package/Launch/BuildInfo.json", R"({"InternalGameVersion": "one"})");
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Parse build info failure."));
  const auto errors = log.Entries(engine::ELogLevel::Error);
  // The exception is the only error. "Current user version: ", which other starts log as an error
  // in their first frame, is missing, so the enter did not get that far.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, engine::ELogType::Exception);
  EXPECT_THAT(errors[0].text, HasSubstr("BuildInfo"));
  // The context names the procedure and the method, which shows that the exception was caught
  // around the enter call and did not reach the frame loop.
  EXPECT_EQ(errors[0].context, "HuntGame.ProcedureLaunch.OnEnter");
}

TEST_F(LaunchTest, ThePerformanceTunerStartsAQuarterSecondAfterEnter) {
  const std::string started = "Android Performance Tuner started with code: Ok";
  ASSERT_NE(StartLaunch(), nullptr);
  // A step is 0.125 s. The enter happens in the first, so after two steps only 0.125 s of the
  // delay has passed, and the third brings it to 0.25 s.
  Step(2);
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, started));
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, started));
  // The event is raised on another thread and joined. The line is then in the log without a
  // further step, so this callback does not wait for the update queue.
  std::thread([this] { sdks.performanceTuner().OnUploadTelemetry().Raise("upload-1"); }).join();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Telemetry uploaded with request name: upload-1"));
}

TEST_F(LaunchTest, FirebaseReadinessReachesTheGameOnlyAtTheNextUpdate) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  // Completes the check on another thread. After the join the result has arrived, but no frame has
  // run yet to hand it to the game.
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
  // Drops the lines of the start, so that anything left in the journal would come from the error
  // below.
  sdks.journal().Clear();
  engine::Debug::LogError("later failure");
  EXPECT_TRUE(sdks.Lines().empty());
}

TEST_F(LaunchTest, OnlyErrorsAndExceptionsFromAnyThreadBecomeCrashReports) {
  ASSERT_NE(StartLaunch(), nullptr);
  Step();
  // Crash reports are attached only once a frame has processed this result, hence the step that
  // follows.
  sdks.firebase().CompleteDependencyCheck(sdk::DependencyStatus::Available);
  Step();
  ASSERT_TRUE(ProcedureLaunch::crashReportsAttached());
  sdks.journal().Clear();
  // No step lies between these writes and the check, so the reports have to be made while the log
  // call runs, on the writing thread.
  std::thread([] {
    engine::Debug::Log("just info");
    engine::Debug::LogWarning("a warning");
    engine::Log::Write(engine::ELogSource::Engine, engine::ELogLevel::Error, "it broke", "at Trap.Update");
    engine::Log::WriteException(engine::ELogSource::Framework, "thrown", "Ctx");
  }).join();
  // The text becomes the key and the stack or context its value. The exception text joins both
  // without a separator: "it broke" and "at Trap.Update" give "it brokeat Trap.Update". The info
  // and the warning leave no line.
  EXPECT_THAT(sdks.Lines(), ElementsAre("Crashlytics.SetCustomKey(\"it broke\", \"at Trap.Update\")",
                                        "Crashlytics.LogException(\"it brokeat Trap.Update\")",
                                        "Crashlytics.SetCustomKey(\"thrown\", \"Ctx\")",
                                        "Crashlytics.LogException(\"thrownCtx\")"));
  sdks.journal().Clear();
  // Called directly to cover the Assert type, which the log calls above do not produce. It is
  // dropped as well.
  ProcedureLaunch::LogMultiThreadCallback("direct", "", engine::ELogType::Assert);
  EXPECT_TRUE(sdks.Lines().empty());
  // The framework's shutdown ends the bridge.
  framework::FrameworkEntry::Shutdown();
  EXPECT_FALSE(ProcedureLaunch::crashReportsAttached());
}

}  // namespace
