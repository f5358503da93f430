/*
 * Tests the life of a script environment: evaluation and error reports, console output, timers and
 * promise jobs, the run budget, disposal, and the debug port. Script runs through `Eval`, time
 * moves on only when a test calls `Tick`, and results are read from the fixture's console list and
 * log. `Hooks` gives script a way to call back into C++ and to store a callback that can outlive
 * its environment. Socket helpers at the end pick a port and act as a debugger client.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ScriptFixture.h"
#include "platform/script/Binder.h"
#include "platform/script/Delegate.h"
#include "platform/script/Engine.h"

namespace scripttest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// `held` is a callback set from script and called from C++. `env` must point at a live environment
// before script calls DisposeNow, which dereferences it unchecked.
struct Hooks {
  static inline script::Delegate<int(int)> held;
  static inline script::ScriptEnv* env = nullptr;
  static void DisposeNow() { env->Dispose(); }
  // Goes from script to C++ and back into script, which gives the budget test a nested call. The
  // added 1000 marks a result that came through here.
  static int CallHeld(int n) { return held(n) + 1000; }
};

class EnvironmentTest : public ScriptFixture {
 protected:
  void SetUp() override {
    script::Class<Hooks>(table, "test.Hooks", script::ByRef)
        .StaticField("held", &Hooks::held)
        .Function("DisposeNow", &Hooks::DisposeNow)
        .Function("CallHeld", &Hooks::CallHeld);
  }
  // `held` is static, so a callback left in it would carry over into the next test.
  void TearDown() override {
    Hooks::held.Reset();
    Hooks::env = nullptr;
  }
};

TEST_F(EnvironmentTest, EvalReportsErrorsWithMessageAndStackAndTheNextEvalWorks) {
  EXPECT_FALSE(env().Eval("function inner() { throw new Error('boom'); }\ninner();", "first.js"));
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("Script error in first.js: Error: boom\n"));
  EXPECT_THAT(errors[0], HasSubstr("inner@first.js:1"));
  // Arguments are joined with spaces, objects print as JSON, and null and undefined print as
  // words.
  EXPECT_TRUE(env().Eval("console.log('still', 'here', 1 + 1, {a: [1, 'x']}, null, undefined)"));
  EXPECT_THAT(console, ElementsAre("still here 2 {\"a\":[1,\"x\"]} null undefined"));
}

// warn and error go to the engine log, so the console list receives only the info line.
TEST_F(EnvironmentTest, ConsoleWarnAndErrorGoToTheLog) {
  env().Eval("console.warn('careful', 1); console.error('bad', {k: 2}); console.info('fine')");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "careful 1"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "bad {\"k\":2}"));
  EXPECT_THAT(console, ElementsAre("fine"));
}

TEST_F(EnvironmentTest, JobsDrainAfterEvalAndTimersFireInDueThenCreationOrder) {
  env().Eval(R"(
    setTimeout(() => console.log('t20'), 20);
    setTimeout(() => {
      console.log('t10a');
      setTimeout(() => console.log('nested0'), 0);
      Promise.resolve().then(() => console.log('job after t10a'));
    }, 10);
    setTimeout((a, b) => console.log('t10b', a, b), 10, 'x', 2);
    const dropped = setTimeout(() => console.log('cleared'), 5);
    clearTimeout(dropped);
    Promise.resolve().then(() => console.log('promise'));
    queueMicrotask(() => console.log('microtask'));
    console.log('sync');
  )");
  // Jobs run before Eval returns but after the script's own last statement, so "sync" comes first.
  EXPECT_THAT(console, ElementsAre("sync", "promise", "microtask"));
  console.clear();
  // At 5 ms the cleared timer would have been due; silence proves that clearTimeout worked.
  env().Tick(0.005);
  EXPECT_TRUE(console.empty());
  env().Tick(0.005);
  // Now at 10 ms. Both 10 ms timers fire in creation order, and the job queued by the first runs
  // before the second. The nested zero-delay timer was created during this tick and has to wait
  // for the next one.
  EXPECT_THAT(console, ElementsAre("t10a", "job after t10a", "t10b x 2"));
  console.clear();
  env().Tick(0.010);
  // At 20 ms both are due, but nested0 was due at 10 ms and goes first.
  EXPECT_THAT(console, ElementsAre("nested0", "t20"));
  log.ExpectNoErrors();
}

TEST_F(EnvironmentTest, ErrorsInTimersAndJobsAreLoggedWithTheirPlace) {
  env().Eval(R"(
    setTimeout(() => { throw new Error('in timer'); }, 0);
    setTimeout(() => console.log('next timer runs'), 0);
    queueMicrotask(() => { throw new TypeError('in microtask'); });
  )");
  env().Tick(0.125);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 2u);
  // The microtask already failed during Eval, so its error precedes the timer's, although the
  // timer was created first.
  EXPECT_THAT(errors[0], StartsWith("Script error in promise job: TypeError: in microtask\n"));
  EXPECT_THAT(errors[1], StartsWith("Script error in setTimeout: Error: in timer\n"));
  EXPECT_THAT(console, ElementsAre("next timer runs"));
}

// A small budget keeps these quick; the watchdog ends a call soon after its budget, never before.
TEST_F(EnvironmentTest, CallsOverTheirBudgetAreEndedUncatchablyLoggedOnceAndTheEnvironmentGoesOn) {
  // Set ahead of this test's first `env()` call. The messages below quote the value as "0.2 s".
  runBudgetSeconds = 0.2;
  // An ordinary exception would reach the catch block and print "caught"; ending a call over
  // budget must bypass it.
  EXPECT_FALSE(env().Eval("try { while (true) {} } catch (e) { console.log('caught'); }", "spin.js"));
  EXPECT_EQ(env().LastError(), "Script ran longer than 0.2 s in spin.js");
  // A native that runs script (console.log calling toJSON) ends with it.
  EXPECT_FALSE(env().Eval("console.log({ toJSON() { for (;;) {} } }); console.log('not reached');", "json.js"));

  env().Eval(R"(
    setTimeout(() => { try { for (;;) {} } finally { console.log('finally ran'); } }, 0);
    setTimeout(() => console.log('next timer runs'), 0);
    // The callback runs away inside the timer's call: both end, and the timer's budget is the one spent.
    setTimeout(() => console.log('after', host.test.Hooks.CallHeld(1)), 0);
    host.test.Hooks.held = (n) => { for (;;) {} };
  )");
  // LastError describes the latest Eval, which succeeded, and not the two that were ended before
  // it.
  EXPECT_TRUE(env().LastError().empty());
  // Runs all three timers. The first is ended without its finally block, the second prints, and
  // the third is ended inside `held`, so "after" is never printed.
  env().Tick(0.125);
  // Called straight from C++, the callback is the outermost call: the budget is its own, the
  // message names Hooks.held, and the answer is the default 0.
  EXPECT_EQ(Hooks::held(1), 0);
  env().Eval("queueMicrotask(() => { while (true) {} });");
  EXPECT_EQ(env().EvalAs<int>("6 * 7"), 42);
  // The nested runaway in the third timer yields a single line, under Hooks.held but with
  // setTimeout as the call whose budget ran out.
  EXPECT_THAT(Errors(), ElementsAre("Script error in spin.js: Script ran longer than 0.2 s in spin.js",
                                    "Script error in json.js: Script ran longer than 0.2 s in json.js",
                                    "Script error in setTimeout: Script ran longer than 0.2 s in setTimeout",
                                    "Script error in Hooks.held: Script ran longer than 0.2 s in setTimeout",
                                    "Script error in Hooks.held: Script ran longer than 0.2 s in Hooks.held",
                                    "Script error in promise job: Script ran longer than 0.2 s in promise job"));
  EXPECT_THAT(console, ElementsAre("next timer runs"));
}

TEST_F(EnvironmentTest, ABudgetOfZeroLetsACallRunAsLongAsItTakes) {
  runBudgetSeconds = 0;
  // The loop spins for 300 ms, so a zero taken as "no time at all" would end it and fail the
  // comparison.
  EXPECT_EQ(env().EvalAs<int>("const end = Date.now() + 300; let n = 0; while (Date.now() < end) ++n; 1"), 1);
  log.ExpectNoErrors();
}

TEST_F(EnvironmentTest, TickReportsRejectionsNobodyHandled) {
  env().Eval(R"(
    Promise.reject(new Error('nobody'));
    const late = Promise.reject(new Error('handled'));
    late.catch(() => {});
  )");
  // A rejection is not an error yet when Eval returns, since a handler may still be attached.
  // `late` gets one and is never reported.
  EXPECT_TRUE(Errors().empty());
  env().Tick(0.125);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("Unhandled promise rejection: Error: nobody"));
  // A second tick must not report the same rejection again.
  env().Tick(0.125);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(EnvironmentTest, AfterDisposeAHeldCallbackReadsUnsetLogsAndAnswersTheDefault) {
  env().Eval("host.test.Hooks.held = (n) => n * 2;");
  ASSERT_TRUE(Hooks::held.IsSet());
  EXPECT_EQ(Hooks::held(21), 42);
  // The label is the class and field name without the leading "test.".
  EXPECT_EQ(Hooks::held.Label(), "Hooks.held");
  env().Dispose();
  EXPECT_TRUE(env().IsDisposed());
  // The C++ side still owns the delegate, but its script function is gone: it reads as unset, and
  // calling it logs an error and returns 0 instead of running script.
  EXPECT_FALSE(Hooks::held.IsSet());
  EXPECT_EQ(Hooks::held(21), 0);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "Hooks.held: script environment disposed"), 1u);
  EXPECT_FALSE(env().Eval("1"));

  // A second environment on the same thread works, and the old callback stays unset.
  auto second = MakeEnv();
  // An unset delegate reads as null in script, so 7 means that nothing leaked in from the disposed
  // environment.
  EXPECT_EQ(second->EvalAs<int>("host.test.Hooks.held === null ? 7 : 8"), 7);
  second->Eval("host.test.Hooks.held = (n) => n + 1;");
  EXPECT_EQ(Hooks::held(1), 2);
}

TEST_F(EnvironmentTest, ADisposeRequestedWhileScriptRunsWaitsForTheOutermostCall) {
  // Must be set before the Eval, because DisposeNow goes through this pointer.
  Hooks::env = &env();
  // The dispose request arrives in the middle of this call. The log line after it still runs and
  // Eval succeeds; the environment is gone once the call has returned.
  EXPECT_TRUE(env().Eval("host.test.Hooks.DisposeNow(); console.log('still running'); 5"));
  EXPECT_THAT(console, ElementsAre("still running"));
  EXPECT_TRUE(env().IsDisposed());
}

TEST_F(EnvironmentTest, TwoEnvironmentsLiveSideBySide) {
  auto other = MakeEnv();
  env().Eval("globalThis.where = 'first'; host.test.Hooks.held = () => 1;");
  other->Eval("globalThis.where = 'second';");
  EXPECT_EQ(env().EvalAs<std::string>("where"), "first");
  EXPECT_EQ(other->EvalAs<std::string>("where"), "second");
  // Disposing one environment must leave the other's globals, and the callback it stored, working.
  other->Dispose();
  EXPECT_EQ(Hooks::held(0), 1);
  EXPECT_EQ(env().EvalAs<std::string>("where"), "first");
}

TEST_F(EnvironmentTest, EngineShutdownIsRefusedWhileAnEnvironmentLives) {
  // Makes sure an environment is live, so that shutdown has a reason to refuse and the count in
  // the message is 1.
  env().Eval("1");
  script::Engine::Shutdown();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Script engine shutdown refused: 1 environment(s) still live"));
  EXPECT_TRUE(script::Engine::IsRunning());
  EXPECT_EQ(env().EvalAs<int>("6 * 7"), 42);
}

TEST_F(EnvironmentTest, DelegateShapesAreKeptInOrder) {
  env().RegisterDelegateShape("Action<int>");
  env().RegisterDelegateShape("Func<float>");
  EXPECT_THAT(env().DelegateShapes(), ElementsAre("Action<int>", "Func<float>"));
}

// Binds to port 0, which asks the system to pick an unused port, reads the choice back with
// getsockname, and closes the socket so that the caller can listen there.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // Socket addresses hold the port in network byte order.
  return ntohs(addr.sin_port);
}

// Reports whether a TCP connection is accepted and closes it at once, so no data is ever
// exchanged.
bool Connect(int port, const char* host) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, host, &addr.sin_addr);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// Port 0 means no debugging, and reporting "attached" keeps code that waits for a debugger from
// waiting forever.
TEST_F(EnvironmentTest, WithoutAPortTheDebuggerCountsAsAttached) {
  auto env0 = MakeEnv(0);
  EXPECT_TRUE(env0->DebuggerAttached());
  EXPECT_EQ(env0->DebugPort(), 0);
}

TEST_F(EnvironmentTest, ADebugPortListensOnLoopbackUntilAClientConnects) {
  const int port = FreePort();
  auto debug = MakeEnv(port);
  EXPECT_FALSE(debug->DebuggerAttached());
  ASSERT_TRUE(Connect(port, "127.0.0.1"));
  // Connect has already closed its socket here. Attachment is remembered, so asking twice gives
  // the same answer.
  EXPECT_TRUE(debug->DebuggerAttached());
  EXPECT_TRUE(debug->DebuggerAttached());
  EXPECT_FALSE(Connect(port, "127.0.0.1"));  // both sockets are closed once attached
}

TEST_F(EnvironmentTest, AFailedListenThrowsNamingThePort) {
  const int port = FreePort();
  // `first` has to stay alive in a named variable: it keeps the port occupied while the second
  // environment tries to listen.
  auto first = MakeEnv(port);
  try {
    MakeEnv(port);
    FAIL() << "expected a throw";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Script debugger cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use");
  }
}

}  // namespace
}  // namespace scripttest
