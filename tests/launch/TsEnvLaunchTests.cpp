/*
 * Checks the whole life of the script environment: reading the config, loading and caching the
 * bundle, ticking, replacing the environment, waiting for a debugger and disposing. Most tests
 * write a bundle, step through the entering frame and the loading frame, then compare the script's
 * console lines and the captured error log. Others call LaunchEnv or Leave directly on the running
 * launch, to reach paths the procedure does not take by itself. Socket tests look at the kernel's
 * own tables under /proc, so they need Linux. The last two tests use no procedure: one parses
 * settings and the other calls the launch classes from scripts.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "TsEnvFixture.h"
#include "bridge/TSBridge.h"
#include "launch/ApplicationEvent.h"
#include "launch/Bindings.h"
#include "launch/TsLoader.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Time.h"

namespace tsenvtest {
namespace {

using HuntGame::TSBridge;
using HuntGame::TsLoader;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The tests look for this line at error level, although it marks an ordinary leave.
const char* const kDisposeLine = "---------------- TS Env Destroy ................";

// Binding to port 0 makes the kernel pick an unused port, which getsockname then reads back.
// Nothing reserves the number after the close, so callers use it at once.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// A connected client socket, or -1.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  // The caller owns the descriptor and has to close it.
  return fd;
}

// Counts this process's sockets by the link targets in /proc/self/fd, which read like
// socket:[12345]. An entry that cannot be read gives an empty path instead of an exception and is
// not counted.
int OpenSockets() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(entry.path(), ec).string().starts_with("socket:")) ++n;
  }
  return n;
}

// The local addresses (hex, as the kernel lists them) of listening TCP sockets on the port.
std::set<std::string> ListeningAddresses(int port) {
  std::set<std::string> out;
  std::ifstream tcp("/proc/net/tcp");
  std::string line;
  // Drops the heading row, which holds no socket.
  std::getline(tcp, line);
  char local[64];
  char remote[64];
  char state[8];
  while (std::getline(tcp, line)) {
    // The widths leave room for the terminating zero: 63 characters in 64 bytes, 7 in 8. The row
    // number is read but not stored, so three stored fields mean a complete row.
    if (std::sscanf(line.c_str(), "%*d: %63s %63s %7s", local, remote, state) != 3) continue;
    const std::string l = local;
    const auto colon = l.find(':');
    // State 0A is a listening socket, and the port is in hex: a local field of 0100007F:1F90
    // splits into the address 0100007F and port 8080.
    if (std::string(state) == "0A" && std::stoi(l.substr(colon + 1), nullptr, 16) == port)
      out.insert(l.substr(0, colon));
  }
  return out;
}

class TsEnvLaunchTest : public TsEnvTest {
 protected:
  void TearDown() override {
    TsEnvTest::TearDown();
    // The script slots and the time scale are static and outlive the framework, so they are put
    // back here to keep one test's values out of the next.
    TSBridge::GetCheckGunShotRange.Set({});
    TSBridge::GetCheckCustomerRange.Set({});
    engine::Time::SetTimeScale(1);
  }

  // Entered in the first update, the bundle loaded in the second.
  void StartWithBundle(const std::string& code) {
    WriteBundle(code);
    Start();
    Step(2);
    // A failed assertion returns from this helper only; the errors are printed because they tell
    // why no environment came up.
    ASSERT_NE(env(), nullptr) << ::testing::PrintToString(Errors());
  }
  std::shared_ptr<TsLoader> CacheLoader() { return std::make_shared<TsLoader>(Cache().string()); }
};

TEST_F(TsEnvLaunchTest, WritesTheBundleOverTheCachedOneAndRequiresIt) {
  // If the launch kept the cached file, this older line would be printed and the file read back
  // below would still hold it.
  stepper.dir().Write("cache/bundle.js", "console.log('an older bundle');");
  WriteBundle("console.log('bundle at ' + __filename);");
  Start();
  Step();
  EXPECT_EQ(env(), nullptr) << "the load completes in the next update";
  Step();
  ASSERT_NE(env(), nullptr);
  EXPECT_THAT(console, ElementsAre("bundle at " + (Cache() / "bundle.js").string()));
  EXPECT_EQ(stepper.dir().Read("cache/bundle.js"), "console.log('bundle at ' + __filename);");
  EXPECT_TRUE(HuntGame::TsEnvLaunch::Started());
  log.ExpectNoErrors();
}

TEST_F(TsEnvLaunchTest, RegistersTheFiftyEightDelegateShapesInOrder) {
  StartWithBundle("");
  const auto& shapes = env()->DelegateShapes();
  ASSERT_EQ(shapes.size(), 58u);
  EXPECT_EQ(shapes.front(), "void(engine.Sprite)");
  // Positions 28 and 29 pin the middle of the list: a shape inserted or dropped ahead of them
  // shifts both, even when the total stays 58.
  EXPECT_EQ(shapes[28], "void(HuntGame.HgFightNotEngouhParam)");
  EXPECT_EQ(shapes[29], "engine.Vector3()");
  EXPECT_EQ(shapes.back(), "bool(HuntSim.BehaviorInfo)");
  EXPECT_EQ(std::set<std::string>(shapes.begin(), shapes.end()).size(), 58u) << "each shape once";
}

TEST_F(TsEnvLaunchTest, ALoadCompletionForAnotherObjectIsIgnored) {
  WriteBundle("console.log('bundle');");
  Start();
  Step();
  auto asset = std::make_shared<engine::TextAsset>("console.log('foreign');");
  // Neither completion carries the launch as its user data: one points to this local, the other
  // holds a text. Both must be dropped although their path is the right one, and the real load
  // still completes in the next step.
  int other = 0;
  launch().LoadTsScriptComplete(kBundlePath, asset, 0, framework::UserData::Of(&other));
  launch().LoadTsScriptComplete(kBundlePath, asset, 0, framework::UserData("ProcedureLaunchTsEnv"));
  EXPECT_EQ(env(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Cache() / "bundle.js"));
  Step();
  EXPECT_THAT(console, ElementsAre("bundle"));
}

TEST_F(TsEnvLaunchTest, WithoutAUsableBundlePathNoEnvironmentStarts) {
  // Started with no config written, so the procedure exists and its own first enter is over before
  // the table begins.
  Start();
  Step();
  // Missing, malformed, empty and wrongly typed settings all end as an empty path. A path that
  // ends in a slash, two dots or one dot is present but gives no file name to cache the bundle
  // under.
  struct Case {
    const char* json;  // nullptr: no settings asset
    const char* error;
  } cases[] = {
      {nullptr, "TsEnvConfig.assetBundlePath is empty ~"},
      {"{\"assetBundlePath\": ", "TsEnvConfig.assetBundlePath is empty ~"},
      {"{}", "TsEnvConfig.assetBundlePath is empty ~"},
      {"{\"assetBundlePath\": \"\"}", "TsEnvConfig.assetBundlePath is empty ~"},
      {"{\"assetBundlePath\": 7}", "TsEnvConfig.assetBundlePath is empty ~"},
      {"{\"assetBundlePath\": \"Assets/TsScripts/\"}",
       "TsEnvConfig.assetBundlePath has no file name: 'Assets/TsScripts/'"},
      {"{\"assetBundlePath\": \"Assets/..\"}", "TsEnvConfig.assetBundlePath has no file name: 'Assets/..'"},
      {"{\"assetBundlePath\": \".\"}", "TsEnvConfig.assetBundlePath has no file name: '.'"},
  };
  for (const Case& c : cases) {
    // The rows share one launch and one folder, so the previous row's settings must go first.
    // Removing a file that is not there is no error.
    std::filesystem::remove(Package() / "BuiltinResources/Env/TsEnvConfig.json");
    if (c.json != nullptr) WriteConfig(c.json);
    log.Clear();
    // Enters again by hand, which makes the launch read the config anew without rebuilding the
    // framework.
    launch().Enter(owner());
    Step(2);
    EXPECT_EQ(env(), nullptr) << (c.json ? c.json : "none");
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, c.error)) << ::testing::PrintToString(Errors());
    EXPECT_THAT(Errors(), Not(Contains(StartsWith("Script bundle load failed")))) << "nothing was loaded";
  }
  EXPECT_TRUE(console.empty());
}

TEST_F(TsEnvLaunchTest, ABundleThatFailsToLoadIsLogged) {
  WriteConfig("{\"assetBundlePath\": \"Assets/_Project_Assets/TsScripts/missing.js\"}");
  Start();
  // Nothing was written at the configured path, so the load itself fails. The expected text stops
  // after the path, leaving the wording of the cause open.
  Step(3);
  EXPECT_EQ(env(), nullptr);
  EXPECT_THAT(Errors(), Contains(StartsWith("Script bundle load failed: Assets/_Project_Assets/TsScripts/missing.js: ")));
}

TEST_F(TsEnvLaunchTest, TheConfigsBudgetEndsARunawaySlotAndTimerAndTheFramesGoOn) {
  WriteConfig(std::string(R"({"assetBundlePath": ")") + kBundlePath + R"(", "scriptBudgetSeconds": 0.2})");
  // Two endless loops, one in a bridge slot and one in a timer, are each to be cut after 0.2 s.
  // The second timer shows that the environment still works afterwards.
  WritePackage(kBundlePath, R"(
    host.HuntGame.TSBridge.GetCheckGunShotRange = () => { for (;;) {} };
    setTimeout(() => { while (true) {} }, 0);
    setTimeout(() => console.log('later timer'), 200);
  )");
  Start();
  Step(3);  // entered, bundle loaded, first tick runs the runaway timer
  ASSERT_NE(env(), nullptr);
  EXPECT_EQ(launch().EnvConfig()->scriptBudgetSeconds, 0.2);
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 12) << "the slot's unset value";
  // The script clock moves 0.125 s a frame: the first tick brought it to 0.125 and the next brings
  // it to 0.25, past the 200 ms of the later timer.
  Step(2);
  EXPECT_THAT(console, ElementsAre("later timer"));
  // The timer was cut during the steps and the slot only in the direct call after them, which
  // fixes this order.
  EXPECT_THAT(Errors(), ElementsAre("Script error in setTimeout: Script ran longer than 0.2 s in setTimeout",
                                    "Script error in TSBridge.GetCheckGunShotRange: Script ran longer than 0.2 s in "
                                    "TSBridge.GetCheckGunShotRange"));
  // Errors raised after the bundle has run do not count as a bundle failure.
  EXPECT_FALSE(HuntGame::TsEnvLaunch::BundleFailure());
}

TEST_F(TsEnvLaunchTest, ABundleThatThrowsIsLoggedAndKeptAsTheBundleFailure) {
  // The stored failure is static, so it is cleared at both ends of the test; one left from before
  // would be kept in place of this one.
  HuntGame::TsEnvLaunch::ResetBundleFailure();
  StartWithBundle("console.log('partly'); throw new TypeError('bad bundle');");
  EXPECT_THAT(console, ElementsAre("partly"));
  EXPECT_THAT(Errors(), ElementsAre(StartsWith("Script error in chunk: TypeError: bad bundle\n")));
  EXPECT_EQ(HuntGame::TsEnvLaunch::BundleFailure(), "TypeError: bad bundle");
  // The first failure is the one kept.
  stepper.dir().Write("next/bundle.js", "throw new Error('second');");
  // Launches straight from another folder, past the config and the resource load, so that a second
  // bundle fails while the first failure is still stored.
  launch().LaunchEnv(std::make_shared<TsLoader>((stepper.dir().path() / "next").string()), "");
  EXPECT_EQ(HuntGame::TsEnvLaunch::BundleFailure(), "TypeError: bad bundle");
  HuntGame::TsEnvLaunch::ResetBundleFailure();
  EXPECT_FALSE(HuntGame::TsEnvLaunch::BundleFailure());
}

TEST_F(TsEnvLaunchTest, TicksOncePerFrameWithTheRealDelta) {
  StartWithBundle("");
  // With scaled time a frame would add only 0.03125 s and the 250 ms timer would need eight
  // frames. With the real 0.125 s it fires in the second.
  engine::Time::SetTimeScale(0.25f);
  env()->Eval("setTimeout(() => console.log('timer'), 250);");
  const double clock = env()->Clock();
  Step();
  EXPECT_TRUE(console.empty());
  Step();
  EXPECT_THAT(console, ElementsAre("timer"));
  Step();
  // Three frames of 0.125 s; a second tick in any of them would show here as a larger sum.
  EXPECT_DOUBLE_EQ(env()->Clock() - clock, 0.375);
}

TEST_F(TsEnvLaunchTest, LeavingRaisesTheDisposeEventAndOnlyDestructionDisposes) {
  StartWithBundle(
      "host.HuntGame.ApplicationEvent.AddListener_OnDisposeTsEnv(() => console.log('dispose event'));"
      "host.HuntGame.TSBridge.GetCheckGunShotRange = () => 20;");
  // Called by hand and not as a shutdown: the listener runs and the line is logged, but the
  // environment lives on and its slot still answers 20.
  launch().Leave(owner(), false);
  EXPECT_THAT(console, ElementsAre("dispose event"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, kDisposeLine));
  EXPECT_FALSE(env()->IsDisposed());
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 20);

  log.Clear();
  framework::FrameworkEntry::Shutdown();  // leaves (shutdown), then destroys the procedure
  // The manual Leave went past the procedure component, which still had the procedure entered, so
  // the shutdown leaves it again and the listener prints a second time.
  EXPECT_THAT(console, ElementsAre("dispose event", "dispose event"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, kDisposeLine));
  EXPECT_TRUE(env()->IsDisposed());
  EXPECT_EQ(TSBridge::CheckGunShotRange(1, 2), 12) << "the script's slot went with its environment";
}

TEST_F(TsEnvLaunchTest, PortZeroRunsTheBundleWithoutASocketAndIgnoresTheChunk) {
  StartWithBundle("console.log('bundle');");
  // Counted after the normal start, so only a socket opened by the second launch could change the
  // number.
  const int sockets = OpenSockets();
  launch().LaunchEnv(CacheLoader(), "console.log('chunk')", 0);
  // The second line comes from the bundle that the first start left in the cache folder; the chunk
  // prints nothing.
  EXPECT_THAT(console, ElementsAre("bundle", "bundle"));
  EXPECT_EQ(OpenSockets(), sockets);
  EXPECT_EQ(env()->DebugPort(), -1);
  EXPECT_FALSE(launch().WaitingForDebugger());
}

TEST_F(TsEnvLaunchTest, ADebugPortListensOnLoopbackAndRunsTheChunkOnceAClientConnects) {
  StartWithBundle("console.log('bundle');");
  const int port = FreePort();
  launch().LaunchEnv(CacheLoader(), "console.log('debug chunk')", port);
  EXPECT_EQ(ListeningAddresses(port), std::set<std::string>{"0100007F"});
  EXPECT_TRUE(launch().WaitingForDebugger());
  Step(3);
  EXPECT_THAT(console, ElementsAre("bundle"));
  // The waiting environment is already the current one, but it gets its delegate shapes only when
  // it starts to run; the old one had 58.
  EXPECT_TRUE(env()->DelegateShapes().empty());

  const int client = Connect(port);
  ASSERT_GE(client, 0);
  // The connection is noticed in an update: that one frame registers the shapes, runs the chunk
  // and closes the listener.
  Step();
  EXPECT_THAT(console, ElementsAre("bundle", "debug chunk"));
  EXPECT_EQ(env()->DelegateShapes().size(), 58u);
  EXPECT_TRUE(ListeningAddresses(port).empty()) << "no protocol: the listener closes";
  // Further frames must not run the chunk again.
  Step(2);
  EXPECT_EQ(console.size(), 2u);
  ::close(client);
}

TEST_F(TsEnvLaunchTest, ADebugPortThatCannotListenIsLoggedAndKeepsTheEnvironment) {
  StartWithBundle("");
  const int port = FreePort();
  const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The test holds the port with a listener of its own, so the launch cannot have it.
  ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(taken, 1), 0);
  script::ScriptEnv* before = env();

  launch().LaunchEnv(CacheLoader(), "console.log('debug chunk')", port);
  // Compared by address: a failed launch must leave the running environment in place and not swap
  // in a new one.
  EXPECT_EQ(env(), before);
  EXPECT_FALSE(launch().WaitingForDebugger());
  EXPECT_THAT(Errors(), Contains(HasSubstr("Script debugger cannot listen on 127.0.0.1:" + std::to_string(port))));
  ::close(taken);
}

TEST_F(TsEnvLaunchTest, ALaunchFromTheRunningScriptReplacesItAndDisposesTheOldOneInTheNextUpdate) {
  stepper.dir().Write("next/bundle.js", "console.log('next bundle');");
  // A script expression that starts a new environment from inside the old one. It gives no port,
  // so the bundle runs and the chunk argument goes unused.
  const std::string launchNext = "host.HuntGame.ProcedureLaunchTsEnv.LaunchEnv(new host.HuntGame.TsLoader('" +
                                 (stepper.dir().path() / "next").string() + "'), 'unused')";
  StartWithBundle("host.HuntGame.TSBridge.GetCheckCustomerRange = () => 1;");
  // An evaluation launches from outside the update, a timer from inside the old environment's own
  // tick. The second round replaces the environment that the first one started.
  for (const bool fromTimer : {false, true}) {
    SCOPED_TRACE(fromTimer ? "from a timer" : "from an evaluation");
    console.clear();
    // Fills the slot from the environment now current, because the function set before went away
    // with the environment that owned it.
    env()->Eval("host.HuntGame.TSBridge.GetCheckCustomerRange = () => 1;");
    script::ScriptEnv* old = env();
    if (fromTimer) {
      ASSERT_TRUE(old->Eval("setTimeout(() => " + launchNext + ", 0)"));
      Step();  // the tick runs the timer
    } else {
      ASSERT_TRUE(old->Eval(launchNext));
    }
    // The old environment is still alive here, so the new one cannot have been given its address.
    EXPECT_NE(env(), old);
    EXPECT_THAT(console, ElementsAre("next bundle"));
    EXPECT_EQ(TSBridge::CheckCustomerRange(1, 2), 1) << "the old environment lives until the next update";

    const double clock = env()->Clock();
    Step();
    // With the old environment disposed its function is gone, and 8 is what the check gives
    // without one.
    EXPECT_EQ(TSBridge::CheckCustomerRange(1, 2), 8);
    // The new environment gets exactly one tick in the frame that disposes the old one.
    EXPECT_DOUBLE_EQ(env()->Clock() - clock, 0.125);
  }
  log.ExpectNoErrors();
}

TEST_F(TsEnvLaunchTest, TheDemoBundlePrintsItsLinesInOrder) {
  const std::filesystem::path demo = HUNT_DEMO_PACKAGE;
  const std::string config = "BuiltinResources/Env/TsEnvConfig.json";
  std::filesystem::create_directories((Package() / config).parent_path());
  std::filesystem::copy_file(demo / config, Package() / config);
  // Takes the bundle's path from the copied config, so the test follows the demo if its bundle
  // moves.
  const auto bundle = HuntGame::TsEnvScriptableObject::Load("Env/TsEnvConfig")->assetBundlePath;
  std::filesystem::create_directories((Package() / bundle).parent_path());
  std::filesystem::copy_file(demo / bundle, Package() / bundle);
  Start();
  Step(8);
  // Shut down here and not in TearDown, so that the dispose event's line is in the console before
  // the comparison.
  framework::FrameworkEntry::Shutdown();
  EXPECT_THAT(console, ElementsAre("bundle: started", "bundle: CheckGunShotRange(1, 2) = 12",
                                   "bundle: CheckGunShotRange(1, 2) = 22",
                                   "bundle: GetFightVal(2) threw c# exception:GetFightVal: index out of range: "
                                   "2,stack:HuntGame.TSBridge.GetFightVal",
                                   // No tables in this bare package, so every key shows its marker.
                                   "bundle: language EN", "bundle: Game.Name = [NoDefine]Game.Name",
                                   "bundle: Missing.Key = [NoDefine]Missing.Key", "bundle: microtask ran", "bundle: timeout fired", "bundle: dispose event"));
}

TEST(TsEnvScriptableObjectTest, ReadsFieldsByNameAndKeepsDefaultsForMissingOrWrongKeys) {
  testsupport::LogCapture log;
  auto all = HuntGame::TsEnvScriptableObject::FromJson(
      R"json({"assetBundlePath": "a/b.js", "chunk": "go()", "debugDirectory": "d", "debuggerPort": 9229,
          "debugScript": true, "unknown": 1})json",
      "Env/TsEnvConfig");
  EXPECT_EQ(all->assetBundlePath, "a/b.js");
  EXPECT_EQ(all->chunk, "go()");
  EXPECT_EQ(all->debugDirectory, "d");
  EXPECT_EQ(all->debuggerPort, 9229);
  EXPECT_TRUE(all->debugScript);
  EXPECT_EQ(all->scriptBudgetSeconds, 10) << "the default";
  log.ExpectNoErrors();
  // Zero is a valid budget and is kept as given, while a negative one is refused with a warning
  // and leaves the default of 10.
  EXPECT_EQ(HuntGame::TsEnvScriptableObject::FromJson(R"({"scriptBudgetSeconds": 0})", "c")->scriptBudgetSeconds, 0);
  EXPECT_EQ(HuntGame::TsEnvScriptableObject::FromJson(R"({"scriptBudgetSeconds": 2.5})", "c")->scriptBudgetSeconds, 2.5);
  EXPECT_EQ(HuntGame::TsEnvScriptableObject::FromJson(R"({"scriptBudgetSeconds": -1})", "c")->scriptBudgetSeconds, 10);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "c: 'scriptBudgetSeconds' must be 0 or more; keeping 10"));
  log.Clear();

  // Three wrong types give three warnings: a text for the port, a number for the flag and null for
  // the chunk. Each field keeps its default and the valid path is still read.
  auto some = HuntGame::TsEnvScriptableObject::FromJson(
      R"({"assetBundlePath": "a/b.js", "debuggerPort": "9229", "debugScript": 1, "chunk": null})", "Env/TsEnvConfig");
  EXPECT_EQ(some->assetBundlePath, "a/b.js");
  EXPECT_EQ(some->chunk, "require('bundle')");
  EXPECT_EQ(some->debuggerPort, 8080);
  EXPECT_FALSE(some->debugScript);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 3u);
}

TEST(LaunchBindingsTest, TheLaunchClassesReachTheScripts) {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  stepper.dir().Write("cache/m.js", "module.exports = 1;");
  std::vector<std::string> console;
  script::ScriptEnvOptions options;
  options.consoleOut = [&](std::string_view line) { console.emplace_back(line); };
  // Built directly, with no launch procedure running, which is what the LaunchEnv call further
  // down needs for its error.
  script::ScriptEnv env(std::make_shared<TsLoader>((stepper.dir().path() / "cache").string()), -1,
                        launch::RegisterAllBindings(), options);
  const std::string cache = (stepper.dir().path() / "cache").string();
  auto run = [&](const std::string& code) {
    // Returns a value and the message of a thrown exception alike as text, so both can be compared
    // in the same way.
    return env.EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  };
  // The fields are joined by bars: the empty bundle path makes the text start with one, and the
  // empty debug directory leaves two in a row.
  EXPECT_EQ(run("(() => { const c = new host.HuntGame.TsEnvScriptableObject();"
                " return [c.assetBundlePath, c.chunk, c.debugDirectory, c.debuggerPort, c.debugScript].join('|'); })()"),
            "|require('bundle')||8080|false");
  EXPECT_EQ(run("(() => { const c = new host.HuntGame.TsEnvScriptableObject(); c.debuggerPort = 9229;"
                " c.assetBundlePath = 'x/bundle.js'; return c.debuggerPort + ' ' + c.assetBundlePath; })()"),
            "9229 x/bundle.js");
  EXPECT_EQ(run("(() => { const l = new host.HuntGame.TsLoader('" + cache +
                "'); return [l.FileExists('m.js'), l.FileExists('../m.js'), l.ReadFile('m.js')].join('|'); })()"),
            "true|false|module.exports = 1;");
  EXPECT_EQ(run("host.HuntGame.ProcedureLaunchTsEnv.LaunchEnv(new host.HuntGame.TsLoader('" + cache + "'), 'c', 0)"),
            "c# exception:ProcedureLaunchTsEnv is not running,stack:HuntGame.ProcedureLaunchTsEnv.LaunchEnv");

  env.Eval(
      "host.HuntGame.ApplicationEvent.AddListener_OnUpdate((dt, unscaled) => console.log('update', dt, unscaled));"
      "host.HuntGame.ApplicationEvent.AddListener_OnApplicationFocus((focus) => console.log('focus', focus));");
  HuntGame::ApplicationEvent::Call_OnUpdate(0, 0.125f);
  HuntGame::ApplicationEvent::Call_OnApplicationFocus(true);
  EXPECT_THAT(console, ElementsAre("update 0 0.125", "focus true"));
  // The events are static and outlive the environment, so disposing must take the scripts'
  // listeners off them. The call below then adds no third line.
  env.Dispose();
  HuntGame::ApplicationEvent::Call_OnUpdate(0, 0.125f);
  EXPECT_EQ(console.size(), 2u);
  log.ExpectNoErrors();
}

}  // namespace
}  // namespace tsenvtest
