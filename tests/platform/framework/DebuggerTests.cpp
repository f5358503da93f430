/*
 * Checks the order in which the debugger component calls its windows, and how the framework
 * handles shutdown requests. Test windows write each call as a line into one journal shared with
 * the fixture, so a test compares the journal with the exact sequence it expects. Frames are
 * driven by hand through the fixture's step, and errors are read from a captured log. Tests clear
 * the journal after registering when the initialization lines are of no interest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "platform/engine/Gui.h"
#include "platform/framework/DebuggerComponent.h"
#include "support/LogCapture.h"

namespace {

using framework::DebuggerComponent;
using framework::FrameworkEntry;
using framework::ShutdownType;
using Lines = std::vector<std::string>;

// Writes every call into a journal shared by the windows of a test.
class JournalWindow : public framework::IDebuggerWindow {
 public:
  JournalWindow(std::string name, std::shared_ptr<Lines> journal)
      : m_Name(std::move(name)), m_Journal(std::move(journal)) {}
  // The arguments are joined with spaces, so "x" and "y" for window A give the line "A.Initialize
  // x y".
  void Initialize(const std::vector<std::string>& args) override {
    std::string line = m_Name + ".Initialize";
    for (const std::string& a : args) line += " " + a;
    Note(line);
  }
  void Shutdown() override { Note(m_Name + ".Shutdown"); }
  void OnEnter() override { Note(m_Name + ".OnEnter"); }
  void OnLeave() override { Note(m_Name + ".OnLeave"); }
  void OnUpdate(float elapse, float real) override {
    // Five characters are enough for the fixture's frame time: 0.125 prints as "0.125000" and is
    // cut to "0.125".
    Note(m_Name + ".OnUpdate " + std::to_string(elapse).substr(0, 5) + " " + std::to_string(real).substr(0, 5));
    // Thrown after the line is written, so the journal still shows that the call took place.
    if (throwOnUpdate) throw std::runtime_error("broken");
  }
  void OnDraw() override {
    Note(m_Name + ".OnDraw");
    // Drawing the name lets a test see in the recorded GUI calls which window was drawn.
    engine::Gui::Label(m_Name);
  }
  bool throwOnUpdate = false;

 private:
  void Note(std::string line) { m_Journal->push_back(std::move(line)); }
  std::string m_Name;
  // Shared ownership keeps the journal alive for as long as a window may still write to it, for
  // instance during its shutdown.
  std::shared_ptr<Lines> m_Journal;
};

class DebuggerTest : public fwtest::FrameworkTest {
 protected:
  // The base setup has to come first, because the component is added to the framework it prepares.
  void SetUp() override {
    FrameworkTest::SetUp();
    Base();
    debugger = Add<DebuggerComponent>();
  }
  std::shared_ptr<JournalWindow> Window(const std::string& name) {
    return std::make_shared<JournalWindow>(name, journal);
  }

  std::shared_ptr<Lines> journal = std::make_shared<Lines>();
  DebuggerComponent* debugger = nullptr;
  testsupport::LogCapture log;
};

// Registration passes the extra arguments on to the window. A taken path, an empty path and a null
// window are refused, and a refusal must leave both the list of paths and the refused window
// untouched.
TEST_F(DebuggerTest, RegisteringInitializesAndATakenPathIsRefused) {
  EXPECT_TRUE(debugger->RegisterDebuggerWindow("Other/Language", Window("A"), {"x", "y"}));
  EXPECT_FALSE(debugger->RegisterDebuggerWindow("Other/Language", Window("B")));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Debugger window has been registered at path 'Other/Language'."));
  EXPECT_FALSE(debugger->RegisterDebuggerWindow("", Window("C")));
  EXPECT_FALSE(debugger->RegisterDebuggerWindow("Other/None", nullptr));
  EXPECT_EQ(*journal, (Lines{"A.Initialize x y"})) << "a refused window is never initialized";
  EXPECT_EQ(debugger->WindowPaths(), (Lines{"Other/Language"}));
}

// Selecting an unknown path returns false and keeps the current selection, here B.
TEST_F(DebuggerTest, SelectingLeavesTheOldWindowThenEntersTheNew) {
  debugger->RegisterDebuggerWindow("A", Window("A"));
  debugger->RegisterDebuggerWindow("B", Window("B"));
  journal->clear();
  EXPECT_TRUE(debugger->SelectDebuggerWindow("A"));
  EXPECT_TRUE(debugger->SelectDebuggerWindow("A"));  // already selected: no calls
  EXPECT_TRUE(debugger->SelectDebuggerWindow("B"));
  EXPECT_FALSE(debugger->SelectDebuggerWindow("Missing"));
  EXPECT_EQ(debugger->SelectedWindowPath(), "B");
  EXPECT_EQ(*journal, (Lines{"A.OnEnter", "A.OnLeave", "B.OnEnter"}));
  // Removing the selected window also clears the selection, so no path is left pointing at a
  // window that is gone.
  EXPECT_TRUE(debugger->UnregisterDebuggerWindow("B"));
  EXPECT_EQ(debugger->SelectedWindowPath(), "");
  EXPECT_EQ(journal->back(), "B.Shutdown");
}

// Being selected is not enough: the component must also be active. A is registered but not
// selected, so it gets no calls in any of these frames.
TEST_F(DebuggerTest, OnlyAnActiveWindowUpdatesAndDrawsTheSelectedWindow) {
  debugger->RegisterDebuggerWindow("A", Window("A"));
  debugger->RegisterDebuggerWindow("B", Window("B"));
  debugger->SelectDebuggerWindow("B");
  journal->clear();
  ASSERT_FALSE(debugger->ActiveWindow()) << "off unless the scene turns it on";
  Step(2);
  EXPECT_TRUE(journal->empty());
  EXPECT_TRUE(engine::Gui::Calls().empty()) << "inactive, it draws nothing";

  debugger->SetActiveWindow(true);
  Step();
  // One frame gives one update followed by one draw, both for the selected window.
  EXPECT_EQ(*journal, (Lines{"B.OnUpdate 0.125 0.125", "B.OnDraw"}));
  EXPECT_EQ(engine::Gui::CallLines(), (Lines{"Label B"}));

  debugger->SetActiveWindow(false);
  Step();
  EXPECT_EQ(journal->size(), 2u);
  // The recorded GUI calls cover the latest frame, so the label drawn before is no longer there.
  EXPECT_TRUE(engine::Gui::Calls().empty());
}

// An exception from a window is caught and logged with its path and the method that failed. The
// same window is still drawn in that frame.
TEST_F(DebuggerTest, AFailingWindowIsLoggedAndTheFrameGoesOn) {
  auto window = Window("A");
  window->throwOnUpdate = true;
  debugger->RegisterDebuggerWindow("A", window);
  debugger->SelectDebuggerWindow("A");
  debugger->SetActiveWindow(true);
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Debugger window 'A' failed in OnUpdate: broken"));
  EXPECT_EQ(journal->back(), "A.OnDraw");
}

// The selected window is left right before its own shutdown, not ahead of all the others. A was
// not selected, so it gets no leave call.
TEST_F(DebuggerTest, TheFrameworkShutdownLeavesAndShutsDownEveryWindow) {
  debugger->RegisterDebuggerWindow("A", Window("A"));
  debugger->RegisterDebuggerWindow("B", Window("B"));
  debugger->SelectDebuggerWindow("B");
  journal->clear();
  FrameworkEntry::Shutdown();
  EXPECT_EQ(*journal, (Lines{"A.Shutdown", "B.OnLeave", "B.Shutdown"}));
  EXPECT_TRUE(debugger->WindowPaths().empty());
}

// Pending looks at the request without removing it, while taking it empties the slot, so a host
// that takes it acts on it once.
TEST_F(DebuggerTest, AShutdownRequestWaitsForTheHostAndIsTakenOnce) {
  EXPECT_FALSE(FrameworkEntry::PendingShutdown().has_value());
  FrameworkEntry::RequestShutdown(ShutdownType::Quit);
  FrameworkEntry::RequestShutdown(ShutdownType::Restart);  // the later request of a frame wins
  EXPECT_EQ(FrameworkEntry::PendingShutdown(), ShutdownType::Restart);
  EXPECT_EQ(FrameworkEntry::TakeShutdownRequest(), ShutdownType::Restart);
  EXPECT_FALSE(FrameworkEntry::TakeShutdownRequest().has_value());

  // A number outside the known types is refused and logged, and the slot stays empty after the
  // earlier take.
  FrameworkEntry::RequestShutdown(static_cast<ShutdownType>(7));
  EXPECT_FALSE(FrameworkEntry::PendingShutdown().has_value());
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Shutdown type 7 is invalid; nothing is requested."));

  // A request belongs to the framework that made it.
  FrameworkEntry::RequestShutdown(ShutdownType::None);
  // Shutting down drops a request still waiting, so it cannot reach a framework started later.
  FrameworkEntry::Shutdown();
  EXPECT_FALSE(FrameworkEntry::PendingShutdown().has_value());
}

}  // namespace
