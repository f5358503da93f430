/*
 * Drives the tutorial overlay, its speech dialog, its pointing hands and its timeline signals as a
 * player would, mostly by tapping the screen and stepping frames. The manager turns target paths
 * into highlights on the overlay, and the overlay's mask swallows touches outside them, so the
 * tests judge by which button below was clicked. Hands and dialogs are built inactive, given their
 * fields and then activated, because they start working when enabled. Bridge callbacks, the layer
 * table and the loader are static state, which the tests that use them restore at the end.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bridge/TSBridge.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/events/EventInterfaces.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/ResourceComponent.h"
#include "ui/UiFixture.h"
#include "ui/UiTypes.h"
#include "ui/guide/GuideCanvas.h"
#include "ui/guide/GuideHands.h"
#include "ui/guide/GuideHintDialogAnim.h"
#include "ui/guide/GuideSignalReceiver.h"
#include "util/RayManager.h"
#include "util/ResourceLoader.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The overlay as the demo's template lays it out: mask, highlight root and hint layer, sorting above the UI.
constexpr const char* kOverlay = R"({"root": {"id": 1, "name": "GuideCanvas", "layer": "UI", "rect": {},
  "components": [{"type": "engine.Canvas", "fields": {"m_SortingOrder": 100}}, {"type": "engine.GraphicRaycaster"},
                 {"type": "HuntGame.GuideCanvas", "fields": {"Mask": {"ref": 2, "type": "HuntGame.GuideMask"},
                                                             "rootTransform": {"ref": 3}}}],
  "children": [
    {"id": 2, "name": "Mask", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "HuntGame.GuideMask", "fields": {"m_Color": [0, 0, 0, 0.6]}}]},
    {"id": 3, "name": "Highlights", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"id": 4, "name": "Hints", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}})";
// The child named Mask stretches over the highlight and has its raycast target off, so the picture
// that marks a hole does not block the touches the hole should let through.
constexpr const char* kHighlight = R"({"root": {"name": "GuideHighlight", "layer": "UI", "rect": {},
  "components": [{"type": "HuntGame.GuideHighlight"}],
  "children": [{"name": "Mask", "layer": "UI", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "engine.Image", "fields": {"m_RaycastTarget": false}}]}]}})";

// Component types are registered by the static on the first call, before any JSON is parsed, since
// the templates refer to components by type name. Later calls skip that step.
std::shared_ptr<engine::ObjectTemplate> Template(const char* json, const char* name) {
  static const bool registered = (RegisterUiTypes(), true);
  (void)registered;
  engine::AssetResult r = engine::ObjectTemplate::FromJson(json, name);
  EXPECT_TRUE(r.ok()) << r.message;
  return std::static_pointer_cast<engine::ObjectTemplate>(r.asset);
}

// Two buttons, left and right of the screen's centre, on an ordinary canvas. The overlay is not
// created here, because one test needs the manager before its Init.
class GuideTest : public testsupport::UiFixture {
 protected:
  GuideTest() {
    AddEventSystem();
    GameObject* ui = GameObject::CreateUI("GameUI");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::GraphicRaycaster>();
    // AddButton parents to gameUi, so it has to be set before the two calls below.
    gameUi = RectTransform::Of(ui->transform());
    start = AddButton("StartButton", {-200, 0});
    shop = AddButton("ShopButton", {200, 0});
  }

  // A 200 x 100 button whose centre is `at` pixels from the screen's centre.
  engine::Button* AddButton(const char* name, Vector2 at) {
    GameObject* go = GameObject::CreateUI(name);
    go->SetLayer(5);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(gameUi, false);
    rt->SetSizeDelta({200, 100});
    rt->SetAnchoredPosition(at);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    // The listener keeps its own copy of the name, as it runs long after this call has returned.
    // Clicks are recorded in the order they arrive.
    button->onClick().AddListener([this, n = std::string(name)] { clicks.push_back(n); });
    return button;
  }

  // Init creates the overlay from the template. The highlight template is no part of that JSON, so
  // it is assigned here, before a test asks for highlights.
  GuideCanvas* InitOverlay() {
    GuideObjectManager::GetInstance().Init(Template(kOverlay, "GuideCanvas"));
    GuideCanvas* overlay = GuideObjectManager::GetInstance()._guideCanvas.Get();
    overlay->highlightTemplate = Template(kHighlight, "GuideHighlight");
    return overlay;
  }

  // The tap goes in as a touch gesture and passes through raycasting and the mask. Nothing calls a
  // button directly, so a recorded click proves the whole way down.
  void TapAt(Vector2 screen) {
    engine::TouchGestures g;
    g.Tap(screen);
    Play(g);
  }
  // Screen points of the two buttons' centres.
  static constexpr Vector2 kStart{340, 960};
  static constexpr Vector2 kShop{740, 960};

  GuideObjectManager& manager = GuideObjectManager::GetInstance();
  RectTransform* gameUi = nullptr;
  engine::Button* start = nullptr;
  engine::Button* shop = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(GuideTest, OnlyTouchesInsideAHighlightReachTheUiBelow) {
  // Paths are separated by '|', and each one that finds an object adds its own highlight; the
  // missing ones add nothing. The blocking field chooses between Show and Hide after the hints are
  // set.
  struct Row {
    const char* what;
    const char* paths;
    bool blocking;
    std::vector<Vector2> taps;
    std::vector<std::string> clicked;
    std::size_t highlights;
  };
  // StartButton is 200 x 100 around (340, 960), so it covers x from 240 to 440 and the tap at
  // (300, 960) is inside too. In the third row both paths lead to this same button, giving two
  // highlights on one spot.
  const std::vector<Row> rows = {
      {"the first path found, the second missing", "GameUI/StartButton|GameUI/Nothing", true, {kStart, kShop},
       {"StartButton"}, 1},
      {"no path finds anything: everything swallowed", "Nothing|Else", true, {kStart, kShop}, {}, 0},
      {"two overlapping highlights: either passes", "GameUI/StartButton|StartButton", true, {kStart, {300, 960}},
       {"StartButton", "StartButton"}, 2},
      {"Hide lets every touch through", "GameUI/StartButton", false, {kStart, kShop}, {"StartButton", "ShopButton"}, 1},
  };
  GuideCanvas* overlay = InitOverlay();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    clicks.clear();
    // The calls are not cleaned up between rows: ShowHints clears the previous highlights itself,
    // which the count below would otherwise expose.
    manager.ShowHints(row.paths, nullptr);
    if (row.blocking) manager.Show(); else manager.Hide();
    stepper.StepFrames(2);  // past the opening tween
    EXPECT_EQ(overlay->highlights.size(), row.highlights);
    for (Vector2 tap : row.taps) TapAt(tap);
    EXPECT_EQ(clicks, row.clicked);
  }
  // An inactive target counts as missing.
  shop->gameObject()->SetActive(false);
  manager.ShowHints("GameUI/ShopButton", nullptr);
  EXPECT_TRUE(overlay->highlights.empty());
}

TEST_F(GuideTest, AHighlightOpensFromTheScreenDiagonalAndThenFollowsItsTarget) {
  GuideCanvas* overlay = InitOverlay();
  // Before any frame has run, the highlight already has its target's place and size. The opening
  // starts with the first step.
  manager.ShowHints("GameUI/StartButton", nullptr);
  GuideHighlight* h = overlay->highlights.at(0).Get();
  auto* rt = RectTransform::Of(h->transform());
  EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100));
  EXPECT_EQ(rt->position().x, kStart.x);
  // The opening shrinks the highlight from the screen's diagonal, about 2203, to the button's,
  // about 224. The check during the tween asks for a width strictly between the two, so it does
  // not depend on the easing curve.
  const float d = std::sqrt(1080.0f * 1080 + 1920.0f * 1920);
  const float b = std::sqrt(200.0f * 200 + 100.0f * 100);
  engine::Time::SetTimeScale(0);  // the opening runs on unscaled time
  stepper.Step(0.0625);           // Start, then half the 0.1 s tween: the tween's value is what the frame ends with
  EXPECT_FALSE(h->raycastTarget());
  EXPECT_GT(rt->sizeDelta().x, b);
  EXPECT_LT(rt->sizeDelta().x, d);
  EXPECT_TRUE(h->mask->enabled());
  // Together the two steps make 0.125 seconds, more than the 0.1 the tween lasts, so the mask
  // picture goes off here. The size returns to the target's own 200 x 100 in the following frame.
  stepper.Step(0.0625);
  EXPECT_FALSE(h->mask->enabled());
  stepper.Step(0.0625);  // the tween is done: the target's size again
  EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100));
  engine::Time::SetTimeScale(1);

  // It follows the target; once the target is gone it stays where it was.
  RectTransform::Of(start->transform())->SetAnchoredPosition({-200, 300});
  stepper.Step(dt);
  // The button moved 300 up from the centre line: 960 + 300 = 1260.
  EXPECT_EQ(rt->position().y, 1260);
  engine::Destroy(start->gameObject());
  // Destruction takes effect at the end of a frame, so the second frame is the first one the
  // highlight spends without its target.
  stepper.StepFrames(2);
  EXPECT_EQ(rt->position().y, 1260);
  EXPECT_EQ(rt->sizeDelta(), Vector2(200, 100));

  // isFullScene skips the opening: the mask is off at start.
  engine::GameObject* go = engine::Instantiate(*overlay->highlightTemplate, overlay->root());
  auto* full = go->GetComponent<GuideHighlight>();
  // The flag is set between creation and the first step, because Start is where the highlight
  // decides whether to run the opening.
  full->isFullScene = true;
  stepper.Step(dt);
  EXPECT_FALSE(full->mask->enabled());
  EXPECT_FALSE(full->AnimaTween.IsActive());
}

TEST_F(GuideTest, ShowWithoutClearKeepsOldHolesOnScreenButOnlyTheNewOnesLetTouchesThrough) {
  GuideCanvas* overlay = InitOverlay();
  manager.ShowHints("GameUI/StartButton", nullptr);
  manager.Show();
  // Going to the overlay directly leaves out the Clear that the manager's ShowHints performs, so
  // the old highlight stays under the root while the list is replaced.
  overlay->Show({shop->gameObject()}, nullptr);
  stepper.StepFrames(2);
  EXPECT_EQ(overlay->root()->childCount(), 2);
  ASSERT_EQ(overlay->highlights.size(), 1u);
  // This tap lands on a highlight that is still on screen but no longer listed. The mask consults
  // the list, so the tap is swallowed.
  TapAt(kStart);
  TapAt(kShop);
  EXPECT_EQ(clicks, std::vector<std::string>{"ShopButton"});
  // ClearHints destroys every highlight and hint at the frame's end.
  GameObject* hint = GameObject::CreateUI("Hint");
  // Without targets, the call only takes in the hint: it is moved from wherever it was into the
  // hint layer, and from then on ClearHints destroys it too.
  overlay->Show({}, hint);
  EXPECT_EQ(hint->transform()->parent(), overlay->hints());
  manager.ClearHints();
  stepper.Step(dt);
  EXPECT_EQ(overlay->root()->childCount(), 0);
  EXPECT_EQ(overlay->hints()->childCount(), 0);
  // The overlay's own pieces survive a Clear: the highlights have their own root.
  EXPECT_NE(overlay->transform()->Find("Mask"), nullptr);
}

TEST_F(GuideTest, AWorldTargetGetsItsHoleAtTheFirstPointingHandOrNone) {
  GuideCanvas* overlay = InitOverlay();
  CameraRig();
  GameObject* deer = GameObject::Create("GuideDeer");
  // The deer is a world object without a rectangle to copy. Its hole therefore comes from a
  // pointing hand, and there is none yet.
  manager.ShowHints("GuideDeer", nullptr);
  EXPECT_TRUE(overlay->highlights.empty());  // no hand, no hole
  EXPECT_EQ(overlay->root()->childCount(), 0);

  GameObject* handGo = GameObject::CreateUI("GuideHand");
  RectTransform::Of(handGo->transform())->SetParent(overlay->hints(), false);
  GameObject* image = GameObject::CreateUI("Hand");
  RectTransform::Of(image->transform())->SetParent(handGo->transform(), false);
  GameObject* put = GameObject::CreateUI("Put");
  RectTransform::Of(put->transform())->SetParent(handGo->transform(), false);
  // The hand reads its path and its image when enabled, so it is switched off until every field is
  // filled.
  handGo->SetActive(false);
  auto* hand = handGo->AddComponent<GuideHintUiTarget>();
  hand->handImage = image->AddComponent<engine::Image>();
  hand->put = put;
  hand->isWorldObject = true;
  hand->targetPath = "GuideDeer";
  handGo->SetActive(true);
  stepper.Step(dt);
  // The hand brings the world into the UI: its image goes to the deer's screen point. With no
  // renderer to take a size from, it falls back to 300 x 300.
  const engine::Vector3 screen = camera->WorldToScreenPoint(deer->transform()->position());
  EXPECT_EQ(image->transform()->position(), screen);
  EXPECT_EQ(RectTransform::Of(image->transform())->rect().size(), Vector2(300, 300));  // no renderer

  // ShowHints's Clear would destroy the hand in the hint layer: the scripts keep hands elsewhere.
  RectTransform::Of(handGo->transform())->SetParent(gameUi, true);
  manager.ShowHints("GuideDeer", nullptr);
  ASSERT_EQ(overlay->highlights.size(), 1u);
  GuideHighlight* h = overlay->highlights[0].Get();
  EXPECT_TRUE(h->targetIsRender);
  // The highlight follows the hand's image, not the deer, so its later place and size come through
  // the hand. targetIsRender marks this case.
  EXPECT_EQ(h->target.Get(), RectTransform::Of(image->transform()));
  stepper.StepFrames(2);
  EXPECT_EQ(h->transform()->position(), image->transform()->position());
  EXPECT_EQ(RectTransform::Of(h->transform())->sizeDelta(), Vector2(300, 300));
}

TEST_F(GuideTest, ManagerCallsBeforeInitLogAndTheMaskAnswersAsAnImage) {
  GameObject* go = GameObject::CreateUI("LooseMask");
  auto* mask = go->AddComponent<GuideMask>();
  // Calls that need the overlay must neither crash nor pass silently without it. The mask belongs
  // to this list because it asks the manager too; it then answers true, like a plain image, and
  // blocks the touch.
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { manager.ShowHints("GameUI/StartButton", nullptr); }, [&] { manager.ClearHints(); },
           [&] { manager.Show(); }, [&] { manager.Hide(); }, [&] { manager.ShowCurrentGuideName("a", "b", "c"); },
           [&] { EXPECT_TRUE(mask->IsRaycastLocationValid({1, 1}, nullptr)); }}) {
    // The log keeps growing over the loop, so the count is compared with the one just before the
    // call: exactly one new line each.
    const std::size_t before = log.Count(ELogLevel::Error, GuideObjectManager::kNotInitialised);
    call();
    EXPECT_EQ(log.Count(ELogLevel::Error, GuideObjectManager::kNotInitialised), before + 1);
  }
  EXPECT_EQ(manager.GetGuideCanvas(), nullptr);

  // A second Init replaces the overlay in the manager and leaves the old one alive.
  GuideCanvas* first = InitOverlay();
  // The second argument is what the overlay stores as its current step; the other two leave that
  // field alone.
  manager.ShowCurrentGuideName("Hunt", "Step2", "Step1");
  EXPECT_EQ(first->currentGuideStepName, "Step2");
  EXPECT_EQ(first->gameObject()->name, "GuideCanvas");
  GuideCanvas* second = InitOverlay();
  // The step gives a pending destruction time to happen. The first overlay surviving it shows that
  // Init lets go of the old overlay without destroying it.
  stepper.Step(dt);
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->IsAlive());
  EXPECT_EQ(manager.GetGuideCanvas(), second);
}

TEST_F(GuideTest, GuideSettingKeys) {
  for (const char* purpose : {"Hunt", "", "Shop_2"}) {
    // The key is the purpose followed by "Skip", with no check on the purpose: an empty one gives
    // just "Skip".
    EXPECT_EQ(GuideSetting::GetSaveKey(purpose), std::string(purpose) + "Skip");
    EXPECT_FALSE(GuideSetting::GetIsSkip(purpose));
  }
}

// The framework's base and resource components have to exist first, as the guide template is
// loaded through them.
TEST_F(GuideTest, LoadV2GuideAnswersTheTemplateOrNoneWithALine) {
  GameObject* fw = GameObject::Create("Framework");
  fw->AddComponent<framework::BaseComponent>();
  fw->AddComponent<framework::ResourceComponent>();
  struct Row {
    const char* what;
    const char* file;  // null: no file
    bool loaded;
  };
  const std::string path = "Assets/_Project_Assets/Prefabs/V2/Guide/V2Guide.prefab";
  // The order matters: the file is missing in the first row and written in the second. The second
  // load succeeding shows that the first failure is not remembered.
  for (const Row& row : {Row{"missing", nullptr, false}, Row{"present", R"({"root": {"name": "V2Guide"}})", true}}) {
    SCOPED_TRACE(row.what);
    if (row.file != nullptr) stepper.dir().Write("package/" + path, row.file);
    int calls = 0;
    std::shared_ptr<engine::ObjectTemplate> got;
    const std::size_t errors = log.Entries(ELogLevel::Error).size();
    GuideResource::LoadV2Guide(GuideResource::Complete([&](std::shared_ptr<engine::ObjectTemplate> t) {
      ++calls;
      got = t;
    }));
    // The answer comes in a later frame, so frames are stepped until the callback has run, with a
    // limit that keeps a lost answer from hanging the test.
    ASSERT_TRUE(stepper.StepUntil([&] { return calls > 0; }, 10));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got != nullptr, row.loaded);
    // The count is compared before back() is used, which covers both an empty list and an old
    // error being taken for a new one.
    const bool logged = log.Entries(ELogLevel::Error).size() > errors &&
                        log.Entries(ELogLevel::Error).back().text.starts_with("LoadV2Guide failed: " + path + ": ");
    EXPECT_EQ(logged, !row.loaded);
  }
  EXPECT_EQ(GuideResource::Instance()->gameObject()->name, "GuideResource");
  // The framework and the loader keep static state beyond this test's objects, so both are put
  // back by hand.
  framework::FrameworkEntry::Shutdown();
  ResourceLoader::Reset();
}

// --- The hint dialog ---

class GuideDialogTest : public testsupport::UiFixture {
 protected:
  // Builds the hierarchy the dialog expects: pieces are found by name, so renaming a child breaks
  // the lookup, while the portrait is assigned through its field. The root stays inactive
  // throughout, because enabling it begins a showing.
  GuideDialogTest() {
    GameObject* canvas = GameObject::CreateUI("Overlay");
    canvas->AddComponent<engine::Canvas>();
    root = GameObject::CreateUI("GuideHintDialog");
    root->SetActive(false);
    RectTransform::Of(root->transform())->SetParent(canvas->transform(), false);
    root->AddComponent<engine::Image>();
    root->AddComponent<engine::Button>();
    root->AddComponent<DialogHint>();
    GameObject* label = Child(root, "Label");
    box = Child(label, "Dialog")->AddComponent<engine::Image>();
    // The box slides from the start marker to the end marker, from y -400 to -200.
    RectTransform::Of(Child(label, "DialogStartPos")->transform())->SetAnchoredPosition({0, -400});
    RectTransform::Of(Child(label, "DialogEndPos")->transform())->SetAnchoredPosition({0, -200});
    Child(Child(box->gameObject(), "NameArea"), "NameText")->AddComponent<engine::Text>();
    text = Child(box->gameObject(), "Text")->AddComponent<engine::Text>();
    people = Child(label, "People")->AddComponent<engine::RawImage>();
    portrait = Child(label, "Portrait")->AddComponent<engine::Image>();
    dialog = root->AddComponent<GuideHintDialogAnim>();
    dialog->Player2dImage = portrait;
    dialog->SetClickAction([this] { ++continues; });
  }
  static GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Calls the click handler directly, so these tests cover the dialog's states and not the way a
  // touch reaches it.
  void Tap() { dialog->OnClickedFullScreen(); }

  GameObject* root = nullptr;
  engine::Image* box = nullptr;
  engine::Text* text = nullptr;
  engine::RawImage* people = nullptr;
  engine::Image* portrait = nullptr;
  GuideHintDialogAnim* dialog = nullptr;
  int continues = 0;
};

TEST_F(GuideDialogTest, TheFirstShowingSlidesFadesTypesAndThenContinues) {
  // The text "null" as portrait name means no portrait at all: both the sprite and the model
  // picture are switched off.
  dialog->SetUp("Tap the deer", "null", "Ranger", false);
  EXPECT_FALSE(portrait->gameObject()->activeSelf());
  EXPECT_FALSE(people->gameObject()->activeSelf());
  root->SetActive(true);
  EXPECT_EQ(box->color().a, 0);
  Tap();  // sliding: nothing
  EXPECT_FALSE(dialog->m_Typewriting);
  stepper.Step(0.25);  // the box has faded in: no portrait is active, so the typing starts
  EXPECT_EQ(box->transform()->localPosition().y, -200);
  ASSERT_TRUE(dialog->m_Typewriting);
  EXPECT_FALSE(dialog->typeFinish);
  // Twelve characters at twenty a second make 0.6 seconds.
  EXPECT_FLOAT_EQ(dialog->_TypewritingTween.Duration(), 12.0f / 20);
  stepper.Step(0.125);
  Tap();  // typing: the whole line at once
  EXPECT_TRUE(dialog->typeFinish);
  EXPECT_EQ(text->text(), "Tap the deer");
  // The line is complete, but a tap this soon after typing began is ignored, so an impatient
  // double tap does not skip a line unread. By 0.375 seconds the wait is over, and each further
  // tap calls the action again.
  Tap();  // 0.125 s after the typing began
  EXPECT_EQ(continues, 0);
  stepper.Step(0.25);
  Tap();
  Tap();
  EXPECT_EQ(continues, 2);
  EXPECT_EQ(dialog->characterPerSec, 0.02f);  // stored only

  // A later showing: a tap during its slide acts on the previous line's state and continues at once.
  root->SetActive(false);
  // SetUp changes the line but does not reset the typing state. The finished state of the first
  // line is therefore still in force, and the next tap counts as a continue.
  dialog->SetUp("Second line", "null", "Ranger", false);
  root->SetActive(true);
  Tap();
  EXPECT_EQ(continues, 3);
}

// Twenty characters are typed per second, so 60 take 3 seconds. Markup counts as well: "<b>ab</b>"
// has 9 characters although 2 are visible. The Chinese line counts as 2 characters, not as its 6
// UTF-8 bytes.
TEST_F(GuideDialogTest, TypingTakesTheCharacterCountOverTwentySeconds) {
  struct Row {
    std::string line;
    float seconds;
  };
  // Leaves out the slide and the fade, so the duration can be read as soon as the root is enabled.
  dialog->skipAnimAndGoStraitToTypeText = true;
  for (const Row& row : {Row{std::string(60, 'a'), 3.0f}, Row{"<b>ab</b>", 9.0f / 20}, Row{"猎场", 2.0f / 20}}) {
    SCOPED_TRACE(row.line);
    dialog->textStr = row.line;
    root->SetActive(true);  // typing at enable, with what textStr holds then
    EXPECT_TRUE(dialog->m_Typewriting);
    EXPECT_FLOAT_EQ(dialog->_TypewritingTween.Duration(), row.seconds);
    stepper.Step(row.seconds);
    EXPECT_TRUE(dialog->typeFinish);
    EXPECT_EQ(text->text(), row.line);
    // Typing begins on enable, so the root has to be switched off before the next row can start it
    // again.
    root->SetActive(false);
  }
}

TEST_F(GuideDialogTest, PortraitsAreASpriteOrTheSharedModelTexture) {
  root->SetActive(true);
  GameObject* rig = Child(root, "Rig");
  // The display works with the camera on its own object, so both are in place before either wakes.
  rig->SetActive(false);
  rig->AddComponent<engine::Camera>();
  auto* display = rig->AddComponent<ModelDisplayOnUi>();
  rig->SetActive(true);
  dialog->SetModel("Models/Missing");
  // The last argument chooses the model picture: the raw image is shown and the sprite hidden. It
  // happens even though the model was not found, which leaves only an error line.
  dialog->SetUp("Hi", "Wave", "Ranger", true);
  EXPECT_TRUE(people->gameObject()->activeSelf());
  EXPECT_FALSE(portrait->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Do not find ----------- Models/Missing"));
  EXPECT_EQ(people->texture(), display->RenderTex());
  EXPECT_EQ(display->grayScaleAmount, 0);
  EXPECT_EQ(display->RenderTex()->width(), 512);
  // The camera's size is set in the first frame, not during activation.
  stepper.Step(dt);
  EXPECT_FLOAT_EQ(rig->GetComponent<engine::Camera>()->orthographicSize, 1.8f);

  // A second display renders into the same texture.
  GameObject* other = GameObject::Create("OtherRig");
  other->AddComponent<engine::Camera>();
  auto* second = other->AddComponent<ModelDisplayOnUi>();
  // One texture serves all displays, so the dialog's picture stays valid whichever rig renders.
  // The other side of this is that two active rigs draw into the same image.
  EXPECT_EQ(second->RenderTex(), display->RenderTex());
  EXPECT_EQ(other->GetComponent<engine::Camera>()->targetTexture(), display->RenderTex());

  // The copy to the texture: plain without a shader, through the material with one.
  engine::Graphics::ClearRecords();
  display->OnPostRenderImage(display->RenderTex(), nullptr);
  display->curShader = engine::Shader::Find("Hidden/Grayscale");
  // Once a shader is set, the copy goes through a material built from it, and the gray amount is
  // handed over as _LuminosityAmount. Before that the copy had no material.
  display->grayScaleAmount = 1;
  display->OnPostRenderImage(display->RenderTex(), nullptr);
  const auto& blits = engine::Graphics::blits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].material, nullptr);
  ASSERT_NE(blits[1].material, nullptr);
  EXPECT_EQ(blits[1].material->GetFloat("_LuminosityAmount"), 1);
  rig->SetActive(false);  // disabling drops the material; the next render makes a new one
  EXPECT_EQ(display->curMaterial, nullptr);
}

// --- Pointing hands and pass-through ---

TEST_F(GuideTest, HandsShowTheirMarkerOnUnscaledTimeAndTheMaskShrinksOnScaledTime) {
  // With the scale at zero only unscaled time passes, so whatever still moves below must be using
  // that clock.
  engine::Time::SetTimeScale(0);
  GameObject* go = GameObject::CreateUI("Hand");
  go->SetActive(false);
  RectTransform::Of(go->transform())->SetParent(gameUi, false);
  GameObject* put = GameObject::CreateUI("Put");
  put->transform()->SetParent(go->transform(), false);
  GameObject* image = GameObject::CreateUI("HandImage");
  image->transform()->SetParent(go->transform(), false);
  auto* hand = go->AddComponent<GuideHintUiTarget>();
  hand->put = put;
  hand->handImage = image->AddComponent<engine::Image>();
  hand->targetPath = "GameUI/StartButton";
  go->SetActive(true);
  // The marker is hidden on enable. After 0.25 seconds it is placed over the target but still
  // hidden, and at 0.375 it is visible, so the delay ends between the two.
  EXPECT_FALSE(put->activeSelf());
  stepper.Step(0.25);
  EXPECT_TRUE(image->activeSelf());
  EXPECT_FALSE(put->activeSelf());
  // The hand's image takes the size of its UI target, here the 200 x 100 button, and not its own.
  EXPECT_EQ(RectTransform::Of(image->transform())->rect().size(), Vector2(200, 100));
  EXPECT_EQ(put->transform()->position().x, kStart.x);
  stepper.Step(0.125);  // 0.375 s of unscaled time
  EXPECT_TRUE(put->activeSelf());

  GameObject* animGo = GameObject::CreateUI("AnimHand");
  animGo->SetActive(false);
  RectTransform::Of(animGo->transform())->SetParent(gameUi, false);
  GameObject* mask = GameObject::CreateUI("Spot");
  mask->transform()->SetParent(animGo->transform(), false);
  auto* anim = animGo->AddComponent<GuideHintUITargetAnimat>();
  anim->mask = mask;
  anim->showMask = true;
  anim->maskSize = 2;
  anim->targetPath = "GameUI/ShopButton";
  animGo->SetActive(true);
  stepper.Step(dt);
  EXPECT_TRUE(mask->activeSelf());
  // The mask starts at scale 7 and shrinks to maskSize. It moves to its target even with the scale
  // at zero; just the shrinking waits for scaled time.
  EXPECT_EQ(mask->transform()->localScale().x, 7);
  stepper.StepFrames(4);
  EXPECT_EQ(mask->transform()->localScale().x, 7);  // time scale 0
  EXPECT_EQ(mask->transform()->position().x, kShop.x);
  engine::Time::SetTimeScale(1);
  stepper.Step(0.25);
  // Halfway from 7 to 2 is 4.5, reached after 0.25 seconds. The shrink is therefore linear and
  // takes 0.5 seconds in all.
  EXPECT_FLOAT_EQ(mask->transform()->localScale().x, 4.5f);
  stepper.Step(0.25);
  EXPECT_EQ(mask->transform()->localScale().x, 2);
  // Re-enabled, the pieces stay hidden: the reveal is once per life.
  animGo->SetActive(false);
  animGo->SetActive(true);
  stepper.Step(dt);
  EXPECT_FALSE(mask->activeSelf());
}

TEST_F(GuideTest, TapsOnHandsRunTheirCallbackAndPassToTheControlBelow) {
  // A hand image in front of both buttons, stacked: StartButton under ShopButton at the same place.
  RectTransform::Of(shop->transform())->SetAnchoredPosition({-200, 0});
  // A higher sorting order puts this canvas before the game's, so the hand gets the tap first and
  // has to pass it on.
  GameObject* front = GameObject::CreateUI("FrontCanvas");
  front->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  front->AddComponent<engine::GraphicRaycaster>();
  GameObject* go = GameObject::CreateUI("Hand");
  go->SetActive(false);
  auto* rt = RectTransform::Of(go->transform());
  rt->SetParent(front->transform(), false);
  rt->SetAnchoredPosition({-200, 0});
  auto* hand = go->AddComponent<GuideHintUiTarget>();
  hand->handImage = go->AddComponent<engine::Image>();
  auto* passer = go->AddComponent<GuideTargetHand>();
  go->SetActive(true);
  int handTaps = 0;
  hand->SetClickAction([&] { ++handTaps; });
  // A path that finds nothing leaves the hand where it was placed, over the two stacked buttons.
  hand->targetPath = "NoSuchTarget";
  go->SetActive(true);
  TapAt(kStart);
  EXPECT_EQ(handTaps, 1);
  // The hand's own callback runs, and then the tap goes to the nearest control below. StartButton,
  // further down, gets nothing.
  EXPECT_EQ(clicks, std::vector<std::string>{"ShopButton"});  // the front button only, once

  // PassEvent: only listed objects receive the tap; an empty list swallows it.
  engine::Destroy(passer);
  auto* pass = go->AddComponent<PassEvent>();
  struct Row {
    std::vector<engine::Ref<GameObject>> valid;
    std::vector<std::string> clicked;
  };
  // The second row names the lower button: the tap skips ShopButton, which is in front but not
  // listed. The list decides who may receive the tap, not the depth alone.
  for (const Row& row : {Row{{}, {}}, Row{{start->gameObject()}, {"StartButton"}},
                         Row{{shop->gameObject()}, {"ShopButton"}}}) {
    clicks.clear();
    pass->ValidObject = row.valid;
    TapAt(kStart);
    EXPECT_EQ(clicks, row.clicked);
    // The flag and the hit list serve a single tap. Left set, the flag would make the next tap
    // look like a returning one.
    EXPECT_FALSE(pass->hasPassedEvent);
    EXPECT_TRUE(pass->results.empty());
  }
  // One tap with GuideTargetHand and three with PassEvent: the hand counts a tap even when it is
  // then swallowed.
  EXPECT_EQ(handTaps, 4);
}

TEST_F(GuideTest, PassEventIgnoresATapThatComesBackWhilePassing) {
  // Added after the buttons under the same parent, the passer is drawn over StartButton and so
  // receives the tap first.
  GameObject* go = GameObject::CreateUI("Passer");
  RectTransform::Of(go->transform())->SetParent(gameUi, false);
  RectTransform::Of(go->transform())->SetAnchoredPosition({-200, 0});
  go->AddComponent<engine::Image>();
  auto* pass = go->AddComponent<PassEvent>();
  // The passer is itself valid: passing the tap to its own object would come straight back.
  pass->ValidObject = {go, start->gameObject()};
  TapAt(kStart);
  EXPECT_TRUE(clicks.empty());  // the first valid hit is the passer itself; the returning tap is dropped
  EXPECT_FALSE(pass->hasPassedEvent);
}

// --- Timeline signals ---

TEST_F(GuideTest, SignalOperationsStopTheTimelineAsListedAndCallTheirCallback) {
  auto parsed = engine::TimelineAsset::Parse(R"({"format": "hunt-timeline/1", "duration": 10})", "Guide.playable");
  ASSERT_NE(parsed.asset, nullptr);
  GameObject* go = GameObject::Create("Director");
  // The director and its timeline are in place before the receiver wakes, so it can find its
  // director, which the ASSERT below confirms.
  go->SetActive(false);
  auto* director = go->AddComponent<engine::PlayableDirector>();
  director->playableAsset = parsed.asset;
  auto* receiver = go->AddComponent<GuideSignalReceiver>();
  go->SetActive(true);
  ASSERT_EQ(receiver->timeline.Get(), director);
  std::vector<std::string> called;
  using Field = GuideSignalReceiver::Callback GuideSignalReceiver::*;
  // The member pointer lets one loop cover every signal: it names the callback slot that belongs
  // to the method, and stops says whether the signal also halts the timeline.
  struct Row {
    const char* method;
    Field callback;
    bool stops;
  };
  const std::vector<Row> rows = {
      {"ShowMoney", &GuideSignalReceiver::OnShowMoney, false},
      {"ShowAnimalMoney1", &GuideSignalReceiver::OnShowAnimalMoney1, false},
      {"ShowAnimalMoney2", &GuideSignalReceiver::OnShowAnimalMoney2, false},
      {"Guide_Horse_ShowAngryDialog", &GuideSignalReceiver::On_Guide_Horse_ShowAngryDialog, false},
      {"Guide_Horse_CustomerBeginLeave", &GuideSignalReceiver::On_Guide_Horse_CustomerBeginLeave, false},
      {"Guide_RaityLoots_PigDie", &GuideSignalReceiver::On_Guide_RaityLoots_PigDie, false},
      {"Guide_RaityLoots_FollowDrops", &GuideSignalReceiver::On_Guide_RaityLoots_FollowDrops, false},
      {"PopUp", &GuideSignalReceiver::OnPopUp, true},
      {"Pause", &GuideSignalReceiver::OnPause, true},
      {"Guide_Hospital_Dialog1", &GuideSignalReceiver::On_Guide_Hospital_Dialog1, true},
      {"Guide_Hospital_Dialog2", &GuideSignalReceiver::On_Guide_Hospital_Dialog2, true},
      {"Guide_Hospital_Dialog3", &GuideSignalReceiver::On_Guide_Hospital_Dialog3, true},
      {"CarriedToHospital", &GuideSignalReceiver::OnCarried, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method);
    // A stop works by setting the root's speed to 0, so the speed is put back to 1; otherwise a
    // stop from an earlier row would carry over.
    director->playableGraph().GetRootPlayable(0).SetSpeed(1);
    receiver->OnSignal(row.method, {});  // unset: nothing but the stop
    EXPECT_EQ(director->playableGraph().GetRootPlayable(0).GetSpeed(), row.stops ? 0 : 1);
    // The slot is filled after the first signal, so that signal covers an empty slot. The two that
    // follow give the count of 2.
    receiver->*(row.callback) = GuideSignalReceiver::Callback([&, m = std::string(row.method)] { called.push_back(m); });
    receiver->OnSignal(row.method, {});
    receiver->OnSignal(row.method, {});  // a second stop keeps it stopped and calls again
    EXPECT_EQ(std::count(called.begin(), called.end(), row.method), 2);
  }
  receiver->OnSignal("Dance", {});
  // The unknown name is the one warning of the whole test, so none of the listed signals was taken
  // for unknown.
  EXPECT_EQ(log.Entries(ELogLevel::Warning).size(), 1u);
}

// Two signals work together here: the A signal carries text, which the receiver stores as the
// group, and the B signal carries the object to play at. A sound therefore uses the group of the
// latest A signal.
TEST_F(GuideTest, GuideSoundsGoThroughTheBridgeWithTheLastGroup) {
  GameObject* go = GameObject::Create("Director");
  auto* receiver = go->AddComponent<GuideSignalReceiver>();
  engine::Transform* a = GameObject::Create("A")->transform();
  engine::Transform* b = GameObject::Create("B")->transform();
  // Unset slots are skipped without the bridge's line.
  receiver->Play3dAudioFollowGunShot(a);
  receiver->Play3dAudioGuideByGroupB(a);
  EXPECT_TRUE(log.Entries(ELogLevel::Error).empty());
  std::vector<std::string> played;
  // The callbacks hold a reference to the local list, so both slots are emptied at the end, before
  // the list goes.
  TSBridge::Play3dAudioGuideByGroup = [&](TransformRef t, std::string group) { played.push_back(t->gameObject()->name + ":" + group); };
  TSBridge::Play3dAudioFollowGunShot = [&](TransformRef t) { played.push_back("shot " + t->gameObject()->name); };
  // Without a stored group the sound is still requested, with an empty name, which is the "A:" in
  // the result.
  receiver->Play3dAudioGuideByGroupB(a);  // none stored yet
  engine::SignalArgument group;
  group.kind = engine::SignalArgument::Kind::Text;
  group.text = "Birds";
  receiver->OnSignal("Play3dAudioGuideByGroupA", group);
  engine::SignalArgument at;
  at.kind = engine::SignalArgument::Kind::Object;
  at.object = b->gameObject();
  receiver->OnSignal("Play3dAudioGuideByGroupB", at);
  // The group stays after use: a second sound without a new A signal gets "Birds" again.
  receiver->Play3dAudioGuideByGroupB(a);
  receiver->OnSignal("Play3dAudioFollowGunShot", at);
  EXPECT_EQ(played, (std::vector<std::string>{"A:", "B:Birds", "A:Birds", "shot B"}));
  TSBridge::Play3dAudioGuideByGroup = {};
  TSBridge::Play3dAudioFollowGunShot = {};
}

// Records the clicks it takes, by object name.
struct ClickRecorder : engine::Behaviour, engine::IPointerClickHandler {
  ENGINE_COMPONENT(ClickRecorder, engine::Behaviour)
  static inline std::vector<std::string> clicks;
  // The list is static, so it collects the clicks of every recorder in order. The test empties it
  // before its first tap.
  void OnPointerClick(engine::PointerEventData&) override { clicks.push_back(gameObject()->name); }
};

// Reads a demo file byte for byte. HUNT_SOURCE_DIR has to be set, as its value goes straight into
// a path; a file that cannot be opened yields empty text.
std::string DemoFile(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::getenv("HUNT_SOURCE_DIR")) / "content/demo" / path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo's camera rig under the demo's layer table: a click on the input surface is passed on to the labels
// under it on "WorldUI" (and to nothing on "UI"), and a tap on such a label is no world tap.
TEST_F(GuideTest, TheDemoRigPassesClicksOnToWorldUiLabelsAndKeepsTheirTapsFromTheWorld) {
  RegisterUiTypes();
  engine::LayerTable layers;
  ASSERT_TRUE(layers.Load(std::filesystem::path(std::getenv("HUNT_SOURCE_DIR")) / "content/demo/Settings/Layers.json"));
  // The engine is given a pointer to this local table, so it has to be taken back before the
  // function returns. It is set before the rig is created because the prefab's layer names are
  // looked up in it.
  engine::LayerMask::SetCurrent(&layers);
  const int worldUi = engine::LayerMask::NameToLayer("WorldUI");
  ASSERT_GT(worldUi, 0);
  engine::AssetResult r = engine::ObjectTemplate::FromJson(DemoFile("Assets/_Project_Assets/Prefabs/Camera/CameraRig.prefab"), "CameraRig");
  ASSERT_TRUE(r.ok()) << r.message;
  GameObject* rig = engine::Instantiate(*std::static_pointer_cast<engine::ObjectTemplate>(r.asset));
  rig->transform()->Find("Main Camera")->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(engine::LayerMask::LayerToName(rig->transform()->Find("InputCanvas/InputSurface")->gameObject()->layer()), "Default");

  // World-space labels stand for a canvas drawn under the input surface's.
  GameObject* labels = GameObject::CreateUI("Labels");
  // The low order puts the labels behind the input surface. They cannot take a tap by themselves
  // and depend on the surface handing it down.
  labels->AddComponent<engine::Canvas>()->SetSortingOrder(-200);
  labels->AddComponent<engine::GraphicRaycaster>();
  auto label = [&](const char* name, int layer, Vector2 at) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(labels->transform(), false);
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition(at);
    go->SetLayer(layer);
    go->AddComponent<engine::Image>();
    go->AddComponent<ClickRecorder>();
    return go;
  };
  // The label at the canvas centre is at (540, 960) on screen, straight over the deer. The badge,
  // 400 higher, is at (540, 1360).
  GameObject* price = label("Price", worldUi, {0, 0});
  label("Badge", 5, {0, 400});
  // The deer sits under the price label, at the screen's centre, between the game's two buttons.
  GameObject* deer = GameObject::Create("Deer");
  deer->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 6});
  std::vector<std::string> world;
  RayManager::Instance->Register("Deer", "test", [&](engine::Transform* t) { world.push_back(t->gameObject()->name); });
  ClickRecorder::clicks.clear();
  stepper.Step(dt);

  TapAt({540, 960});   // the price label, over the deer
  TapAt({540, 1360});  // the badge, on "UI"
  EXPECT_EQ(ClickRecorder::clicks, std::vector<std::string>{"Price"});
  EXPECT_TRUE(world.empty());
  // The same point is tapped again without the label. The deer answering now shows that the label
  // was what kept the first tap from the world, not a ray that missed.
  price->SetActive(false);
  TapAt({540, 960});
  EXPECT_EQ(world, std::vector<std::string>{"Deer"});
  EXPECT_EQ(ClickRecorder::clicks, std::vector<std::string>{"Price"});
  engine::LayerMask::SetCurrent(nullptr);
}

}  // namespace
