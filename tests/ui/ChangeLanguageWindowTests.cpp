/*
 * Tests the debugger window that changes the framework's language: what it draws, what a button
 * press does, and how scripts reach it. The fixture builds the framework's components and
 * registers and selects the window; a test then presses a button by its caption and steps frames.
 * A press is handled in the GUI pass, which sets and saves the language and raises a flag in the
 * window, and the next update turns that flag into one restart request. The last test runs the
 * window with no framework at all.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gui.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/Bindings.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "ui/Bindings.h"
#include "ui/UiScripts.h"
#include "ui/debug/ChangeLanguageDebuggerWindow.h"
#include "ui/localization/LocalizationRead.h"

namespace {

using framework::Language;
using framework::ShutdownType;
using HuntGame::ChangeLanguageDebuggerWindow;
using Lines = std::vector<std::string>;

// The complete recording of one GUI pass. Tests compare the whole list, so the order of the calls
// and the grouping of the buttons in one row count as well as the captions.
const Lines kWindowCalls = {"BeginScroll 0,0",         "Label <b>Change Language</b>", "BeginRow box",
                            "Button Chinese Simplified 30", "Button Chinese Traditional 30", "Button English 30",
                            "EndRow",                  "EndScroll"};

// The framework as the launch scene has it, with the window registered and selected.
class ChangeLanguageWindowTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    framework::RegisterFrameworkTypes();
    engine::GameObject* object = engine::GameObject::Create("Framework");
    object->AddComponent<framework::BaseComponent>();
    settings = object->AddComponent<framework::SettingComponent>();
    localization = object->AddComponent<framework::LocalizationComponent>();
    debugger = object->AddComponent<framework::DebuggerComponent>();
    window = std::make_shared<ChangeLanguageDebuggerWindow>();
    // Selecting goes by the registered path, so registration has to come first. If either step
    // fails, the assertion ends the setup there.
    ASSERT_TRUE(debugger->RegisterDebuggerWindow("Other/Change Language", window));
    ASSERT_TRUE(debugger->SelectDebuggerWindow("Other/Change Language"));
    debugger->SetActiveWindow(true);
    // One frame is run so that a GUI pass has already been recorded when a test begins.
    stepper.Step(0.125);
  }
  // Shutdown requests and components are reached through static functions of FrameworkEntry, so
  // the framework is shut down after each test to keep its state from the next.
  void TearDown() override { framework::FrameworkEntry::Shutdown(); }

  // The language stored on disk, "" when the file has none.
  std::string SavedLanguage() const {
    std::ifstream in(settings->FilePath());
    if (!in) return {};
    // Parsing with exceptions off turns a broken file into a value that is not an object, and the
    // next line then reports it as no language.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("Setting.Language")) return {};
    // The stored value comes back as compact JSON text, type and value together, for example
    // ["string","English"].
    return doc["Setting.Language"].dump();
  }

  framework::SettingComponent* settings = nullptr;
  framework::LocalizationComponent* localization = nullptr;
  framework::DebuggerComponent* debugger = nullptr;
  std::shared_ptr<ChangeLanguageDebuggerWindow> window;
};

TEST_F(ChangeLanguageWindowTest, DrawsTheTitleAndThreeButtonsInOneBoxRow) {
  EXPECT_EQ(engine::Gui::CallLines(), kWindowCalls);
  EXPECT_FALSE(framework::FrameworkEntry::PendingShutdown().has_value());
}

TEST_F(ChangeLanguageWindowTest, EachButtonSetsTheLanguageSavesItAndRestartsOnceAtTheNextUpdate) {
  struct Row {
    const char* button;
    Language language;
    const char* saved;
  };
  for (const Row& r : {Row{"Chinese Simplified", Language::ChineseSimplified, R"(["string","ChineseSimplified"])"},
                       Row{"Chinese Traditional", Language::ChineseTraditional, R"(["string","ChineseTraditional"])"},
                       Row{"English", Language::English, R"(["string","English"])"}}) {
    SCOPED_TRACE(r.button);
    // German has no button, so every row starts from a language its press must change. Without
    // this a press that did nothing could pass on a value left by an earlier row.
    localization->SetLanguage(Language::German);
    engine::Gui::Press(r.button);
    stepper.Step(0.125);  // the press lands in this frame's GUI pass, after the framework update
    EXPECT_EQ(localization->GetLanguage(), r.language);
    EXPECT_EQ(SavedLanguage(), r.saved) << "saved at once, not at shutdown";
    EXPECT_TRUE(window->m_NeedRestart);
    EXPECT_FALSE(framework::FrameworkEntry::PendingShutdown().has_value()) << "the restart waits for OnUpdate";

    stepper.Step(0.125);
    EXPECT_FALSE(window->m_NeedRestart);
    // Taking the request also removes it, while PendingShutdown() only looks. That is why the same
    // call after one more frame can show that no second request was made.
    EXPECT_EQ(framework::FrameworkEntry::TakeShutdownRequest(), ShutdownType::Restart);
    stepper.Step(0.125);
    EXPECT_FALSE(framework::FrameworkEntry::TakeShutdownRequest().has_value()) << "one request per press";
  }
  // The window leaves the game's own localization alone.
  EXPECT_FALSE(HuntGame::LocalizationRead::initialized());
}

TEST_F(ChangeLanguageWindowTest, InactiveItDrawsNothingAndAPressIsLost) {
  debugger->SetActiveWindow(false);
  engine::Gui::Press("English");
  stepper.Step(0.125);
  EXPECT_TRUE(engine::Gui::Calls().empty());
  debugger->SetActiveWindow(true);
  // Two frames, because a press kept from the hidden time would draw its effect in the first and
  // ask for the restart in the second. The recording still equals a single pass, so it holds the
  // latest pass and does not add up.
  stepper.StepFrames(2, 0.125);
  EXPECT_EQ(engine::Gui::CallLines(), kWindowCalls) << "no button was pressed";
  EXPECT_FALSE(framework::FrameworkEntry::PendingShutdown().has_value());
  EXPECT_EQ(SavedLanguage(), "");
}

TEST_F(ChangeLanguageWindowTest, TheNextStartOfTheLocalizationTakesTheSavedLanguage) {
  engine::Gui::Press("Chinese Simplified");
  stepper.Step(0.125);
  framework::FrameworkEntry::Shutdown();
  engine::GameObject* again = engine::GameObject::Create("Framework again");
  again->AddComponent<framework::SettingComponent>();
  auto* fresh = again->AddComponent<framework::LocalizationComponent>();
  // The language is read when the component starts, which happens in the first frame, not when it
  // is added. Before that frame the default shows.
  EXPECT_EQ(fresh->GetLanguage(), Language::English) << "until it starts";
  stepper.Step(0.125);
  EXPECT_EQ(fresh->GetLanguage(), Language::ChineseSimplified);
}

// Scripts make the window, hand it to the debugger and ask for shutdowns; the framework's texts take format
// arguments.
TEST_F(ChangeLanguageWindowTest, ScriptsRegisterTheWindowAndAskForAShutdown) {
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  HuntGame::RegisterUiBindings(table);  // the window's base comes with it when the framework is not bound first
  framework::RegisterFrameworkBindings(table);
  script::ScriptEnv env(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  // A script that throws gives text beginning with "threw: " instead of ending the test, so
  // failures can be compared like results.
  const auto run = [&env](const std::string& code) { return testsupport::RunAsText(env, code, "threw: "); };
  // The path must be free first, as a second registration under the same path is refused. The
  // debugger is also switched off so that the script can see ActiveWindow change from false to
  // true.
  ASSERT_TRUE(debugger->UnregisterDebuggerWindow("Other/Change Language"));
  debugger->SetActiveWindow(false);

  EXPECT_EQ(run(R"((() => {
      const go = host.engine.GameObject.Find("Framework");
      const debug = go.GetComponent('framework.DebuggerComponent');
      const window = new host.HuntGame.ChangeLanguageDebuggerWindow();
      window.Initialize();
      window.OnEnter();
      const first = debug.RegisterDebuggerWindow("Other/Change Language", window);
      const again = debug.RegisterDebuggerWindow("Other/Change Language", new host.HuntGame.ChangeLanguageDebuggerWindow(), ["x"]);
      const select = debug.SelectDebuggerWindow("Other/Change Language");
      const wasActive = debug.ActiveWindow;
      debug.ActiveWindow = true;
      return [first, again, select, wasActive, debug.ActiveWindow].join("|");
    })())"),
            "true|false|true|false|true");
  // The press comes after the script function has returned, so the registered window has to live
  // on without the script's local variable.
  engine::Gui::Press("Chinese Traditional");
  stepper.StepFrames(2, 0.125);
  EXPECT_EQ(localization->GetLanguage(), Language::ChineseTraditional);
  EXPECT_EQ(framework::FrameworkEntry::TakeShutdownRequest(), ShutdownType::Restart);

  // Scripts see the shutdown types as plain numbers, and the values 0, 1 and 2 are part of what
  // they may rely on.
  EXPECT_EQ(run(R"((() => {
      const F = host.framework;
      F.FrameworkEntry.RequestShutdown(F.ShutdownType.Quit);
      return [F.ShutdownType.None, F.ShutdownType.Restart, F.ShutdownType.Quit].join("|");
    })())"),
            "0|1|2");
  EXPECT_EQ(framework::FrameworkEntry::TakeShutdownRequest(), ShutdownType::Quit);

  localization->AddRawString("Tips", "正在更新 {0}/{1} 个文件，{2}（{3}）");
  localization->AddRawString("One", "{0}");
  // With enough arguments the placeholders are filled: 3, 12, 0.5, and True with a capital. One
  // argument for four placeholders, or none at all, returns the text unformatted. Null fills in as
  // empty text, and an unknown key comes back with the <NoKey> prefix.
  EXPECT_EQ(run(R"((() => {
      const loc = host.engine.GameObject.Find("Framework").GetComponent('framework.LocalizationComponent');
      return [loc.GetString("Tips", 3, "12", 0.5, true), loc.GetString("Tips", 1), loc.GetString("One", null),
              loc.GetString("One"), loc.GetString("Missing", 1), loc.GetString("One", -2e20)].join("|");
    })())"),
            "正在更新 3/12 个文件，0.5（True）|正在更新 {0}/{1} 个文件，{2}（{3}）||{0}|<NoKey>Missing|-2e+20");
  EXPECT_NE(run(R"(host.engine.GameObject.Find("Framework").GetComponent('framework.LocalizationComponent')
      .GetString("One", {}))").find("threw: "), std::string::npos) << "an object is no format argument";
}

TEST(ChangeLanguageWindow, WithoutTheFrameworkAButtonChangesNothing) {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
  // Draws the window straight from a GUI pass, in place of the debugger that normally does it.
  struct Drawer : engine::Behaviour {
    ENGINE_COMPONENT(Drawer, engine::Behaviour)
    Drawer() = default;
    // Copies the base part alone; the copy gets a new window of its own, with no pending restart
    // carried over.
    Drawer(const Drawer& other) : engine::Behaviour(other) {}
    void OnGuiPass() override { window.OnDraw(); }
    ChangeLanguageDebuggerWindow window;
  };
  auto* drawer = engine::GameObject::Create("Window")->AddComponent<Drawer>();
  engine::Gui::Press("English");
  stepper.Step(0.125);
  // The flag must stay down: a restart without a saved language would achieve nothing, so the
  // press ends with the logged error.
  EXPECT_FALSE(drawer->window.m_NeedRestart);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "Change language needs the localization and setting components; nothing is changed."));
}

}  // namespace
