/*
 * Drives UIComponent through opening, closing, pooling, pausing and shutting down forms, and
 * compares the exact order of what happens. Forms are small JSON templates written to the package
 * directory, each carrying a TraceLogic that notes its hooks in one journal, while event handlers
 * note the open, failure and close events in a second one. An open only completes in a later
 * update, so the tests step the engine before looking at its result. TraceLogic reaches the
 * journal through static members, which the fixture sets up and resets around each test.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "FrameworkFixture.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Transform.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormEventArgs.h"
#include "platform/framework/UIFormLogic.h"
#include "support/LogCapture.h"

namespace {

using framework::EventHandler;
using framework::GameEventArgs;
using framework::UIComponent;
using framework::UIForm;
using framework::UIGroup;
using fwtest::Journal;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Writes every hook it sees as "<label>.<hook>" (OnUpdate only when asked); the form labelled closeInUpdate
// closes itself there; throwIn names a hook that throws.
class TraceLogic : public framework::UIFormLogic {
  ENGINE_COMPONENT(TraceLogic, framework::UIFormLogic)

  static inline Journal* trace = nullptr;
  // The static switches act on all forms at once and outlive a test, so TearDown has to reset
  // them; label and throwIn belong to one instance and come from its template.
  static inline bool traceUpdates = false;
  static inline std::string closeInUpdate;
  std::string label;
  std::string throwIn;

  // The hook is noted before it throws, so a failing hook still shows in the trace. The comparison
  // takes the full text, arguments included: throwIn must say "OnDepthChanged(0,1)" and not just
  // "OnDepthChanged".
  void Note(const std::string& hook) {
    if (trace != nullptr) trace->push_back(label + "." + hook);
    if (hook == throwIn) throw std::runtime_error("boom");
  }
  void OnInit(const framework::UserData& d) override {
    UIFormLogic::OnInit(d);
    Note("OnInit");
  }
  void OnRecycle() override {
    UIFormLogic::OnRecycle();
    Note("OnRecycle");
  }
  void OnOpen(const framework::UserData& d) override {
    UIFormLogic::OnOpen(d);
    Note("OnOpen");
  }
  void OnClose(bool isShutdown, const framework::UserData& d) override {
    UIFormLogic::OnClose(isShutdown, d);
    Note(isShutdown ? "OnClose(shutdown)" : "OnClose");
  }
  void OnPause() override {
    UIFormLogic::OnPause();
    Note("OnPause");
  }
  void OnResume() override {
    UIFormLogic::OnResume();
    Note("OnResume");
  }
  void OnCover() override {
    UIFormLogic::OnCover();
    Note("OnCover");
  }
  void OnReveal() override {
    UIFormLogic::OnReveal();
    Note("OnReveal");
  }
  void OnRefocus(const framework::UserData& d) override {
    UIFormLogic::OnRefocus(d);
    Note("OnRefocus");
  }
  void OnUpdate(float e, float r) override {
    UIFormLogic::OnUpdate(e, r);
    // Noted before the close below, so "OnUpdate" stands ahead of the "OnClose" it causes. Updates
    // are left out by default because each Step would otherwise add lines to the other traces.
    if (traceUpdates) Note("OnUpdate");
    if (closeInUpdate == label)
      framework::FrameworkEntry::GetComponent<UIComponent>()->CloseUIForm(GetUIForm());
  }
  void OnDepthChanged(int g, int d) override {
    UIFormLogic::OnDepthChanged(g, d);
    Note("OnDepthChanged(" + std::to_string(g) + "," + std::to_string(d) + ")");
  }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The extra text lands inside "fields" directly after the label, so it must start with a comma, as
// in `, "throwIn": "OnOpen"`. Nothing is escaped: a quote in the label would break the JSON.
std::string FormTemplate(const std::string& label, const std::string& extra = "") {
  return R"({"root": {"name": ")" + label + R"(", "rect": {}, "components": [{"type": "fwtest.TraceLogic",
      "fields": {"label": ")" + label + "\"" + extra + "}}]}}";
}

class UIComponentTest : public fwtest::FrameworkTest {
 protected:
  Journal trace;
  Journal events;
  UIComponent* ui = nullptr;
  framework::ResourceComponent* resources = nullptr;

  // The type name registered here must match the one in FormTemplate, or the templates could not
  // name TraceLogic. The event handlers are subscribed before the first form is opened, so no
  // event is missed.
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::ComponentTypes::Register<TraceLogic>("fwtest.TraceLogic")
        .Field("label", &TraceLogic::label)
        .Field("throwIn", &TraceLogic::throwIn);
    TraceLogic::trace = &trace;
    Base();
    resources = Add<framework::ResourceComponent>();
    auto* ev = Add<framework::EventComponent>();
    ui = Add<UIComponent>();
    for (const char* label : {"A", "B", "C"}) Form(label);
    ev->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId,
                  EventHandler([this](const void*, GameEventArgs& e) {
                    auto& a = static_cast<framework::OpenUIFormSuccessEventArgs&>(e);
                    // The user data is the label that Open passes along, so "open 2 B" also shows
                    // that the data reached the event.
                    events.push_back("open " + std::to_string(a.GetUIForm()->SerialId()) + " " +
                                     std::string(a.GetUserData().text()));
                  }));
    ev->Subscribe(framework::OpenUIFormFailureEventArgs::EventId,
                  EventHandler([this](const void*, GameEventArgs& e) {
                    auto& a = static_cast<framework::OpenUIFormFailureEventArgs&>(e);
                    events.push_back("fail " + std::to_string(a.SerialId()) + " " + a.ErrorMessage());
                  }));
    ev->Subscribe(framework::CloseUIFormCompleteEventArgs::EventId,
                  EventHandler([this](const void*, GameEventArgs& e) {
                    auto& a = static_cast<framework::CloseUIFormCompleteEventArgs&>(e);
                    events.push_back("close " + std::to_string(a.SerialId()) + " " + a.UIGroupName());
                  }));
    Step();  // Start adds the template's groups; none here
    ASSERT_TRUE(ui->AddUIGroup("Main"));
  }
  void TearDown() override {
    // The base goes first, while the static pointer still leads to this fixture's journal, so
    // hooks run during its teardown have somewhere to write. Afterwards the pointer must be
    // cleared, because the journal dies with the fixture.
    FrameworkTest::TearDown();
    TraceLogic::trace = nullptr;
    TraceLogic::traceUpdates = false;
    TraceLogic::closeInUpdate.clear();
  }

  static std::string Path(const std::string& label) { return "Assets/UI/" + label + ".prefab"; }
  void Form(const std::string& label, const std::string& extra = "") {
    Write("package/" + Path(label), FormTemplate(label, extra));
  }
  // One Step is enough to finish the load, so the form is open when this returns. The id comes
  // back whether or not the open worked; tests that need the loading state call OpenUIForm
  // directly and leave out the Step.
  int Open(const std::string& label, bool pause = false, const std::string& group = "Main") {
    const int id = ui->OpenUIForm(Path(label), group, 0, pause, label);
    Step();
    return id;
  }
  // Hands over the hooks since the last call and leaves the journal empty, so each expectation
  // covers just the actions in between.
  Journal Take() { return std::exchange(trace, {}); }

  // "<label>:<shown|hidden>:<depth>" for the group's children in sibling order.
  std::string Layout(const std::string& group = "Main") const {
    std::string out;
    engine::Transform* t = ui->GetUIGroup(group)->GetGameObject()->transform();
    for (engine::Transform* child : t->children()) {
      // Each child of the group must carry both components, since neither pointer is checked. A
      // closed form no longer appears here, because it leaves the group's children when it goes to
      // the pool.
      auto* logic = child->gameObject()->GetComponent<TraceLogic>();
      auto* form = child->gameObject()->GetComponent<UIForm>();
      if (!out.empty()) out += " ";
      out += logic->label + ":" + (logic->Visible() ? "shown" : "hidden") + ":" +
             std::to_string(form->DepthInUIGroup());
    }
    return out;
  }
  int TemplateCount(const std::string& label) {
    auto tpl = resources->LoadAssetSync<engine::ObjectTemplate>(Path(label));
    // The synchronous load above adds a hold of its own; it is taken off the count here and given
    // back below. What remains is one hold per living copy, open or idle: two copies of A give 2.
    const int n = resources->LoadedCount(tpl.get()) - 1;
    resources->UnloadAsset(tpl);
    return n;
  }
};

TEST_F(UIComponentTest, HookTraceThroughOpensClosesRefocusPauseAndDepth) {
  int a = 0, b = 0, c = 0;
  UIGroup* main = ui->GetUIGroup("Main");
  engine::GameObject* firstB = nullptr;
  struct Row {
    const char* step;
    std::function<void()> act;
    std::vector<std::string> hooks;
    std::string layout;
  };
  // The rows build on each other, so their order matters, and the lambdas capture the ids by
  // reference because earlier rows fill them in. A form opened with the pause flag hides what lies
  // below it: B at depth 2 covers and pauses A. C opened without the flag at depth 3 only covers
  // B, which stays shown. Refocusing A lifts it above B, so A resumes while B is merely covered.
  // When the group is paused, B gets no second OnCover, since it was covered already.
  const std::vector<Row> rows = {
      {"open A", [&] { a = Open("A"); }, {"A.OnInit", "A.OnOpen", "A.OnDepthChanged(0,1)"}, "A:shown:1"},
      {"open B pausing", [&] { b = Open("B", true); firstB = ui->GetUIForm(b)->gameObject(); },
       {"B.OnInit", "B.OnOpen", "B.OnDepthChanged(0,2)", "A.OnCover", "A.OnPause"}, "A:hidden:1 B:shown:2"},
      {"open C", [&] { c = Open("C"); }, {"C.OnInit", "C.OnOpen", "C.OnDepthChanged(0,3)", "B.OnCover"},
       "A:hidden:1 B:shown:2 C:shown:3"},
      {"close C", [&] { ui->CloseUIForm(c); }, {"C.OnClose", "B.OnReveal", "C.OnRecycle"}, "A:hidden:1 B:shown:2"},
      {"close B", [&] { ui->CloseUIForm(b); }, {"B.OnClose", "A.OnResume", "A.OnReveal", "B.OnRecycle"},
       "A:shown:1"},
      {"reopen B pausing, from the pool", [&] { b = Open("B", true); },
       {"B.OnOpen", "B.OnDepthChanged(0,2)", "A.OnCover", "A.OnPause"}, "A:hidden:1 B:shown:2"},
      {"refocus A", [&] { ui->RefocusUIForm(ui->GetUIForm(a)); },
       {"A.OnRefocus", "A.OnDepthChanged(0,2)", "A.OnResume", "A.OnReveal", "B.OnDepthChanged(0,1)", "B.OnCover"},
       "B:shown:1 A:shown:2"},
      {"pause the group", [&] { main->SetPause(true); }, {"A.OnCover", "A.OnPause", "B.OnPause"},
       "B:hidden:1 A:hidden:2"},
      {"change its depth", [&] { main->SetDepth(5); }, {"A.OnDepthChanged(5,2)", "B.OnDepthChanged(5,1)"},
       "B:hidden:1 A:hidden:2"},
      {"unpause", [&] { main->SetPause(false); }, {"A.OnResume", "A.OnReveal", "B.OnResume"},
       "B:shown:1 A:shown:2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    row.act();
    // In the closing rows OnRecycle comes last: the remaining forms are revealed or resumed before
    // the closed one is handed back.
    EXPECT_THAT(Take(), ElementsAreArray(row.hooks));
    EXPECT_EQ(Layout(), row.layout);
  }
  // The reopened B is the same object as the first one, which is why its row has no OnInit, yet it
  // runs under a new serial id, 4 instead of 2.
  EXPECT_EQ(ui->GetUIForm(b)->gameObject(), firstB);
  EXPECT_EQ(main->Helper()->Depth(), 5);
  EXPECT_EQ(main->CurrentUIForm(), ui->GetUIForm(a));
  EXPECT_THAT(events, ElementsAre("open 1 A", "open 2 B", "open 3 C", "close 3 Main", "close 2 Main", "open 4 B"));
}

TEST_F(UIComponentTest, OpensFailInTheNextUpdateWithTheirSerialIds) {
  Write("package/Assets/UI/Broken.prefab", "{\"root\": ");
  Write("package/Assets/UI/NoLogic.prefab", R"({"root": {"name": "NoLogic", "rect": {}}})");
  Write("package/Assets/UI/NoRect.prefab",
        R"({"root": {"name": "NoRect", "components": [{"type": "fwtest.TraceLogic"}]}})");
  struct Row {
    const char* name;
    std::string asset;
    std::string group;
    std::string message;
  };
  // An empty message marks a load error whose details are not pinned down; for those rows only the
  // opening words with the asset name are compared.
  const std::vector<Row> rows = {
      {"unknown group", Path("A"), "Nope", "UI group 'Nope' does not exist."},
      {"empty name", "", "Main", "UI form asset name is invalid."},
      {"missing file", "Assets/UI/Missing.prefab", "Main", ""},
      {"broken template", "Assets/UI/Broken.prefab", "Main", ""},
      {"no logic", "Assets/UI/NoLogic.prefab", "Main", "UI form 'Assets/UI/NoLogic.prefab' is not a UI form template."},
      {"no rect root", "Assets/UI/NoRect.prefab", "Main", "UI form 'Assets/UI/NoRect.prefab' is not a UI form template."},
  };
  int expectedId = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    const int id = ui->OpenUIForm(row.asset, row.group);
    // Ids start at 1 and a refused open uses one up as well, so the six rows take 1 to 6 and the
    // good open after the loop gets 7.
    EXPECT_EQ(id, ++expectedId);
    EXPECT_TRUE(events.empty());  // never inside the call
    Step();
    // Stops the test on a mismatch, because events[0] is read next.
    ASSERT_EQ(events.size(), 1u);
    const std::string prefix = "fail " + std::to_string(id) + " ";
    EXPECT_EQ(events[0].substr(0, prefix.size()), prefix);
    if (!row.message.empty()) EXPECT_EQ(events[0], prefix + row.message);
    else EXPECT_THAT(events[0], ::testing::HasSubstr("Load UI form failure, asset name '" + row.asset + "'"));
    EXPECT_FALSE(ui->IsLoadingUIForm(id));
  }
  // Ids keep growing after failures; the refused templates are not held.
  EXPECT_EQ(Open("A"), expectedId + 1);
  EXPECT_EQ(TemplateCount("NoLogic"), 0);
  // The refused NoRect template carries a TraceLogic too; with A.OnInit as the first entry, it ran
  // no hook before being turned down.
  EXPECT_TRUE(trace.size() >= 2 && trace[0] == "A.OnInit");
}

TEST_F(UIComponentTest, GroupsRefuseEmptyAndTakenNamesAndSortTheirObjectsByDepth) {
  EXPECT_FALSE(ui->AddUIGroup(""));
  // The name alone decides: a different depth does not make a second "Main" acceptable.
  EXPECT_FALSE(ui->AddUIGroup("Main", 3));
  EXPECT_TRUE(ui->AddUIGroup("Top", 10));
  EXPECT_TRUE(ui->AddUIGroup("Low", -1));
  auto names = [&] {
    std::vector<std::string> out;
    for (engine::Transform* t : ui->InstanceRoot()->children()) out.push_back(t->gameObject()->name);
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("UI Group - Low", "UI Group - Main", "UI Group - Top"));
  // Changing a depth sorts the siblings again: Low moves from -1 to 20 and so from first place to
  // last, behind Top at 10.
  ui->GetUIGroup("Low")->SetDepth(20);
  EXPECT_THAT(names(), ElementsAre("UI Group - Main", "UI Group - Top", "UI Group - Low"));
  EXPECT_EQ(ui->GetUIGroup("Low")->Helper()->Depth(), 20);
  EXPECT_TRUE(ui->GetUIGroup("Low")->Helper()->IsA<framework::DefaultUIGroupHelper>());
}

TEST_F(UIComponentTest, PoolHoldsCapacityCopiesAndDropsThoseIdlePastTheExpireTime) {
  ui->SetInstanceCapacity(1);
  const int first = Open("A");
  const int second = Open("A");  // a second copy: the first is still open
  EXPECT_EQ(TemplateCount("A"), 2);
  Take();
  // Closing the lower copy moves the other one from depth 2 to 1, which is the single
  // OnDepthChanged in the trace below.
  ui->CloseUIForm(first);
  ui->CloseUIForm(second);
  // Two idle copies, room for one: the first one closed goes.
  EXPECT_THAT(Take(), ElementsAre("A.OnClose", "A.OnDepthChanged(0,1)", "A.OnRecycle", "A.OnClose", "A.OnRecycle",
                                  "A.OnDestroy"));
  EXPECT_EQ(ui->IdleInstanceCount(), 1);
  EXPECT_EQ(TemplateCount("A"), 1);
  for (int i = 0; i < 7; ++i) stepper.Step(8.0);  // 56 s idle: kept
  EXPECT_EQ(ui->IdleInstanceCount(), 1);
  // Makes 64 s idle. The copy was still there at 56 s, so the default expire time lies between the
  // two; dropping the copy also gives back its hold on the template.
  stepper.Step(8.0);
  EXPECT_THAT(Take(), ElementsAre("A.OnDestroy"));
  EXPECT_EQ(ui->IdleInstanceCount(), 0);
  EXPECT_EQ(TemplateCount("A"), 0);
}

TEST_F(UIComponentTest, AFormClosedWhileLoadingGoesToThePoolWithoutAnEvent) {
  const int id = ui->OpenUIForm(Path("A"), "Main");
  EXPECT_TRUE(ui->IsLoadingUIForm(id));
  // Closing by id works before any form exists. The load still runs to its end in the next Step,
  // but its copy goes straight to the pool without OnInit, so no hook is traced.
  ui->CloseUIForm(id);
  EXPECT_FALSE(ui->IsLoadingUIForm(id));
  Step();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ui->IdleInstanceCount(), 1);
  // Its first open initialises it, from the pool: no second load.
  Open("A");
  EXPECT_THAT(Take(), ElementsAre("A.OnInit", "A.OnOpen", "A.OnDepthChanged(0,1)"));
  // A second load would have left another copy and a count of 2.
  EXPECT_EQ(TemplateCount("A"), 1);
  testsupport::LogCapture log;
  ui->CloseUIForm(99);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "UI form '99' is not open."));
}

TEST_F(UIComponentTest, UpdatesWalkTopDownAndSurviveAFormClosingItself) {
  Open("A");
  Open("C");
  Take();
  TraceLogic::traceUpdates = true;
  TraceLogic::closeInUpdate = "C";
  Step();
  // C closes inside its own update: A is revealed and C recycled before the walk goes on, and A
  // still gets its update in the same frame. The order also shows that the top form is updated
  // first.
  EXPECT_THAT(Take(), ElementsAre("C.OnUpdate", "C.OnClose", "A.OnReveal", "C.OnRecycle", "A.OnUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("A.OnUpdate"));
}

TEST_F(UIComponentTest, AThrowingHookIsLoggedAndTheOpenGoesOn) {
  testsupport::LogCapture log;
  // Replaces the plain B template from SetUp, which must happen before B is first loaded.
  Form("B", R"(, "throwIn": "OnOpen")");
  const int id = Open("B");
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "UI form 'Assets/UI/B.prefab' OnOpen failed: boom"));
  EXPECT_TRUE(ui->HasUIForm(id));
  // The success event is sent although OnOpen threw, so listeners cannot take it as proof that the
  // hook ran through.
  EXPECT_THAT(events, ElementsAre("open 1 B"));
}

TEST_F(UIComponentTest, ShutdownClosesEveryFormWithoutEventsAndDestroysThem) {
  Open("A");
  Open("B");
  const int closed = Open("C");
  ui->CloseUIForm(closed);
  ui->OpenUIForm(Path("A"), "Main");  // still loading: dropped
  events.clear();
  Take();
  framework::FrameworkEntry::Shutdown();
  // Open forms close from the top down with the shutdown flag and without OnRecycle. Then the
  // objects are destroyed, the pooled C ahead of B and A. There is one A.OnDestroy only, so the A
  // still loading never became a form.
  EXPECT_THAT(Take(), ElementsAre("B.OnClose(shutdown)", "A.OnClose(shutdown)", "C.OnDestroy", "B.OnDestroy",
                                  "A.OnDestroy"));
  EXPECT_TRUE(events.empty());
  // A load left running would complete in this update and report itself.
  Step();
  EXPECT_TRUE(events.empty());
}

TEST_F(UIComponentTest, TemplateFieldsNameGroupsCapacityAndHelper) {
  Write("package/Assets/UI/Host.prefab", R"({"root": {"name": "UI", "components": [{"type": "framework.UIComponent",
      "fields": {"m_UIGroups": [{"name": "Low", "depth": 1}, {"name": "High", "depth": 2}],
                 "m_InstanceCapacity": 3, "m_InstanceExpireTime": 5.5,
                 "m_UIGroupHelperTypeName": "framework.UIFormLogic"}}]}})");
  auto tpl = resources->LoadAssetSync<engine::ObjectTemplate>("Assets/UI/Host.prefab");
  ASSERT_NE(tpl, nullptr);
  testsupport::LogCapture log;
  engine::GameObject* go = engine::Instantiate(*tpl);
  auto* made = go->GetComponent<UIComponent>();
  // The groups named in the template are added in Start, so they exist only after a step.
  Step();
  ASSERT_EQ(made->UIGroupCount(), 2);
  EXPECT_EQ(made->GetUIGroup("High")->Depth(), 2);
  EXPECT_EQ(made->InstanceCapacity(), 3);
  EXPECT_FLOAT_EQ(made->InstanceExpireTime(), 5.5f);
  // A helper type that is no helper falls back to the default one, logged.
  EXPECT_TRUE(made->GetUIGroup("Low")->Helper()->IsA<framework::DefaultUIGroupHelper>());
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error,
                           "UI group helper type 'framework.UIFormLogic' is not a UI group helper; the default one is "
                           "used."));
}

}  // namespace
