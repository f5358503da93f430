#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ContentRelease.h"
#include "app/Host.h"
#include "platform/sdk/Sdks.h"
#include "support/Deadline.h"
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
  EXPECT_TRUE(defaults.options.package.string().ends_with("/demo-package"));

  Parsed later = Parse({"--package", "a", "--package", "b", "--seed", "7", "--log-level", "off", "--dt", "1"});
  ASSERT_FALSE(later.exit);
  EXPECT_EQ(later.options.package, "b") << "the later option wins";
  EXPECT_EQ(later.options.seed, 7u);
  EXPECT_EQ(later.options.logLevel, engine::ELogThreshold::Off);
  EXPECT_EQ(defaults.options.systemLanguage, engine::SystemLanguage::English);
  for (const auto& [name, language] : std::vector<std::pair<const char*, engine::SystemLanguage>>{
           {"ChineseSimplified", engine::SystemLanguage::ChineseSimplified},
           {"german", engine::SystemLanguage::German},
           {"Afrikaans", engine::SystemLanguage::Afrikaans},
           {"Unknown", engine::SystemLanguage::Unknown}}) {
    Parsed p = Parse({"--system-language", name});
    ASSERT_FALSE(p.exit) << name << ": " << p.err;
    EXPECT_EQ(p.options.systemLanguage, language) << name;
  }

  for (auto bad : std::vector<std::vector<const char*>>{
           {"--dt", "0"}, {"--dt", "1.5"}, {"--dt", "x"}, {"--frames", "-1"}, {"--log-level", "loud"}, {"--nope"},
           {"--system-language", "Klingon"}, {"--system-language", ""}}) {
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
  // The copy's bundle replaced, in the loose file and in the base zip (the first start installs the zip's), on
  // a fresh data folder.
  void UseBundle(const std::string& code) {
    dir.Write("package/Assets/_Project_Assets/TsScripts/bundle.js", code);
    contentrelease::Options release;
    release.source = dir.path() / "package" / "Assets";
    release.under = "Assets";
    release.version = 1;
    release.baseZip = dir.path() / "package" / "assets" / "assetpack" / "jichu.zip";
    const contentrelease::Result built = contentrelease::ContentRelease::Build(release);
    ASSERT_TRUE(built.ok) << built.error;
    std::filesystem::remove_all(dir.path() / "data");
  }
  static std::vector<std::string> Among(const testsupport::LogCapture& log, const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : log.Entries())
      if (std::find(wanted.begin(), wanted.end(), e.text) != wanted.end()) out.push_back(e.text);
    return out;
  }
};

const std::string kUnpacked = "load jichu.zip,  complete";
const std::string kCheckedClean =
    "Check resources complete, '0' resources need to update, compressed length is '0', uncompressed length is '0'.";

TEST_F(HostRun, RunsTheLaunchChainOnAFreshDataFolderAndCountsRuns) {
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_EQ(out, "hunthost: 300 frames, game time 4.688 s, run 1\n");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "seed 5"));
  const std::vector<std::string> chain = {"[SDK] GameAnalytics.NewDesignEvent(\"EnterGame:Load:EnterGame\")",
                                          "[SDK] Facebook.LogAppEvent(\"EnterGame_Load\", null, [\"EnterGame\"=\"EnterGame\"])",
                                          "Current user version: ",
                                          "baseZipPath   jar:file://" + std::string(HUNT_DEMO_PACKAGE) +
                                              "!/assets/assetpack/jichu.zip",
                                          kUnpacked,
                                          "GameVersionData exists -> True",
                                          "---------> ProcedureSplash",
                                          "Updatable resource mode detected.",
                                          kCheckedClean,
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
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, kUnpacked));
  EXPECT_NE(dir.Read("data/framework_settings.json").find("BaseFileDecompressed"), std::string::npos);
}

TEST_F(HostRun, BaseContentOfAnOlderBuildIsUnpackedAgain) {
  dir.Write("data/framework_settings.json",
            R"({"BaseFileDecompressed": ["bool", true], "__Internal_Resource_Version__": ["int", 0]})");
  testsupport::LogCapture log;
  std::string out, err;
  ASSERT_EQ(Run(out, err), 0) << err;
  EXPECT_FALSE(log.Contains(engine::ELogLevel::Info, "---------> ProcedureCheckDownload"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, kUnpacked));
  // Unpacked again for this build, the older build's version kept as the previous one.
  const nlohmann::json saved = nlohmann::json::parse(dir.Read("data/framework_settings.json"));
  EXPECT_EQ(saved["BaseFileDecompressed"], nlohmann::json::array({"bool", true})) << saved;
  EXPECT_EQ(saved["__Internal_Resource_Version__"], nlohmann::json::array({"int", 1})) << saved;
  EXPECT_EQ(saved["__Pre_Internal_Resource_Version__"], nlohmann::json::array({"int", 0})) << saved;
}

// The demo's service lines wait on the host SDK stand-ins' threads (a rewarded video, then a sign-in, then
// the category); unpaced frames give those threads little real time, so the run is long and a real-time
// deadline bounds it.
TEST_F(HostRun, TheDemoShowsARewardedVideoSignsInAndPrintsTheCategory) {
  testsupport::Deadline deadline("the demo's service lines", std::chrono::seconds(10));
  // As the host's own set answers: ads from worker threads, a logged-in Facebook.
  sdks.standIns.maxSdk->AnswerFromWorker(true);
  sdks.standIns.facebook->AnswerLogin(true, R"({"user_id":"dev-user","access_token":"dev-token"})");
  options.frames = 640;
  testing::internal::CaptureStdout();
  std::string out, err;
  const int rc = Run(out, err);
  const std::string console = testing::internal::GetCapturedStdout();
  sdks.standIns.maxSdk->JoinWorkers();
  ASSERT_EQ(rc, 0) << err;
  std::size_t at = 0;
  for (const char* line : {"bundle: timeout fired\n", "bundle: rewarded\n", "bundle: signed in as Facebook\n",
                           "bundle: category Blank\n", "bundle: dispose event\n"}) {
    const std::size_t found = console.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " missing or out of order in:\n" << console;
    at = found;
  }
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

  options.touches = dir.path() / "no-touches.json";
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_EQ(err, "hunthost: touches: cannot read " + options.touches.string() + "\n");
  options.touches.clear();

  // Each scene with what the one-line error must name.
  const std::pair<const char*, const char*> scenes[] = {
      {"{\"root\":\n  [}", "not valid JSON: line 2, column 4: "},
      {R"({"root": {"name": "Launch", "components": [{"type": "HuntGame.Nope"}]}})", "HuntGame.Nope"},
  };
  for (const auto& [scene, mention] : scenes) {
    dir.Write("package/Launch/Launch.scene.json", scene);
    EXPECT_EQ(Run(out, err), 2) << scene;
    EXPECT_TRUE(err.starts_with("hunthost: cannot load the launch scene ")) << err;
    EXPECT_NE(err.find(mention), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  std::filesystem::remove(dir.path() / "package" / "Launch" / "Launch.scene.json");
  EXPECT_EQ(Run(out, err), 2);
  EXPECT_TRUE(err.starts_with("hunthost: cannot load the launch scene ")) << err;
  EXPECT_TRUE(out.empty());
}

// The real executable in a child process, its standard output read through a pipe.
class HostProcess {
 public:
  // Standard error goes to `errFile` when one is named.
  explicit HostProcess(std::vector<std::string> args, const std::filesystem::path& errFile = {}) {
    args.insert(args.begin(), HUNT_HOST_EXE);
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_Pid = ::fork();
    if (m_Pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      if (!errFile.empty()) {
        if (FILE* f = std::fopen(errFile.c_str(), "w")) ::dup2(fileno(f), STDERR_FILENO);
      }
      ::close(fds[0]);
      ::close(fds[1]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    m_Out = fds[0];
    m_Start = std::chrono::steady_clock::now();
  }
  ~HostProcess() {
    if (m_Pid > 0 && m_Status < 0) {
      ::kill(m_Pid, SIGKILL);
      ::waitpid(m_Pid, nullptr, 0);
    }
    if (m_Out >= 0) ::close(m_Out);
  }

  bool Running() const { return m_Pid > 0; }
  void Signal(int sig) const { ::kill(m_Pid, sig); }
  // Reads until the output holds `text` (true) or it ends or 60 s pass (false).
  bool WaitFor(const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_Text.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > give_up || !ReadSome(100)) return false;
    }
    return true;
  }
  // The wait status once the process ended; the rest of its output is read first. -1 after 60 s.
  int Wait() {
    while (ReadSome(60000)) {
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_Status < 0 && std::chrono::steady_clock::now() < give_up) {
      int status = 0;
      if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        m_Status = status;
      else
        ::usleep(10000);
    }
    m_Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    return m_Status;
  }
  const std::string& Output() const { return m_Text; }
  double Seconds() const { return m_Seconds; }

 private:
  // False at the end of the output.
  bool ReadSome(int timeoutMs) {
    pollfd p{m_Out, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(m_Out, buf, sizeof buf);
    if (n <= 0) return false;
    m_Text.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t m_Pid = -1;
  int m_Out = -1;
  int m_Status = -1;
  std::string m_Text;
  std::chrono::steady_clock::time_point m_Start;
  double m_Seconds = 0;
};

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

// These run the executable: the script engine cannot start again in a process once a run has shut it down.
TEST_F(HostRun, SignalsQuitCleanlyAndAFailedBundleExitsOne) {
  const std::vector<std::string> args = {"--package", (dir.path() / "package").string(), "--data",
                                         (dir.path() / "data").string(), "--cache", (dir.path() / "cache").string(),
                                         "--frames", "0", "--log-level", "off", "--seed", "3"};
  UseCopyOfThePackage();
  for (const int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
    HostProcess host(args);
    ASSERT_TRUE(host.Running());
    // The demo's timer is due half a second of script clock after the start.
    ASSERT_TRUE(host.WaitFor("bundle: timeout fired\n")) << host.Output();
    host.Signal(sig);
    const int status = host.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(host.Output(), testing::HasSubstr("bundle: dispose event\n"));
    std::smatch summary;
    const std::string out = host.Output();
    ASSERT_TRUE(std::regex_search(out, summary, std::regex("hunthost: (\\d+) frames, game time [0-9.]+ s, run (\\d)\n$")))
        << out;
    // Paced, not spinning: no more frames than the wall time holds (plus the first).
    EXPECT_LE(std::stod(summary[1]) * 0.015625, host.Seconds() + 0.1) << out;
    EXPECT_EQ(summary[2], sig == SIGTERM ? "1" : "2");
    EXPECT_NE(dir.Read("data/preferences.json").find("\"hunthost.runs\""), std::string::npos);
    EXPECT_EQ(dir.Read("data/savefile_version.txt"), "3");
    EXPECT_EQ(IntegrityCheck(dir.path() / "data" / "savefile_sqlite.dat"), "ok");
    for (const char* leftover : {"savefile_sqlite.dat-journal", "savefile_sqlite.dat-wal"})
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / leftover)) << leftover;
  }

  // A bundle that throws: logged as ever, then exit 1 with the message once the quit sequence ran.
  UseBundle("host.HuntGame.ApplicationEvent.AddListener_OnDisposeTsEnv(() => console.log('dispose event'));\n"
            "throw new Error('no hunting today');");
  {
    std::vector<std::string> counted = args;
    counted[7] = "64";  // the frame count
    HostProcess failing(counted, dir.path() / "stderr.txt");
    const int status = failing.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The support SDK's start line may come first: it is written without a line break, as the SDK's is.
    EXPECT_THAT(failing.Output(), testing::EndsWith("dispose event\n"));
    EXPECT_EQ(dir.Read("stderr.txt"), "hunthost: script bundle failed: Error: no hunting today\n");
    EXPECT_NE(dir.Read("data/preferences.json").find("\"hunthost.runs\""), std::string::npos);
  }

  // A quit sequence that hangs (a dispose listener that never returns, no budget) ends at the second signal.
  dir.Write("package/BuiltinResources/Env/TsEnvConfig.json",
            R"({"assetBundlePath": "Assets/_Project_Assets/TsScripts/bundle.js", "scriptBudgetSeconds": 0})");
  UseBundle("console.log('started');\n"
            "host.HuntGame.ApplicationEvent.AddListener_OnDisposeTsEnv(() => { console.log('stuck'); for (;;) {} });");
  HostProcess stuck(args);
  ASSERT_TRUE(stuck.WaitFor("started\n")) << stuck.Output();
  stuck.Signal(SIGTERM);
  ASSERT_TRUE(stuck.WaitFor("stuck\n")) << stuck.Output();
  stuck.Signal(SIGTERM);
  const int status = stuck.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 130);
}

}  // namespace
