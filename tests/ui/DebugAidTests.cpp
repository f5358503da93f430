/*
 * Exercises the log saving, debug settings and debug drawing helpers against a temporary data
 * folder and a scripted Java bridge. A saved log travels from the bridge's GetLogcat answer
 * through LogcatHelper::Save, which builds a path under Logcat and has SaveLog write the text
 * there. A failed save comes back as an empty path, and the tests read the reason from the
 * captured log. The data path, the bridge's answers and the debug fields are static state, so the
 * fixture swaps the path in and out around a test. The last test makes the same calls from
 * JavaScript.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/engine/AndroidBridge.h"
#include "platform/engine/Application.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/Bindings.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "ui/debug/DebugConfig.h"
#include "ui/debug/GLDraw.h"
#include "ui/debug/LogcatHelper.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
namespace fs = std::filesystem;

class LogcatHelperTest : public testsupport::UiFixture {
 protected:
  // The old path is read in the initialiser list, before the body replaces it, so the destructor
  // has the real one to put back.
  LogcatHelperTest() : previous(engine::Application::persistentDataPath()) {
    engine::Application::SetPersistentDataPath(data.path().string());
  }
  // The body runs before the members go, so the engine stops pointing at the temporary folder
  // while that folder's object still exists.
  ~LogcatHelperTest() override { engine::Application::SetPersistentDataPath(previous); }

  // Scripts the Java side: the class must be declared as well as given an answer, since Save
  // reports a missing class separately. Calling it again replaces the answer, which the overwrite
  // check relies on.
  void DeclareLog(std::string text) {
    engine::AndroidBridge::DeclareClass(LogcatHelper::kJavaClass);
    engine::AndroidBridge::SetAnswer(LogcatHelper::kJavaClass, "GetLogcat", std::move(text));
  }
  std::string Root() const { return data.path().string(); }

  testsupport::TempDir data;
  std::string previous;
  testsupport::LogCapture log;
};

TEST(LogcatStamp, TheDefaultFormWithoutSeparators) {
  // Month, day, year, hour, minute and second follow each other, padded with zeros: 9 March 2026
  // at 07:05:04 gives 03 09 2026 07 05 04.
  EXPECT_EQ(LogcatHelper::Stamp(DateTime(2026, 3, 9, 7, 5, 4)), "03092026070504");
}

TEST_F(LogcatHelperTest, SavesTheStampAndTheLogIntoTheLogFolder) {
  DeclareLog("I/boot: 狩猎 ok");
  const std::string path = LogcatHelper::Save("crash/first");
  // Save puts the name under Logcat and adds the extension. A slash in the name becomes a
  // subfolder, which did not exist before the call.
  EXPECT_EQ(path, Root() + "/Logcat/crash/first.txt");
  const std::string bytes = data.Read("Logcat/crash/first.txt");
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xEF) << "no byte-order mark";
  // The stamp fills the first line. Its 14 digits occupy indexes 0 to 13, so the line break is at
  // 14 and the log text starts at 15.
  const std::size_t lineEnd = bytes.find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_EQ(lineEnd, 14u) << "MMddyyyyHHmmss";
  EXPECT_EQ(bytes.substr(0, lineEnd).find_first_not_of("0123456789"), std::string::npos);
  // The saved text ends in a line break that the bridge's answer did not have. Comparing the whole
  // remainder also shows that the Chinese characters come through byte for byte.
  EXPECT_EQ(bytes.substr(lineEnd + 1), "I/boot: 狩猎 ok\n");
  EXPECT_EQ(engine::AndroidBridge::CallTexts().back(), "LogcatHelper.GetLogcat(true, \"\")");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "SaveSaveSaveSaveSaveSaveSaveSaveSaveSaveSaveSaveLogcat"));

  DeclareLog("second");
  EXPECT_EQ(LogcatHelper::Save("crash/first"), path);
  EXPECT_EQ(data.Read("Logcat/crash/first.txt").substr(15), "second\n") << "a later save overwrites";
}

TEST_F(LogcatHelperTest, FailuresAnswerEmptyTextAndWriteNothing) {
  // One failure per row. A null error means that no particular log line is required; the empty
  // answer and the absent files are still checked.
  struct Case {
    const char* name;
    bool declared;
    const char* answer;  // null: the call throws
    const char* bugName;
    const char* error;
  };
  const Case cases[] = {
      {"no Java class", false, "log", "a", "AndroidJavaClass LogcatHelper  Is  Null"},
      {"empty log", true, "", "a", "get logCat is null"},
      {"the call throws", true, nullptr, "a", "GetLogcat failed"},
      {"a name leaving the log folder", true, "log", "../escaped", nullptr},
      {"an absolute name", true, "log", "/tmp/escaped", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bridge and log start afresh for each row, so a class declared for an earlier row or an error
    // it logged cannot satisfy this one.
    engine::AndroidBridge::Reset();
    log.Clear();
    if (c.declared) engine::AndroidBridge::DeclareClass(LogcatHelper::kJavaClass);
    if (c.answer != nullptr)
      engine::AndroidBridge::SetAnswer(LogcatHelper::kJavaClass, "GetLogcat", std::string(c.answer));
    else
      engine::AndroidBridge::SetFailure(LogcatHelper::kJavaClass, "GetLogcat", "GetLogcat failed");
    EXPECT_EQ(LogcatHelper::Save(c.bugName), "");
    if (c.error != nullptr) {
      EXPECT_TRUE(log.Contains(ELogLevel::Error, c.error));
    }
    // From the Logcat folder, "../escaped" would land in the data folder itself as escaped.txt.
    // The second check covers a name resolved one folder higher.
    EXPECT_FALSE(fs::exists(data.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(data.path().parent_path() / "escaped.txt"));
  }
}

// SaveLog takes absolute and relative paths, and a relative one is resolved against the data
// folder: "notes/b.txt" is read back from there below. What counts is where the path ends up, so
// Root() followed by "/../" is refused although it begins with the right folder.
TEST_F(LogcatHelperTest, WritesStayInsideThePersistentDataFolder) {
  struct Case {
    std::string path;
    bool written;
  };
  const Case cases[] = {
      {Root() + "/notes/a.txt", true},
      {"notes/b.txt", true},
      {Root() + "/../outside.txt", false},
      {"../outside.txt", false},
      {"/etc/outside.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log.Clear();
    LogcatHelper::SaveLog(c.path, "x");
    if (c.written) {
      EXPECT_TRUE(log.Entries(ELogLevel::Error).empty());
    } else {
      // This has to be an ASSERT: back() on an empty list is undefined, so the test must stop here
      // if nothing was logged.
      ASSERT_FALSE(log.Entries(ELogLevel::Error).empty());
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the detail after it stays free.
      EXPECT_EQ(log.Entries(ELogLevel::Error).back().text.rfind("SaveLog Error ", 0), 0u);
    }
  }
  EXPECT_EQ(data.Read("notes/a.txt"), "x\n");
  EXPECT_EQ(data.Read("notes/b.txt"), "x\n");
  EXPECT_FALSE(fs::exists(data.path().parent_path() / "outside.txt"));

  log.Clear();
  // MakeDir receives a file path and creates the folders leading to it, here deep/er, in one call.
  LogcatHelper::MakeDir(Root() + "/deep/er/file");
  EXPECT_TRUE(fs::is_directory(data.path() / "deep/er"));
  LogcatHelper::MakeDir("../up/file");
  ASSERT_FALSE(log.Entries(ELogLevel::Error).empty());
  EXPECT_EQ(log.Entries(ELogLevel::Error).back().text.rfind("MakeDir Error ", 0), 0u);
}

TEST_F(LogcatHelperTest, SaveAnswersEmptyWhenTheFileCannotBeWritten) {
  DeclareLog("log");
  // A folder where the file should go: the write fails.
  fs::create_directories(data.path() / "Logcat/busy.txt");
  // The caller sees the same empty text as for a missing log. Only the "SaveLog Error" line tells
  // that the log was fetched and the write was what failed.
  EXPECT_EQ(LogcatHelper::Save("busy"), "");
  ASSERT_FALSE(log.Entries(ELogLevel::Error).empty());
  EXPECT_EQ(log.Entries(ELogLevel::Error).back().text.rfind("SaveLog Error ", 0), 0u);
}

TEST(DebugConfigAsset, ReadsTheFiveKeys) {
  std::string error;
  auto config = DebugConfig::Parse(
      R"({"EnableDebug": true, "expDateEnable": true, "timeSource": "t", "expDate": "2027-01-01", "timeOut": 500})",
      error);
  ASSERT_NE(config, nullptr) << error;
  EXPECT_TRUE(config->EnableDebug);
  EXPECT_TRUE(config->expDateEnable);
  EXPECT_EQ(config->timeSource, "t");
  EXPECT_EQ(config->expDate, "2027-01-01");
  EXPECT_EQ(config->timeOut, 500);

  // Absent keys are no error: they keep their defaults, 3000 for timeOut and false for
  // EnableDebug.
  config = DebugConfig::Parse("{}", error);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->timeOut, 3000);
  EXPECT_FALSE(config->EnableDebug);

  // A wrong root type, a fraction where an integer belongs, text where a boolean belongs and a
  // truncated object all reject the whole asset. The error is cleared per round so that an earlier
  // message cannot pass for a new one.
  for (const char* bad : {"[]", R"({"timeOut": 1.5})", R"({"EnableDebug": "yes"})", "{"}) {
    SCOPED_TRACE(bad);
    error.clear();
    EXPECT_EQ(DebugConfig::Parse(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(LogcatHelperTest, ScriptsSaveAndReadTheDebugStaticsButCannotWriteThem) {
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  RegisterUtilBindings(table);
  RegisterUiBindings(table);
  script::ScriptEnv env(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  // Results come back as text. The first script goes through JSON.stringify so that an empty
  // string shows up as a pair of quotes.
  auto run = [&](const std::string& code) { return testsupport::RunAsText(env, code); };
  DebugConfig::EnableDebugByDebugConfigFile = true;
  DebugConfig::safe_area = {1, 2, 3, 4};

  // Without the Java class, as on the host.
  EXPECT_EQ(run(R"(JSON.stringify(host.HuntGame.LogcatHelper.Save("bug")))"), "\"\"");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "AndroidJavaClass LogcatHelper  Is  Null"));
  DeclareLog("from js");
  EXPECT_EQ(run(R"(host.HuntGame.LogcatHelper.Save("bug"))"), Root() + "/Logcat/bug.txt");

  // The catch lets the write either throw or be ignored; what matters is that the value reads true
  // afterwards, in the script and then in C++. The fourth component of safe_area is w, hence 4.
  EXPECT_EQ(run(R"((() => { const D = host.HuntGame.DebugConfig;
      "use strict";
      try { D.EnableDebugByDebugConfigFile = false; } catch (e) {}
      return [D.EnableDebugByDebugConfigFile, D.safe_area.w].join(); })())"),
            "true,4");
  EXPECT_TRUE(DebugConfig::EnableDebugByDebugConfigFile);
  // An instance, unlike the statics, can be written by scripts, and a new one starts with
  // EnableDebug false.
  EXPECT_EQ(run(R"((() => { const c = new host.HuntGame.DebugConfig(); c.timeOut = 10;
      return [c.timeOut, c.EnableDebug].join(); })())"),
            "10,false");
  EXPECT_EQ(run(R"((() => { host.HuntGame.GLDraw.SetDrawCircle(new host.engine.Vector3(1, 2, 3), 4.5, 12);
      const G = host.HuntGame.GLDraw; return [G.position.y, G.radius, G.segments].join(); })())"),
            "2,4.5,12");
  EXPECT_EQ(GLDraw::segments, 12);
}

}  // namespace
