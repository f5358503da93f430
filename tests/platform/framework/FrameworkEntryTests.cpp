/*
 * Checks the framework as a whole: which component is registered for a type, the order of work
 * within an update, what shutdown does with unfinished work, and how a scene template sets up
 * components. Callbacks and a recording procedure write to one journal, whose contents and order
 * are then compared. The tests share a pattern of registering the procedure type, adding
 * components or instantiating a template, and stepping once to enter the entrance procedure before
 * its updates are observed.
 */
#include <gmock/gmock.h>

#include "FrameworkFixture.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/EventIds.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/framework/WebRequestComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SettingComponent.h"
#include "platform/framework/Timer.h"
#include "support/LogCapture.h"

namespace {

using framework::FrameworkEntry;
using fwtest::Journal;
using ::testing::ElementsAre;

// The framework creates RecordingProcedure from its registered name, so the journal reaches it
// through this pointer instead of a constructor argument. It must be set whenever a procedure hook
// can run.
Journal* g_Journal = nullptr;

class NoteArgs : public framework::GameEventArgs {
 public:
  static constexpr int EventId = framework::EventIds::FromName("NoteArgs");
  int Id() const override { return EventId; }
  void Clear() override {}
};

class RecordingProcedure : public framework::ProcedureState {
 public:
  void OnUpdate(framework::ProcedureOwner&, float, float) override { g_Journal->push_back("procedure"); }
  void OnLeave(framework::ProcedureOwner&, bool isShutdown) override {
    g_Journal->push_back(isShutdown ? "leave(shutdown)" : "leave");
  }
};

class FrameworkEntryTest : public fwtest::FrameworkTest {
 protected:
  Journal journal;
  void SetUp() override {
    FrameworkTest::SetUp();
    g_Journal = &journal;
  }
  void TearDown() override {
    // The base TearDown shuts the framework down, which can still call OnLeave on the current
    // procedure. The pointer is therefore cleared only afterwards; the other order would
    // dereference null.
    FrameworkTest::TearDown();
    g_Journal = nullptr;
  }
};

TEST_F(FrameworkEntryTest, OneComponentPerTypeIsRegistered) {
  testsupport::LogCapture log;
  auto* first = Add<framework::EventComponent>();
  auto* second = engine::GameObject::Create("Other")->AddComponent<framework::EventComponent>();
  EXPECT_EQ(FrameworkEntry::GetComponent<framework::EventComponent>(), first);
  // AddComponent still returns the second component, but the registry keeps the first and logs one
  // error.
  EXPECT_FALSE(second->isRegistered());
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_EQ(FrameworkEntry::GetComponent<framework::SettingComponent>(), nullptr);
  engine::DestroyImmediate(first->gameObject());
  // Destroying the registered component empties the slot; the refused one on the other object does
  // not move up into it.
  EXPECT_EQ(FrameworkEntry::GetComponent<framework::EventComponent>(), nullptr);
}

TEST_F(FrameworkEntryTest, AnUpdateRunsAssetsTimersProcedureThenEvents) {
  framework::ProcedureTypes::Register<RecordingProcedure>("RecordingProcedure");
  Base();
  // Registered in reverse of their update order, which must not matter.
  auto* events = Add<framework::EventComponent>();
  auto* procedures = Add<framework::ProcedureComponent>();
  auto* resources = Add<framework::ResourceComponent>();
  procedures->SetAvailableProcedureTypeNames({"RecordingProcedure"});
  procedures->SetEntranceProcedureTypeName("RecordingProcedure");
  Write("package/a.txt", "a");
  // The journal stays empty here, since RecordingProcedure notes no enter and its updates begin a
  // frame later. The next Step therefore shows exactly one update.
  Step();  // the entrance is entered

  events->Subscribe(NoteArgs::EventId, framework::EventHandler([this](const void*, framework::GameEventArgs&) {
                      journal.push_back("event");
                    }));
  // The work is requested as event, timer, asset, and the expected journal has these three
  // reversed with the procedure before the event. The order must therefore come from the framework
  // and not from the requests.
  events->Fire(nullptr, framework::ReferencePool::Acquire<NoteArgs>());
  // A delay of 0 still waits for the next update; a timer run inside Once would be first in the
  // journal.
  framework::Timer::Once(0, [this] { journal.push_back("timer"); });
  framework::LoadAssetCallbacks callbacks;
  callbacks.success = [this](auto&&...) { journal.push_back("asset"); };
  resources->LoadAsset("a.txt", callbacks);
  Step();
  EXPECT_THAT(journal, ElementsAre("asset", "timer", "procedure", "event"));
}

TEST_F(FrameworkEntryTest, ShutdownLeavesTheProcedureSavesAndDropsPendingWork) {
  framework::ProcedureTypes::Register<RecordingProcedure>("RecordingProcedure");
  Base();
  auto* procedures = Add<framework::ProcedureComponent>();
  auto* settings = Add<framework::SettingComponent>();
  auto* resources = Add<framework::ResourceComponent>();
  auto* events = Add<framework::EventComponent>();
  procedures->SetAvailableProcedureTypeNames({"RecordingProcedure"});
  procedures->SetEntranceProcedureTypeName("RecordingProcedure");
  Write("package/a.txt", "a");
  Step();

  settings->SetBool("AssetsDownloaded", true);
  framework::LoadAssetCallbacks callbacks;
  callbacks.success = [this](auto&&...) { journal.push_back("asset"); };
  // Recording failure as well shows that shutdown drops the pending load without reporting it as
  // failed.
  callbacks.failure = [this](auto&&...) { journal.push_back("asset failed"); };
  resources->LoadAsset("a.txt", callbacks);
  events->Subscribe(NoteArgs::EventId,
                    framework::EventHandler([this](const void*, framework::GameEventArgs&) { journal.push_back("event"); }));
  events->Fire(nullptr, framework::ReferencePool::Acquire<NoteArgs>());
  framework::Timer::Once(0, [this] { journal.push_back("timer"); });

  // At this point a load, an event and a timer are all pending, and the procedure has been entered
  // but not updated. Only its leave may be recorded.
  FrameworkEntry::Shutdown();
  EXPECT_THAT(journal, ElementsAre("leave(shutdown)"));
  // The test makes no save call of its own, so the key can be in the file only because Shutdown
  // wrote the settings.
  EXPECT_NE(stepper.dir().Read("data/framework_settings.json").find("AssetsDownloaded"), std::string::npos);
  EXPECT_EQ(framework::Timer::PendingCount(), 0u);
  // Two further frames would expose work that outlived the shutdown.
  Step(2);
  EXPECT_THAT(journal, ElementsAre("leave(shutdown)"));
}

TEST_F(FrameworkEntryTest, ASceneTemplateCarriesTheFrameworkSettings) {
  framework::ProcedureTypes::Register<RecordingProcedure>("RecordingProcedure");
  engine::AssetResult r = engine::ObjectTemplate::FromJson(R"({"root": {"name": "Framework", "children": [
      {"name": "Builtin", "components": [
        {"type": "framework.BaseComponent", "fields": {"m_EditorResourceMode": false}},
        {"type": "framework.EventComponent"},
        {"type": "framework.ProcedureComponent", "fields": {
          "m_AvailableProcedureTypeNames": ["RecordingProcedure"], "m_EntranceProcedureTypeName": "RecordingProcedure"}},
        {"type": "framework.WebRequestComponent", "fields": {"m_Timeout": 12.5}},
        {"type": "framework.UIComponent"}]}]}})",
                                                           "Launch.scene.json");
  // Asserted rather than expected because the asset is dereferenced below.
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(FrameworkEntry::GetComponent<framework::BaseComponent>(), nullptr) << "templates register nothing";
  // Registration happens for the instantiated components, which is why the lookup returns null
  // before this line and finds them after it.
  engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  auto* web = FrameworkEntry::GetComponent<framework::WebRequestComponent>();
  ASSERT_NE(web, nullptr);
  // 12.5 has an exact float representation, so plain equality is enough.
  EXPECT_EQ(web->Timeout(), 12.5f);
  EXPECT_FALSE(FrameworkEntry::GetComponent<framework::BaseComponent>()->EditorResourceMode());
  // The first step enters the entrance and the second updates it, which gives a single "procedure"
  // line.
  Step(2);
  EXPECT_THAT(journal, ElementsAre("procedure"));
}

}  // namespace
