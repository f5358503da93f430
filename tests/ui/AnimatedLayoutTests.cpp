/*
 * Tests the animated layout widgets, and the tween helpers beside them, by stepping frames by hand
 * and comparing positions, sizes, alpha, scale and offsets with worked-out numbers. The fixture
 * supplies a canvas and helpers that put sized boxes below it; a test attaches the widget under
 * test, advances the stepper and reads the result back. The count of active tweens tells a glide
 * from a snap, and must return to zero once a layout is steady. Time scale is global state, so the
 * tests that change it set it back to 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/packages/Tween.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptEnv.h"
#include "ui/Bindings.h"
#include "ui/UiFixture.h"
#include "ui/UiScripts.h"
#include "ui/screen/UIAdapter.h"
#include "ui/widgets/AnimatedLayout.h"
#include "util/Bindings.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class AnimatedLayout : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<engine::Canvas>();
    canvas = c->transform();
  }
  // The script environment goes first, while the binding table it was built on is still alive.
  void TearDown() override { env.reset(); }

  RectTransform* Box(const char* name, engine::Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
  }

  // A list of rows of height 100 that keep their own heights.
  AnimationVerticalLayoutGroup* MakeList(int rows, std::vector<RectTransform*>& out) {
    RectTransform* list = Box("List", canvas, {300, 600});
    auto* group = list->gameObject()->AddComponent<AnimationVerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    for (int i = 0; i < rows; ++i) out.push_back(Box("Row", list, {300, 100}));
    return group;
  }

  // The box starts with height 0; the layout pass later writes Height into its size, so H() is
  // meaningful only after a step.
  VElement* Element(const char* name, engine::Transform* parent, float height, float top = 0, float bottom = 0) {
    RectTransform* rt = Box(name, parent, {200, 0});
    auto* e = rt->gameObject()->AddComponent<VElement>();
    e->Height = height;
    e->PaddingTop = top;
    e->PaddingBottom = bottom;
    return e;
  }
  // Lower means more negative. A list row reports its centre, so a 100-high row at the top reads
  // -50; a VElement has its pivot on the top edge and reads 0 there, or minus its top padding.
  static float Y(const engine::Component* c) { return RectTransform::Of(c->transform())->anchoredPosition().y; }
  static float H(const engine::Component* c) { return RectTransform::Of(c->transform())->sizeDelta().y; }

  // The table must be filled before the environment is made from it. Only tests that run script
  // code need to call this.
  void StartScripts() {
    script::RegisterEngineBindings(table);
    RegisterUtilBindings(table);
    RegisterUiBindings(table);
    env = std::make_unique<script::ScriptEnv>(std::make_shared<testsupport::NoScriptModules>(), -1, table, script::ScriptEnvOptions{});
  }
  std::string Run(const std::string& code) {
    return testsupport::RunAsText(*env, code);
  }

  engine::Transform* canvas = nullptr;
  script::BindingTable table;
  std::unique_ptr<script::ScriptEnv> env;
};

TEST_F(AnimatedLayout, AnInsertedRowLandsWhileTheOthersGlideOutQuad) {
  std::vector<RectTransform*> rows;
  MakeList(3, rows);
  stepper.StepFrames(2, dt);
  // Row centres for heights of 100: -50, -150 and -250.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[i]->anchoredPosition().y, -50.0f - 100.0f * i) << "first pass: at once";
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 0) << "nothing glides into its first place";

  RectTransform* added = Box("Added", rows[0]->parent(), {300, 100});
  added->SetAsFirstSibling();
  // Each old row goes 100 down; its glide fraction per frame must trace OutQuad over 0.6 s.
  std::vector<std::vector<float>> fractions(3);
  // Eight frames of 0.125 s cover the 0.6 s glide even if it starts a frame late.
  for (int frame = 0; frame < 8; ++frame) {
    stepper.Step(dt);
    EXPECT_EQ(added->anchoredPosition().y, -50.0f) << "the new row lands at once, frame " << frame;
    // Row i leaves -50 - 100i for a place 100 lower, so the distance covered over 100 is the
    // fraction: row 0 at -125 gives 0.75.
    for (int i = 0; i < 3; ++i) fractions[i].push_back((-50.0f - 100.0f * i - rows[i]->anchoredPosition().y) / 100.0f);
    EXPECT_LE(pkg::Tweens::ActiveCount(), 3) << "a moved row must not start another pass, frame " << frame;
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The glide may start in the frame of the pass or the next one: find the phase from the first moved frame.
    std::size_t first = 0;
    while (first < fractions[i].size() && fractions[i][first] == 0.0f) ++first;
    // A row that did not move at all would leave first past the end, and the indexing below needs
    // a valid element.
    ASSERT_LT(first, fractions[i].size());
    // The phase is how many whole frames of the curve had run at the first visible movement; -1
    // means no frame count fits. Five is enough, since 5 * 0.125 s already exceeds 0.6 s.
    int phase = -1;
    for (int k = 0; k <= 5 && phase < 0; ++k)
      if (std::abs(fractions[i][first] - pkg::EaseFraction(pkg::Ease::OutQuad, static_cast<float>(k * dt), 0.6f)) < 1e-4f)
        phase = k;
    ASSERT_GE(phase, 1) << "first fraction " << fractions[i][first];
    for (std::size_t f = first; f < fractions[i].size(); ++f) {
      // Later samples follow from the phase. The clamp holds the expected value at the end of the
      // curve for frames after 0.6 s.
      const float t = std::min(static_cast<float>((phase + static_cast<int>(f - first)) * dt), 0.6f);
      EXPECT_NEAR(fractions[i][f], pkg::EaseFraction(pkg::Ease::OutQuad, t, 0.6f), 1e-4f) << "frame " << f;
    }
    EXPECT_EQ(fractions[i].back(), 1.0f) << "lands exactly";
  }
  // Half way through 0.6 s an OutQuad glide is three quarters done, a linear one half.
  EXPECT_NEAR(pkg::EaseFraction(pkg::Ease::OutQuad, 0.3f, 0.6f), 0.75f, 1e-6f);
  stepper.StepFrames(4, dt);
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 0) << "a steady list starts no glides";
}

TEST_F(AnimatedLayout, UnscaledGlidesMoveAtTimeScaleZero) {
  std::vector<RectTransform*> rows;
  auto* group = MakeList(2, rows);
  stepper.StepFrames(2, dt);
  // The same reorder runs twice, first with glides on scaled time, then on unscaled time.
  for (bool scaled : {true, false}) {
    SCOPED_TRACE(scaled);
    group->m_ScaledTime = scaled;
    // Time stops before the reorder, so the glide begins while paused.
    engine::Time::SetTimeScale(0);
    rows[1]->SetAsFirstSibling();
    // Keeps rows in sibling order, so that rows[0] is the top one and the same numbers hold in
    // both rounds.
    std::swap(rows[0], rows[1]);
    stepper.StepFrames(10, dt);
    // The former top row has to go from -50 to -150. Ten frames are 1.25 s of unscaled time, ample
    // for an unscaled glide to land, while a scaled one must not have arrived.
    EXPECT_EQ(rows[1]->anchoredPosition().y == -150.0f, !scaled) << "paused scaled glides stand still";
    engine::Time::SetTimeScale(1);
    // With time running again, one second lets the scaled glide finish, so the next round starts
    // from a settled list.
    stepper.StepFrames(8, dt);
    EXPECT_EQ(rows[1]->anchoredPosition().y, -150.0f);
    EXPECT_EQ(rows[0]->anchoredPosition().y, -50.0f);
  }
}

TEST_F(AnimatedLayout, NestedElementsShrinkAndRiseByTweenAndOtherwiseSnap) {
  RectTransform* contentRt = Box("Content", canvas, {200, 0});
  auto* content = contentRt->gameObject()->AddComponent<VContent>();
  VElement* a = Element("A", contentRt, 100, 10, 5);
  VElement* b = Element("B", contentRt, 50);
  VElement* group = Element("Group", contentRt, 0, 20);
  // The group's own height of 0 is replaced by the sum of its children, counting at most
  // MaxShowChildSize of them: 3 * 40 = 120.
  group->ChildsControlHeight = true;
  group->MaxShowChildSize = 3;
  std::vector<VElement*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Element("Item", group->transform(), 40));

  stepper.StepFrames(2, dt);
  EXPECT_EQ(Y(a), -10.0f);
  // A takes 10 + 100 + 5 = 115, so B's top is at -115; B's 50 puts the group's slot at 165, and
  // its top padding of 20 moves it to 185.
  EXPECT_EQ(Y(b), -115.0f);
  EXPECT_EQ(group->Height, 120.0f) << "only the first three items count";
  EXPECT_EQ(Y(group), -(165.0f + 20.0f));
  EXPECT_EQ(Y(items[4]), -160.0f) << "all five are placed";
  // A with padding, B, and the group's 20 + 120 add up to 305.
  EXPECT_EQ(H(content), 115.0f + 50.0f + 140.0f) << "the list's height sums every element, uncapped";
  EXPECT_EQ(RectTransform::Of(a->transform())->pivot(), Vector2(0.5f, 1.0f));
  stepper.StepFrames(10, dt);
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 0) << "a steady list starts no tweens";

  // Growing snaps; those below move down and snap too.
  a->Height = 150;
  // One step is enough for a snap: B's top is now at 10 + 150 + 5 = 165.
  stepper.Step(dt);
  EXPECT_EQ(H(a), 150.0f);
  EXPECT_EQ(Y(b), -165.0f);
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 0);

  // Shrinking glides linearly over 0.2 s, and the rows below rise the same way.
  a->Height = 50;
  // Finer steps than dt, so that a 0.2 s tween can be sampled on its way. This one starts the
  // tweens, and the four below add 0.25 s, which is enough to finish them.
  stepper.Step(0.0625);
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 3) << "A's size, B's and Group's rise";
  std::vector<float> sizes, ys;
  for (int i = 0; i < 4; ++i) {
    stepper.Step(0.0625);
    sizes.push_back(H(a));
    ys.push_back(Y(b));
  }
  // The first sample must lie strictly between the two heights, which rules out a snap.
  EXPECT_GT(sizes[0], 50.0f);
  EXPECT_LT(sizes[0], 150.0f);
  EXPECT_GT(sizes[0], sizes[1]);
  EXPECT_EQ(sizes.back(), 50.0f);
  // With A at 50, B rises to 10 + 50 + 5 = 65 and the group's slot to 115.
  EXPECT_EQ(ys.back(), -65.0f);
  EXPECT_EQ(Y(group), -(115.0f + 20.0f));
  stepper.StepFrames(4, dt);
  EXPECT_EQ(pkg::Tweens::ActiveCount(), 0);

  // An inactive element leaves the list on the next frame.
  b->gameObject()->SetActive(false);
  stepper.Step(dt);
  // A and Group remain; the five items belong to the group and are not counted here.
  EXPECT_EQ(content->childs().size(), 2u);
  EXPECT_EQ(H(content), 65.0f + 140.0f);
}

TEST_F(AnimatedLayout, AGrowingElementKeepsItsBottomInView) {
  RectTransform* scrolled = Box("Scrolled", canvas, {200, 0});
  scrolled->gameObject()->AddComponent<VContent>();
  Element("Above", scrolled, 600);
  VElement* tail = Element("Tail", scrolled, 200);
  // The first argument is the height of the visible window, the second the content to scroll. 800
  // - 500 gives the 300 expected below.
  tail->StartControlInView(500, scrolled);
  stepper.StepFrames(2, dt);
  // Its bottom lies 800 below the content's top: the content scrolls to 300.
  EXPECT_EQ(scrolled->anchoredPosition().y, 300.0f);
  // At 400 the tail's bottom is already inside the window, so the control has nothing to do and
  // must leave the position alone.
  scrolled->SetAnchoredPosition({0, 400});
  stepper.Step(dt);
  EXPECT_EQ(scrolled->anchoredPosition().y, 400.0f) << "never scrolled back";
  tail->EndControlInView();
  // The bottom moves to 600 + 600 = 1200, which would call for a scroll to 700 if the control were
  // still on.
  tail->Height = 600;
  stepper.Step(dt);
  EXPECT_EQ(scrolled->anchoredPosition().y, 400.0f);
}

TEST_F(AnimatedLayout, AFadeCallbackReachesTheScript) {
  RectTransform* list = Box("List", canvas, {200, 0});
  list->gameObject()->AddComponent<VContent>();
  VElement* faded = Element("Faded", list, 50);
  auto* group = faded->gameObject()->AddComponent<engine::CanvasGroup>();
  // This element has no CanvasGroup, so its fade has nothing to act on.
  Element("Plain", list, 50);
  StartScripts();
  stepper.Step(dt);
  EXPECT_EQ(Run(R"((() => {
    globalThis.calls = [];
    const find = (n) => host.engine.GameObject.Find(n).GetComponent(host.HuntGame.VElement);
    find("Faded").Fade(0, 0.5, () => calls.push("Faded"));
    find("Plain").Fade(0, 0.5, () => calls.push("Plain"));
    return find("Faded").GetTotalHeight();
  })())"),
            "50");
  engine::Time::SetTimeScale(0);  // the fade runs on unscaled time
  stepper.StepFrames(2, dt);
  // Two frames are 0.25 s, half of the fade: alpha is at 0.5 and neither callback has run.
  EXPECT_EQ(Run("calls.join()"), "");
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
  // Five frames in all make 0.625 s, past the end of the 0.5 s fade.
  stepper.StepFrames(3, dt);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(Run("calls.join()"), "Faded") << "without a canvas group the callback never runs";
}

TEST_F(AnimatedLayout, TabletsGetSideMarginsAndPhonesKeepTheirs) {
  struct Row {
    const char* name;
    int w, h;
    bool withMatcher;
    Vector2 offsetMin, offsetMax;
  };
  // Margins of 60 and 80 appear as offsetMin.x = 60 and offsetMax.x = -80, as the right edge moves
  // inwards. The last row has the tablet's resolution but no matcher, and must get no margins.
  for (const Row& r : {Row{"phone", 1080, 1920, true, {0, 0}, {0, 0}}, Row{"tablet", 1536, 2048, true, {60, 0}, {-80, 0}},
                       Row{"no matcher", 1536, 2048, false, {0, 0}, {0, 0}}}) {
    SCOPED_TRACE(r.name);
    engine::Screen::SetResolution(r.w, r.h);
    GameObject* root = GameObject::CreateUI("Root");
    root->AddComponent<engine::Canvas>();
    if (r.withMatcher) {
      root->AddComponent<engine::CanvasScaler>();
      root->AddComponent<CanvasScalerAutoMatch>();
    }
    // The matcher gets a frame of its own before the panel that depends on it exists.
    stepper.Step(dt);
    RectTransform* panel = Box("Panel", root->transform(), {0, 0});
    // Anchors stretched over the whole parent make the offsets plain distances from its edges.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    auto* layout = panel->gameObject()->AddComponent<RUFLeftRightLayout>();
    layout->leftRightForIpad = {60, 80};
    stepper.Step(dt);
    EXPECT_EQ(panel->offsetMin(), r.offsetMin);
    EXPECT_EQ(panel->offsetMax(), r.offsetMax);
    engine::DestroyImmediate(root);
    // Clears what the matcher left in its statics; otherwise the tablet's result could carry over
    // into the row without a matcher.
    CanvasScalerAutoMatch::ResetStatics();
  }
}

TEST_F(AnimatedLayout, TheTextureScrollsWithGameTimeAndHoldsWhilePaused) {
  RectTransform* rt = Box("Water", canvas, {100, 100});
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  auto material = std::make_shared<engine::Material>();
  image->SetMaterial(material);
  auto* uv = rt->gameObject()->AddComponent<UVOffset>();
  uv->USpeed = 0.5f;
  uv->VSpeed = -2;
  stepper.StepFrames(4, dt);
  const float t = static_cast<float>(engine::Time::time());
  // At time zero the offset check below would hold even if nothing scrolled.
  EXPECT_GT(t, 0);
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f * t, -2 * t));
  const Vector2 before = material->mainTextureOffset();
  engine::Time::SetTimeScale(0);
  stepper.StepFrames(3, dt);
  EXPECT_EQ(material->mainTextureOffset(), before) << "paused: the last offset, never infinite or NaN";
  engine::Time::SetTimeScale(2);
  stepper.Step(dt);
  const float t2 = static_cast<float>(engine::Time::time());
  // The offset is speed times game time divided by the time scale. At scale 2 and a game time of
  // 1.5 s, that makes 0.375 and -1.5.
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f * t2 / 2, -2 * t2 / 2));
  engine::Time::SetTimeScale(1);
}

TEST_F(AnimatedLayout, LightTweensTargetTheLight) {
  GameObject* go = GameObject::Create("Sun");
  auto* light = go->AddComponent<engine::Light>();
  light->intensity = 1;
  LightTweenExtension::DOIntensity(light, 3, 0.5f).SetEase(pkg::Ease::Linear);
  LightTweenExtension::DOColor(light, engine::Color(1, 0, 0, 0.5f), 0.5f).SetEase(pkg::Ease::Linear);
  // Six frames are 0.75 s, so both 0.5 s tweens have ended and the end values must be exact.
  stepper.StepFrames(6, dt);
  EXPECT_EQ(light->intensity, 3.0f);
  EXPECT_EQ(light->color, engine::Color(1, 0, 0, 0.5f));
  LightTweenExtension::DOIntensity(light, 0, 1);
  LightTweenExtension::DOColor(light, engine::Color(0, 0, 0, 1), 1);
  // The earlier tweens are finished, so only the two just started are left to kill.
  EXPECT_EQ(pkg::Tweens::Kill(light), 2) << "both are found by their light";
  EXPECT_THROW(LightTweenExtension::DOIntensity(nullptr, 1, 1), engine::NullReferenceError);
}

TEST_F(AnimatedLayout, TheLevelUpPopReplaysAndStopsAtZero) {
  RectTransform* rt = Box("Pop", canvas, {100, 100});
  rt->gameObject()->AddComponent<engine::Image>();
  auto* vfx = rt->gameObject()->AddComponent<RUFLevelUpVFX>();
  vfx->endScale = 2;
  stepper.Step(dt);
  EXPECT_EQ(rt->localScale().x, 0.0f) << "prepared, not playing";
  stepper.StepFrames(4, dt);
  EXPECT_EQ(rt->localScale().x, 0.0f);
  // The second round shows that a pop which ran to its end can be played again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    vfx->Play();
    stepper.StepFrames(6, dt);  // 0.75 s: popped and holding
    EXPECT_EQ(rt->localScale().x, 2.0f);
    // At 1.5 s the pop is over and the scale is back at zero.
    stepper.StepFrames(6, dt);
    EXPECT_EQ(rt->localScale().x, 0.0f);
  }
  vfx->Play();
  // Stops a quarter of a second in, while the pop is visible.
  stepper.StepFrames(2, dt);
  EXPECT_GT(rt->localScale().x, 0.0f);
  vfx->Stop();
  // No step lies between Stop and this check, so Stop itself must reset the scale.
  EXPECT_EQ(rt->localScale().x, 0.0f);
}

}  // namespace
