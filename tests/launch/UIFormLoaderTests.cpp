/*
 * Opens forms and scenes from template files written to a temporary package and checks what their
 * callers get back. The fixture builds one framework object with the UI, scene and event
 * components plus both loaders; a test then writes a template, adds a group, requests a form and
 * steps frames until the load completes. Requests made through the loader answer by callback,
 * while those made on the UI component are looked up by asset path. Later tests cover forms with
 * several canvases, whose sorting follows the form's place in its group, and forms that close
 * themselves by a timer, a button or a script. Closed forms go to a pool, so a reopened one may
 * keep its earlier state.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LaunchFixture.h"
#include "launch/Bindings.h"
#include "launch/DownloadCompleteForm.h"
#include "launch/SceneLoader.h"
#include "launch/TsLoader.h"
#include "launch/TsUIForm.h"
#include "launch/UGuiGroupHelper.h"
#include "launch/UIFormLoader.h"
#include "launch/VersionSelectForm.h"
#include "launch/WorldUIComponentCsAimUi.h"
#include "platform/engine/AndroidBridge.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/SceneAsset.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/Timer.h"
#include "platform/framework/UIComponent.h"
#include "platform/script/ScriptEnv.h"
#include "ui/UIAdapter.h"

namespace {

using HuntGame::TsUIForm;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Reads a form's alpha in LateUpdate, after the framework update and before the end of the frame.
class AlphaProbe : public engine::Behaviour {
  ENGINE_COMPONENT(AlphaProbe, engine::Behaviour)
  engine::Ref<TsUIForm> form;
  std::vector<float> seen;
  void LateUpdate() override {
    // Nothing is recorded until the reference is set, so the first sample is from the frame in
    // which the form opened.
    if (TsUIForm* f = form.Get()) seen.push_back(f->SelfCanvasGroup()->alpha);
  }
};

// Notes which form a click reached.
class ClickProbe : public engine::Behaviour, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(ClickProbe, engine::Behaviour)
  static inline std::vector<std::string>* clicks = nullptr;
  std::string label;
  // The probes are made from templates, so they reach the test's list through a static pointer.
  // While it is null, a click is dropped.
  void OnPointerClick(engine::PointerEventData&) override {
    if (clicks != nullptr) clicks->push_back(label);
  }
};

// The panel's anchors are neither the full rectangle nor a safe area, so a test can see that they
// were replaced.
constexpr const char* kForm = R"({"root": {"name": "Demo", "rect": {},
  "components": [{"type": "HuntGame.TsUIForm"}],
  "children": [{"name": "FrontPanel", "rect": {"anchorMin": [0.2, 0.3], "anchorMax": [0.8, 0.7]}}]}})";

class UIFormLoaderTest : public launchtest::LaunchTest {
 protected:
  framework::UIComponent* ui = nullptr;
  HuntGame::UIFormLoader* loader = nullptr;
  HuntGame::SceneLoader* scenes = nullptr;
  const std::string demo = "Assets/_Project_Assets/UI/UIForms/Demo.prefab";

  void SetUp() override {
    LaunchTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Framework");
    go->AddComponent<framework::BaseComponent>();
    go->AddComponent<framework::ResourceComponent>();
    go->AddComponent<framework::EventComponent>();
    go->AddComponent<framework::SceneComponent>();
    ui = static_cast<framework::UIComponent*>(go->AddComponent("framework.UIComponent"));
    loader = go->AddComponent<HuntGame::UIFormLoader>();
    scenes = go->AddComponent<HuntGame::SceneLoader>();
    // The loaders work through the framework components, so they are initialised after those have
    // been added.
    loader->Init();
    scenes->Init();
    Write(demo, kForm);
    Step();
  }
  void Write(const std::string& path, const std::string& text) { stepper.dir().Write("package/" + path, text); }
};

TEST_F(UIFormLoaderTest, OneRequestPerPathAndSenderAndEachSenderGetsItsOwnForm) {
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  std::vector<std::string> calls;
  TsUIForm* first = nullptr;
  TsUIForm* other = nullptr;
  loader->OpenUIForm(demo, "Main", false, "a", [&](TsUIForm* f) {
    calls.push_back("a1");
    first = f;
  });
  loader->OpenUIForm(demo, "Main", false, "a", [&](TsUIForm*) { calls.push_back("a2"); });
  loader->OpenUIForm(demo, "Main", false, "b", [&](TsUIForm* f) {
    calls.push_back("b");
    other = f;
  });
  // Three requests but only two loads: the repeat of path and sender is folded into the first, so
  // no serial number 3 is given out.
  EXPECT_TRUE(ui->IsLoadingUIForm(1) && ui->IsLoadingUIForm(2) && !ui->IsLoadingUIForm(3));
  Step();
  // The repeated request's callback is dropped, not queued: the first one for that path and sender
  // is the one that runs.
  EXPECT_THAT(calls, ElementsAre("a1", "b"));
  ASSERT_TRUE(first != nullptr && other != nullptr);
  EXPECT_NE(first, other);
  EXPECT_EQ(ui->GetUIGroup("Main")->UIFormCount(), 2);
  // Answered: the same sender may ask again.
  EXPECT_FALSE(loader->IsWaiting(demo, "a"));
}

TEST_F(UIFormLoaderTest, SuccessWithoutATextSenderRunsNoCallback) {
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  int calls = 0;
  loader->OpenUIForm(demo, "Main", false, "kept", [&](TsUIForm*) { ++calls; });
  // These two opens go past the loader, one with an empty text and one with a pointer as user
  // data. Their success events reach it as well and must match no waiting request.
  ui->OpenUIForm(demo, "Main", 0, false, "");
  int token = 0;
  ui->OpenUIForm(demo, "Main", 0, false, framework::UserData::Of(&token));
  Step();
  EXPECT_EQ(calls, 1);
  // All three forms are open although only one had a callback to run.
  EXPECT_EQ(ui->GetUIGroup("Main")->UIFormCount(), 3);
}

TEST_F(UIFormLoaderTest, AFailedOpenIsLoggedAndTheSenderMayTryAgain) {
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  const std::string later = "Assets/_Project_Assets/UI/UIForms/Later.prefab";
  int calls = 0;
  loader->OpenUIForm(later, "Main", false, "s", [&](TsUIForm*) { ++calls; });
  Step();
  EXPECT_EQ(calls, 0);
  // A failure must clear the waiting entry. If it stayed, the retry below would be folded into a
  // request that is already over.
  EXPECT_FALSE(loader->IsWaiting(later, "s"));
  bool logged = false;
  for (const engine::LogEntry& e : log.Entries(engine::ELogLevel::Error))
    logged = logged || e.text.rfind("OpenUIForm Error-> assetPath: " + later + " message: Load UI form failure", 0) == 0;
  EXPECT_TRUE(logged);
  Write(later, kForm);
  // A null form would add 100, so a total of 1 means a single call with a real form.
  loader->OpenUIForm(later, "Main", false, "s", [&](TsUIForm* f) { calls += f != nullptr ? 1 : 100; });
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(UIFormLoaderTest, ALogicThatIsNoTsUIFormGivesNullAndAnEmptySenderGetsNoCallback) {
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  const std::string plain = "Assets/_Project_Assets/UI/UIForms/Plain.prefab";
  Write(plain, R"({"root": {"name": "Plain", "rect": {}, "components": [{"type": "framework.UIFormLogic"}]}})");
  std::vector<std::string> calls;
  loader->OpenUIForm(plain, "Main", false, "s", [&](TsUIForm* f) { calls.push_back(f == nullptr ? "null" : "form"); });
  loader->OpenUIForm(demo, "Main", false, "", [&](TsUIForm*) { calls.push_back("empty sender"); });
  // Checked before the step, so the warning belongs to the request itself and not to the finished
  // load.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "OpenUIForm without a sender gets no callback: " + demo));
  Step();
  // The plain form did open and its callback ran, but with null, because its logic cannot be
  // handed over as a TsUIForm.
  EXPECT_THAT(calls, ElementsAre("null"));
  EXPECT_TRUE(ui->HasUIForm(demo));  // opened all the same
}

TEST_F(UIFormLoaderTest, ANewFormFillsItsGroupTakesTheAdapterAnchorsAndShowsAfterItsFrame) {
  // An 80-pixel notch: the adapter's safe area is shorter than the screen once its routine has run.
  engine::Screen::SetResolution(1080, 1920);
  constexpr const char* kNotch = HuntGame::UIAdapter::kNotchClass;
  engine::AndroidBridge::Reset();
  engine::AndroidBridge::SetAnswer(kNotch, "isInitDone", true);
  engine::AndroidBridge::SetAnswer(kNotch, "hasNotch", true);
  engine::AndroidBridge::SetAnswer(kNotch, "getNotchHeight", std::int32_t{80});
  auto* adapter = engine::GameObject::Create("Adapter")->AddComponent<HuntGame::UIAdapter>();
  // The adapter needs some frames to ask for the notch, and its anchor is of use only once
  // InitDone is set.
  Step(3);
  ASSERT_TRUE(adapter->InitDone);
  const engine::Vector4 anchor = adapter->GetAnchor();
  // The lower corner comes first, then the upper one. The notch is taken off the top: (1920 - 80)
  // / 1920 is about 0.958.
  EXPECT_EQ(anchor, engine::Vector4(0, 0, 1, 1840.0f / 1920));
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  auto* probe = engine::GameObject::Create("Probe")->AddComponent<AlphaProbe>();
  TsUIForm* form = nullptr;
  // The callback hands the form to the probe during the framework update, before LateUpdate of the
  // same frame, so the probe catches the alpha of the frame in which the form opens.
  loader->OpenUIForm(demo, "Main", false, "s", [&](TsUIForm* f) {
    form = f;
    probe->form = engine::Ref<TsUIForm>(f);
  });
  Step();
  ASSERT_NE(form, nullptr);
  // A single sample of 0: the form is still hidden while it is being laid out, and becomes visible
  // only at the end of that frame.
  EXPECT_THAT(probe->seen, ElementsAre(0.0f));  // its open frame
  EXPECT_FLOAT_EQ(form->SelfCanvasGroup()->alpha, 1.0f);  // set by the frame's end
  auto* rt = static_cast<engine::RectTransform*>(form->transform());
  // The template gives the root no anchors; opening stretches it over the whole group.
  EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
  // The template's own anchors give way to the adapter's safe area.
  auto* panel = static_cast<engine::RectTransform*>(form->transform()->GetChild(0));
  EXPECT_EQ(panel->anchorMin(), engine::Vector2(anchor.x, anchor.y));
  EXPECT_EQ(panel->anchorMax(), engine::Vector2(anchor.z, anchor.w));
  loader->CloseUIForm(form);
  // The form is hidden at once; the loader's completion line is looked for only after the next
  // step.
  EXPECT_FLOAT_EQ(form->SelfCanvasGroup()->alpha, 0.0f);
  Step();
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "CloseUIFormComplete"));
  loader->CloseUIForm(nullptr);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "CloseUIForm: the form is null or destroyed."));
  // The bridge's answers are static, so the notch is removed again for the tests that follow.
  engine::AndroidBridge::Reset();
}

TEST_F(UIFormLoaderTest, EachGroupGetsACanvasSortedByItsDepth) {
  // Set before the groups are added, because each group already has its helper when AddUIGroup
  // returns.
  ui->SetUIGroupHelperTypeName("HuntGame.UGuiGroupHelper");
  struct Row {
    const char* group;
    int depth;
  };
  for (const Row& row : {Row{"Low", 1}, Row{"High", 7}, Row{"Below", -2}}) {
    SCOPED_TRACE(row.group);
    ASSERT_TRUE(ui->AddUIGroup(row.group, row.depth));
    auto* helper = dynamic_cast<HuntGame::UGuiGroupHelper*>(ui->GetUIGroup(row.group)->Helper());
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->CachedCanvas(), nullptr);
    EXPECT_TRUE(helper->CachedCanvas()->overrideSorting());
    EXPECT_EQ(helper->CachedCanvas()->sortingOrder(), row.depth);
    EXPECT_NE(helper->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
  }
  // A later change of depth has to reach the canvas too, without the group being added again.
  ui->GetUIGroup("Low")->SetDepth(3);
  auto* low = static_cast<HuntGame::UGuiGroupHelper*>(ui->GetUIGroup("Low")->Helper());
  EXPECT_EQ(low->CachedCanvas()->sortingOrder(), 3);
}

// The n-th ```json block of docs/ui-forms-and-scenes.md.
std::string FormsDocExample(int n) {
  // An unset variable, an unreadable page and too few blocks all give an empty string, which the
  // caller reports in one assertion.
  const char* root = std::getenv("HUNT_SOURCE_DIR");
  if (root == nullptr) return {};
  std::ifstream in(std::string(root) + "/docs/ui-forms-and-scenes.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  std::size_t start = std::string::npos;
  std::size_t from = 0;
  // Runs n + 1 times, each search starting behind the fence found before, so n = 0 gives the first
  // block. The 8 is the length of the opening fence with its line break.
  for (int i = 0; i <= n; ++i) {
    start = doc.find("```json\n", from);
    if (start == std::string::npos) return {};
    from = start + 8;
  }
  return doc.substr(start + 8, doc.find("```", start + 8) - start - 8);
}

// The page's form template opens, its scene file loads, its label template fills its fields.
TEST_F(UIFormLoaderTest, TheDocumentedExamplesLoad) {
  const std::string form = FormsDocExample(0);
  const std::string scene = FormsDocExample(1);
  const std::string card = FormsDocExample(2);
  ASSERT_FALSE(form.empty() || scene.empty() || card.empty())
      << "docs/ui-forms-and-scenes.md lacks its three examples (HUNT_SOURCE_DIR?)";
  const std::string path = "Assets/_Project_Assets/UI/UIForms/DocForm.prefab";
  Write(path, form);
  Write("Assets/_Project_Assets/Scenes/DocScene.tessel", scene);
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  TsUIForm* opened = nullptr;
  bool loaded = false;
  std::string failure;
  loader->OpenUIForm(path, "Main", false, "doc", [&](TsUIForm* f) { opened = f; });
  scenes->LoadScene("DocScene", [&] { loaded = true; }, [&](const std::string& m) { failure = m; });
  // Also stops when the scene reports a failure, so a broken example shows its message instead of
  // just running into the limit.
  ASSERT_TRUE(stepper.StepUntil([&] { return opened != nullptr && (loaded || !failure.empty()); }, 20))
      << "form " << (opened != nullptr ? "opened" : "not opened") << ", scene failure '" << failure << "'";
  EXPECT_NE(opened->transform()->Find("FrontPanel"), nullptr);
  EXPECT_TRUE(loaded) << failure;
  EXPECT_NE(engine::GameObject::Find("Target/Marker"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Main Camera"), nullptr);

  engine::AssetResult parsed = engine::ObjectTemplate::FromJson(card, "AimCard");
  ASSERT_TRUE(parsed.ok()) << parsed.message;
  // The card is no form, so it is parsed and instantiated directly, without a group or a loader.
  engine::GameObject* copy = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(parsed.asset));
  auto* aim = copy->GetComponent<HuntGame::WorldUIComponentCsAimUi>();
  ASSERT_NE(aim, nullptr);
  // These three values stand in the page's third example, so a change there needs the same change
  // here.
  EXPECT_EQ(aim->time, 3.0f);
  EXPECT_EQ(aim->CamDstMax, 50.0f);
  EXPECT_EQ(aim->TargetRarityScale, 1.5f);
}

TEST_F(UIFormLoaderTest, SceneCallbacksAreTheLatestCallsAndTheLinesReadAsTheGameWrites) {
  stepper.dir().Write("package/Assets/_Project_Assets/Scenes/Two.tessel",
                      R"({"format": "hunt-scene/1", "roots": [{"name": "A"}, {"name": "B"}]})");
  // One object a frame spreads the two roots over several frames, so that steps between start and
  // end can be seen. The setting is static and is raised again after the load.
  engine::SceneManager::objectsPerFrame = 1;
  std::vector<std::string> calls;
  scenes->LoadScene("Two", [&] { calls.push_back("first ok"); });
  // The scene is already loading, so this second call fails, yet its callbacks replace those of
  // the first. They receive their own failure and then the progress and success of the load that
  // was running; the first callback is never called.
  scenes->LoadScene(
      "Two", [&] { calls.push_back("second ok"); }, [&](const std::string& m) { calls.push_back("fail " + m); },
      [&](float p) { calls.push_back("progress " + std::to_string(std::lround(p * 100))); });
  ASSERT_TRUE(stepper.StepUntil([&] { return !calls.empty() && calls.back() == "second ok"; }, 20));
  engine::SceneManager::objectsPerFrame = 256;
  const std::string asset = "Assets/_Project_Assets/Scenes/Two.tessel";
  // With two roots at one a frame each adds 45, so building them accounts for 90 of the 100
  // percent.
  EXPECT_THAT(calls, ElementsAre("fail Scene asset '" + asset + "' is being loaded.", "progress 0", "progress 45",
                                 "progress 90", "second ok"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Load scene '" + asset + "' update, progress '45.00%'."));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Info, "Load scene '" + asset + "' OK."));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "Load scene '" + asset + "' failure, error message 'Scene asset '" +
                                                         asset + "' is being loaded.'."));
  scenes->UnloadScenes();
  Step(2);
  EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
}

}  // namespace

namespace {

// Two full-screen forms in one group: a tap reaches the one on top, and after a refocus the other.
TEST_F(UIFormLoaderTest, ATapOnTwoStackedFormsReachesTheTopOne) {
  engine::Screen::SetResolution(1080, 1920);
  // Registering makes the probe available to templates by name and lets them fill its label.
  engine::ComponentTypes::Register<ClickProbe>("launchtest.ClickProbe").Field("label", &ClickProbe::label);
  std::vector<std::string> clicks;
  ClickProbe::clicks = &clicks;
  engine::GameObject* es = engine::GameObject::Create("EventSystem");
  es->AddComponent<engine::EventSystem>();
  es->AddComponent<engine::StandaloneInputModule>();
  ui->SetUIGroupHelperTypeName("HuntGame.UGuiGroupHelper");
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  // Each form carries an Image, which gives the raycaster something to hit, and a probe labelled
  // with the form's own name.
  for (const char* label : {"Under", "Over"})
    Write(std::string("Assets/_Project_Assets/UI/UIForms/") + label + ".prefab",
          std::string(R"({"root": {"name": ")") + label + R"(", "rect": {}, "components": [
            {"type": "HuntGame.TsUIForm"}, {"type": "engine.Image"},
            {"type": "launchtest.ClickProbe", "fields": {"label": ")" + label + R"("}}]}})");
  TsUIForm* under = nullptr;
  loader->OpenUIForm("Assets/_Project_Assets/UI/UIForms/Under.prefab", "Main", false, "t", [&](TsUIForm* f) { under = f; });
  // Under is opened first and completes before Over is requested, so the order of the two in the
  // group is certain.
  Step();
  loader->OpenUIForm("Assets/_Project_Assets/UI/UIForms/Over.prefab", "Main", false, "t", [](TsUIForm*) {});
  Step(2);
  engine::TouchGestures g;
  // The middle of the 1080 x 1920 screen, which both forms cover.
  g.Tap({540, 960});
  g.Play(stepper.engine(), 0.0625);
  ASSERT_NE(under, nullptr);
  // Refocusing lifts the lower form to the top of its group; the step lets the new order take
  // effect before the second tap.
  ui->RefocusUIForm(under->GetUIForm());
  Step();
  g.Tap({540, 960});
  g.Play(stepper.engine(), 0.0625);
  EXPECT_THAT(clicks, ElementsAre("Over", "Under"));
  // The list is a local of this test, so the static pointer must not outlive it.
  ClickProbe::clicks = nullptr;
}

}  // namespace

namespace {

// Canvases at offsets +2 (its own sorting), -2 (inactive) and 0 (no sorting of its own) from the form's 3.
std::string SortedForm(const std::string& logic, const std::string& extraChildren = "") {
  // The extra children are pasted straight behind the last one, so a non-empty text must begin
  // with a comma. The root's anchors cover only part of the parent, which lets a test see the form
  // being stretched.
  return R"({"root": {"name": "Sorted", "rect": {"anchorMin": [0.2, 0.2], "anchorMax": [0.6, 0.6]},
    "components": [{"type": "engine.Canvas", "fields": {"m_SortingOrder": 3}}, {"type": ")" + logic + R"("}],
    "children": [
      {"name": "Above", "rect": {}, "components": [
        {"type": "engine.Canvas", "fields": {"m_OverrideSorting": true, "m_SortingOrder": 5}}]},
      {"name": "Hidden", "active": false, "rect": {}, "components": [
        {"type": "engine.Canvas", "fields": {"m_OverrideSorting": true, "m_SortingOrder": 1}}]},
      {"name": "Plain", "rect": {}, "components": [{"type": "engine.Canvas"}]})" +
         extraChildren + "]}}";
}

const std::string kDownloadComplete = "Assets/_Project_Assets/UI/UIForms/DownloadComplete.prefab";
const std::string kVersionSelect = "Assets/_Project_Assets/UI/UIForms/VersionSelect.prefab";

// A null child name asks for the form's own canvas. The result is null when the child or its
// canvas is missing; the inactive child is found like the others.
engine::Canvas* CanvasAt(framework::UIFormLogic* logic, const char* child) {
  engine::Transform* t = child == nullptr ? logic->transform() : logic->transform()->Find(child);
  return t != nullptr ? t->gameObject()->GetComponent<engine::Canvas>() : nullptr;
}

// Its own sorting, a canvas group, a stretched rectangle and a raycaster; then 6 s of game time after the
// open frame it closes itself, and not a frame earlier.
TEST_F(UIFormLoaderTest, DownloadCompleteFormClosesItselfSixSecondsAfterItOpens) {
  Write(kDownloadComplete, SortedForm("DownloadCompleteForm"));
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  ui->OpenUIForm(kDownloadComplete, "Main");
  Step();
  framework::UIForm* form = ui->GetUIForm(kDownloadComplete);
  ASSERT_NE(form, nullptr);
  auto* logic = dynamic_cast<DownloadCompleteForm*>(form->Logic());
  ASSERT_NE(logic, nullptr);
  // The order written in the template, remembered from before the form's depth was added to the
  // canvas.
  EXPECT_EQ(logic->OriginalDepth, 3);
  ASSERT_NE(logic->CachedCanvas(), nullptr);
  EXPECT_TRUE(logic->CachedCanvas()->overrideSorting());
  EXPECT_NE(logic->CachedCanvasGroup(), nullptr);
  EXPECT_NE(logic->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
  auto* rt = static_cast<engine::RectTransform*>(logic->transform());
  EXPECT_EQ(rt->anchorMin(), engine::Vector2(0, 0));
  EXPECT_EQ(rt->anchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rt->sizeDelta(), engine::Vector2(0, 0));

  // At 0.125 s a frame, 6 s are 48 frames, so 47 and then one more enclose the exact moment of
  // closing.
  Step(47);  // 5.875 s
  EXPECT_TRUE(ui->HasUIForm(kDownloadComplete));
  EXPECT_TRUE(logic->Available());
  Step();  // 6 s
  EXPECT_FALSE(ui->HasUIForm(kDownloadComplete));
  EXPECT_FALSE(logic->Available());
  EXPECT_EQ(ui->IdleInstanceCount(), 1);  // closed through the UI component, into its pool
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
}

// Closed earlier by the scripts, or destroyed: the timer finds nothing to close and says nothing.
TEST_F(UIFormLoaderTest, DownloadCompleteFormsTimerLeavesAClosedOrDestroyedFormAlone) {
  Write(kDownloadComplete, SortedForm("DownloadCompleteForm"));
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  for (const bool destroy : {true, false}) {  // each a fresh copy: a pooled one keeps its first timer
    SCOPED_TRACE(destroy ? "destroyed" : "closed");
    ui->OpenUIForm(kDownloadComplete, "Main");
    Step();
    framework::UIForm* form = ui->GetUIForm(kDownloadComplete);
    ASSERT_NE(form, nullptr);
    if (destroy) engine::Destroy(form->gameObject());
    else ui->CloseUIForm(form);
    // Long enough for the timer to come due. With none pending afterwards it has run or been
    // dropped, and the empty warning list shows that it did not try to close the form again.
    Step(48);
    EXPECT_EQ(framework::Timer::PendingCount(), 0u);
    EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
  }
}

struct DepthRow {
  const char* name;
  int groupDepth;
  int formsBelow;  // plain forms opened under it first
};

class FormDepths : public UIFormLoaderTest, public ::testing::WithParamInterface<DepthRow> {};

// Every canvas under the form, inactive ones too: group × 10000 + depth in group × 100 + 3, plus its offset;
// when the form beneath closes, the same offsets one step lower.
TEST_P(FormDepths, EveryCanvasTakesTheFormsDepthAndKeepsItsOffset) {
  const DepthRow& row = GetParam();
  for (const char* logicType : {"DownloadCompleteForm", "VersionSelectForm"}) {
    SCOPED_TRACE(logicType);
    const std::string path = std::string("Assets/_Project_Assets/UI/UIForms/") + logicType + ".prefab";
    Write(path, SortedForm(logicType));
    // Each logic type gets a group of its own, so the second round's depths start fresh.
    const std::string group = std::string(logicType) + "Group";
    ASSERT_TRUE(ui->AddUIGroup(group, row.groupDepth));
    for (int i = 0; i < row.formsBelow; ++i) ui->OpenUIForm(demo, group);
    // Lets the forms below finish opening first, which puts the tested one on top of them.
    Step();
    ui->OpenUIForm(path, group);
    Step();
    framework::UIForm* form = ui->GetUIForm(path);
    ASSERT_NE(form, nullptr);
    framework::UIFormLogic* logic = form->Logic();
    const auto expectOrders = [&](int depthInGroup) {
      // For ThirdInGroupOne the form has depth 3 in group depth 1: 10000 + 300 + 3 = 10303, with
      // Above at 10305 and Hidden at 10301. When the bottom form closes, the base falls to 10203.
      // For BelowZero it starts at -10000 + 200 + 3 = -9797.
      const int base = row.groupDepth * 10000 + depthInGroup * 100 + 3;
      EXPECT_EQ(CanvasAt(logic, nullptr)->sortingOrder(), base);
      EXPECT_EQ(CanvasAt(logic, "Above")->sortingOrder(), base + 2);
      EXPECT_EQ(CanvasAt(logic, "Hidden")->sortingOrder(), base - 2);
      // A canvas without sorting of its own has offset 0 and ends at the form's own order.
      EXPECT_EQ(CanvasAt(logic, "Plain")->sortingOrder(), base);
    };
    // Depth in a group counts from 1, so a form with two below it has depth 3.
    expectOrders(row.formsBelow + 1);
    if (row.formsBelow > 0) {
      ui->CloseUIForm(ui->GetUIGroup(group)->GetAllUIForms().back());  // the bottom one
      // Checked without a step in between: closing a form reorders the ones above it at once.
      expectOrders(row.formsBelow);
    }
    ui->CloseAllLoadedUIForms();
    Step();
  }
}

INSTANTIATE_TEST_SUITE_P(Launch, FormDepths,
                         ::testing::Values(DepthRow{"AloneInGroupZero", 0, 0}, DepthRow{"GroupTwo", 2, 0},
                                           DepthRow{"ThirdInGroupOne", 1, 2}, DepthRow{"BelowZero", -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectRow {
  const char* name;
  const char* button;  // "A" or "B"
  bool callback;
};

class VersionSelects : public UIFormLoaderTest, public ::testing::WithParamInterface<SelectRow> {};

// A click reports its letter (when anyone listens) and closes the form.
TEST_P(VersionSelects, AClickReportsItsVersionAndCloses) {
  const SelectRow& row = GetParam();
  // The ids 7 and 8 let the logic's fields point at the two button objects.
  Write(kVersionSelect, SortedForm("VersionSelectForm", R"(,
      {"id": 7, "name": "A", "rect": {}, "components": [{"type": "engine.Image"}, {"type": "engine.Button"}]},
      {"id": 8, "name": "B", "rect": {}, "components": [{"type": "engine.Image"}, {"type": "engine.Button"}]})"));
  // The buttons are referenced from the logic's fields.
  std::string text = stepper.dir().Read("package/" + kVersionSelect);
  // Must match character for character what SortedForm writes. If it is not found, replace throws
  // instead of leaving the buttons unset.
  const std::string logicEntry = R"({"type": "VersionSelectForm"})";
  text.replace(text.find(logicEntry), logicEntry.size(),
               R"({"type": "VersionSelectForm", "fields": {"m_ButtonA": {"ref": 7, "type": "engine.Button"},
                   "m_ButtonB": {"ref": 8, "type": "engine.Button"}}})");
  Write(kVersionSelect, text);
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  ui->OpenUIForm(kVersionSelect, "Main");
  Step();
  framework::UIForm* form = ui->GetUIForm(kVersionSelect);
  ASSERT_NE(form, nullptr);
  auto* logic = dynamic_cast<VersionSelectForm*>(form->Logic());
  ASSERT_NE(logic, nullptr);
  // Both references must have been resolved from their ids, or the click below would have no
  // button to act on.
  ASSERT_TRUE(logic->m_ButtonA && logic->m_ButtonB);
  EXPECT_TRUE(logic->CachedCanvas()->overrideSorting());
  EXPECT_NE(logic->gameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
  std::vector<std::string> chosen;
  // Without a callback the member stays empty, and the click must cope with that and still close
  // the form.
  if (row.callback) logic->onVersionSelected = [&](const std::string& v) { chosen.push_back(v); };
  (std::string(row.button) == "A" ? logic->m_ButtonA : logic->m_ButtonB)->onClick().Invoke();
  EXPECT_EQ(chosen, row.callback ? std::vector<std::string>{row.button} : std::vector<std::string>{});
  EXPECT_FALSE(ui->HasUIForm(kVersionSelect));
  EXPECT_FALSE(logic->Available());
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
}

INSTANTIATE_TEST_SUITE_P(Launch, VersionSelects,
                         ::testing::Values(SelectRow{"A", "A", true}, SelectRow{"B", "B", true},
                                           SelectRow{"NoCallback", "A", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripts reach both forms on `host` without a namespace: a choice made there reaches a script callback
// and closes the form; a cleared callback only closes.
TEST_F(UIFormLoaderTest, TheScriptsChooseAVersionAndReadTheFormsDepths) {
  // This template has no buttons, so the choice is made by calling VersionSelect from the script.
  Write(kVersionSelect, SortedForm("VersionSelectForm"));
  Write(kDownloadComplete, SortedForm("DownloadCompleteForm"));
  ASSERT_TRUE(ui->AddUIGroup("Main"));
  ASSERT_TRUE(ui->AddUIGroup("Other"));
  ui->OpenUIForm(kVersionSelect, "Main");
  ui->OpenUIForm(kDownloadComplete, "Other");
  Step();
  ASSERT_TRUE(ui->HasUIForm(kVersionSelect) && ui->HasUIForm(kDownloadComplete));
  // Writing a file creates the folder that the loader is given; the test does not require the
  // module itself.
  stepper.dir().Write("cache/m.js", "module.exports = 1;");
  std::vector<std::string> console;
  script::ScriptEnvOptions options;
  options.consoleOut = [&](std::string_view line) { console.emplace_back(line); };
  script::ScriptEnv env(std::make_shared<HuntGame::TsLoader>((stepper.dir().path() / "cache").string()), -1,
                        launch::RegisterAllBindings(), options);
  // A thrown exception comes back as its message, so a failing call shows up in the comparison as
  // readable text.
  auto run = [&](const std::string& code) {
    return env.EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  };
  // Walks from the form up to its root and puts each parent's name in front, giving a path such as
  // Root/Group/Form for the scripts to look the object up by.
  const auto find = [](framework::UIForm* form) {
    std::string path;
    for (engine::Transform* t = form->transform(); t != nullptr; t = t->parent())
      path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return "host.engine.GameObject.Find('" + path + "')";
  };
  const std::string other = find(ui->GetUIForm(kDownloadComplete));
  // Kept on globalThis so that the later evaluations use the same object, even after it has been
  // closed and opened again.
  env.Eval("globalThis.vs = " + find(ui->GetUIForm(kVersionSelect)) + ".GetComponent('VersionSelectForm');");
  // Scripts see the callback only as a flag: false while none is set, true once there is one.
  EXPECT_EQ(run("[host.VersionSelectForm.DepthFactor, host.DownloadCompleteForm.DepthFactor, vs.OriginalDepth, "
                "vs.onVersionSelected].join('|')"),
            "100|100|3|false");
  env.Eval("vs.onVersionSelected = (v) => console.log('chose ' + v);");
  EXPECT_EQ(run("vs.onVersionSelected"), "true");
  env.Eval("vs.VersionSelect('B');");
  EXPECT_THAT(console, ElementsAre("chose B"));
  EXPECT_FALSE(ui->HasUIForm(kVersionSelect));

  ui->OpenUIForm(kVersionSelect, "Main");  // the pooled copy, callback and all
  Step();
  ASSERT_TRUE(ui->HasUIForm(kVersionSelect));
  // The pooled copy still has its old callback, so it is cleared first. The choice then prints
  // nothing, and the form closes all the same.
  env.Eval("vs.onVersionSelected = null; vs.VersionSelect('A');");
  EXPECT_THAT(console, ElementsAre("chose B"));
  EXPECT_FALSE(ui->HasUIForm(kVersionSelect));
  EXPECT_EQ(run(other + ".GetComponent('DownloadCompleteForm').OriginalDepth"),
            "3");
  env.Dispose();
  // The loader logs every close at error level; nothing else may have failed.
  for (const auto& e : log.Entries(engine::ELogLevel::Error))
    if (e.text != "CloseUIFormComplete") ADD_FAILURE() << e.text;
}

}  // namespace
