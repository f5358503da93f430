/*
 * Tests three widgets on a canvas: a sliding switch, a button that repeats while held, and a cover
 * with a hole in it. SliderButtonTest supplies the canvas, the event system and the Box helper,
 * and the other two fixtures derive from it. Input comes as played touches or as direct handler
 * calls, and time passes when the stepper steps, so results can be counted in frames. Positions
 * are screen pixels on a 1080 x 1920 screen with the centre at (540, 960).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Time.h"
#include "platform/engine/TouchGestures.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"
#include "ui/widgets/LPressButton.h"
#include "ui/widgets/SliderButton.h"
#include "ui/widgets/UIOutImage.h"

namespace {

using namespace HuntGame;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class SliderButtonTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    // CameraRig, which would otherwise add the event system, is not used by these tests.
    AddEventSystem();
    GameObject* c = GameObject::CreateUI("Canvas");
    canvas = c->AddComponent<engine::Canvas>();
    c->AddComponent<engine::GraphicRaycaster>();
  }

  GameObject* Box(const char* name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    // Set after parenting and as an absolute position: a child given the same centre as its parent
    // sits in the parent's middle.
    rt->SetPosition({centre.x, centre.y, 0});
    return go;
  }

  // A switch of a 100-wide track at `centre`; the handle travels 200 (twice the track's width).
  SliderButton* MakeSwitch(engine::Transform* parent, Vector2 centre) {
    // Track and handle share one centre, so the handle starts at anchored position 0 and ends at
    // 200.
    GameObject* track = Box("Track", parent, centre, {100, 40});
    auto* bg = track->AddComponent<engine::Image>();
    GameObject* knob = Box("Handle", track->transform(), centre, {40, 40});
    auto* handleImage = knob->AddComponent<engine::Image>();
    auto* s = track->AddComponent<SliderButton>();
    s->BgImg = bg;
    s->handleImg = handleImage;
    s->handleParent = RectTransform::Of(track->transform());
    s->handle = RectTransform::Of(knob->transform());
    // Background and handle share one pair of sprites: left for the highlighted slots, right for
    // the pressed ones. A test can tell the switch's side from either image.
    s->BgHighlightedSprite = left;
    s->BgPressedSprite = right;
    s->handleHighlightedSprite = left;
    s->handlePressedSprite = right;
    s->OnChange.AddListener([this] { ++changes; });
    return s;
  }

  engine::Canvas* canvas = nullptr;
  std::shared_ptr<engine::Sprite> left = std::make_shared<engine::Sprite>(1, 1);
  std::shared_ptr<engine::Sprite> right = std::make_shared<engine::Sprite>(2, 2);
  int changes = 0;
};

TEST_F(SliderButtonTest, ATapSlidesForTenFramesAndChangesOnce) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  stepper.Step(dt);
  // The width is taken in the first step: twice the track's 100.
  EXPECT_FLOAT_EQ(s->handleParentWidth, 200);
  engine::TouchGestures g;
  g.Tap({540, 960});
  // Touches are applied by hand, one per step, because Play would not let the test count frames.
  g.Apply();
  stepper.Step(dt);  // press
  g.Apply();
  stepper.Step(dt);  // release: the click, and the first step in the same frame's update
  // Starts at 1 because the release step has already moved the handle. The limit of 20 makes a
  // switch that does not stop fail the count and not hang.
  int frames = 1;
  while (s->isMove && frames < 20) {
    g.Apply();
    stepper.Step(dt);
    ++frames;
  }
  // Ten frames for a value from 0 to 1 is 0.1 per frame.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(s->value, 1.0f);
  EXPECT_EQ(s->nowState, handlerState::right);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(s->BgImg->sprite(), right);
  EXPECT_EQ(s->handle->anchoredPosition(), Vector2(200, 0));
}

TEST_F(SliderButtonTest, ScriptedStateAndAHalfWaySlide) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  stepper.Step(dt);
  // The handle is at its new place after a single step, without the ten-frame slide of a tap.
  s->changeState(1);
  stepper.Step(dt);
  EXPECT_EQ(s->handle->anchoredPosition(), Vector2(200, 0));
  EXPECT_EQ(changes, 0) << "a scripted change raises nothing";

  s->changeState(0);
  // Starts the slide from the middle: the remaining 0.5 at 0.1 per frame takes five frames.
  s->value = 0.5f;
  engine::PointerEventData data;
  s->OnPointerClick(data);
  // Starts at 0 here, since the click handler was called directly and no frame has passed.
  int frames = 0;
  while (s->isMove && frames < 20) {
    stepper.Step(dt);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(s->nowState, handlerState::right);
  EXPECT_EQ(changes, 1);
}

TEST_F(SliderButtonTest, PressedTintOnlyWithLucency) {
  SliderButton* s = MakeSwitch(canvas->transform(), {540, 960});
  s->color = engine::Color(0.5f, 0.6f, 0.7f, 1);
  engine::PointerEventData data;
  s->OnPointerDown(data);
  // Without lucency a press leaves the image white, although color is set.
  EXPECT_EQ(s->BgImg->color(), engine::Color::white());
  s->lucency = true;
  s->OnPointerDown(data);
  EXPECT_EQ(s->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.9f));
  EXPECT_EQ(s->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 0.95f));
  // The pressed alpha is written into color itself, which keeps the handle's 0.95. The release
  // below has to bring both images back to alpha 1.
  EXPECT_FLOAT_EQ(s->color.a, 0.95f);
  s->OnPointerUp(data);
  EXPECT_EQ(s->BgImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
  EXPECT_EQ(s->handleImg->color(), engine::Color(0.5f, 0.6f, 0.7f, 1));
}

TEST_F(SliderButtonTest, ADragOnTheSwitchLeavesTheScrollViewInPlace) {
  GameObject* view = Box("View", canvas->transform(), {540, 960}, {800, 400});
  view->AddComponent<engine::Image>();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetVertical(false);
  // The content is 2000 wide in an 800-wide view, so there is room to scroll sideways and a still
  // content means the drag was not passed on.
  GameObject* content = Box("Content", view->transform(), {540, 960}, {2000, 400});
  auto* contentRt = RectTransform::Of(content->transform());
  scroll->SetContent(contentRt);
  MakeSwitch(content->transform(), {400, 960});
  stepper.Step(dt);
  const Vector2 start = contentRt->anchoredPosition();

  engine::TouchGestures onSwitch;
  // The track covers x = 350 to 450, so this drag starts on the switch and the switch takes it.
  onSwitch.Drag({400, 960}, {100, 960}, 6);
  Play(onSwitch);
  EXPECT_EQ(contentRt->anchoredPosition(), start);

  engine::TouchGestures beside;
  // Starts well to the right of the track, so the scroll view takes the drag. The check asks for
  // 100 of the 300 pixels, leaving room for the drag threshold.
  beside.Drag({800, 960}, {500, 960}, 6);
  Play(beside);
  EXPECT_LT(contentRt->anchoredPosition().x, start.x - 100);
}

}  // namespace

namespace {

class HollowOutTest : public SliderButtonTest {
 protected:
  // A full-screen cover with a hole over a 200 x 100 target at `centre`.
  UIOutImage* Cover(Vector2 centre, bool realtime = false) {
    // Each call replaces target, so a test with two covers must save the first target before it
    // makes the second cover.
    target = Box("Target", canvas->transform(), centre, {200, 100});
    GameObject* go = Box("Cover", canvas->transform(), {540, 960}, {1080, 1920});
    // Inactive until inner_trans and realtimeRefresh are set, so the cover first becomes active
    // with both in place.
    go->SetActive(false);
    auto* cover = go->AddComponent<UIOutImage>();
    cover->inner_trans = RectTransform::Of(target->transform());
    cover->realtimeRefresh = realtime;
    go->SetActive(true);
    return cover;
  }
  static engine::UIMesh MeshOf(UIOutImage* g) {
    // Builds the mesh at once, so a test can read it without stepping a frame.
    g->Rebuild();
    return g->mesh();
  }

  GameObject* target = nullptr;
};

TEST_F(HollowOutTest, TheFrameAndItsRoundedCorners) {
  UIOutImage* cover = Cover({540, 960});
  engine::UIMesh m = MeshOf(cover);
  // Eight frame vertices plus four corner fans. A fan of n triangles has its corner and n + 1 arc
  // points, so with n = 6 the total is 8 + 4 * 8 = 40. The triangles are 8 for the frame and 4 * 6
  // for the fans, 32 in all.
  ASSERT_EQ(m.vertices.size(), 40u);
  EXPECT_EQ(m.triangles.size(), 32u * 3);
  // Relative to the cover's centre, which is also the target's: half of 200 x 100 to each side.
  EXPECT_EQ(cover->innerLeftBottom(), Vector2(-100, -50));
  EXPECT_EQ(cover->innerRightTop(), Vector2(100, 50));
  EXPECT_EQ(m.vertices[0].position, engine::Vector3(-540, -960, 0));
  // Bottom-left fan: corner, arc start r = 20 above it, last arc point r to its right.
  EXPECT_EQ(m.vertices[8].position, engine::Vector3(-100, -50, 0));
  EXPECT_EQ(m.vertices[9].position, engine::Vector3(-100, -30, 0));
  // Compared with a tolerance because the end of the arc is a computed point.
  EXPECT_NEAR(m.vertices[15].position.x, -80, 1e-4);
  EXPECT_NEAR(m.vertices[15].position.y, -50, 1e-4);
  EXPECT_FLOAT_EQ(m.vertices[8].uv0.x, 0.0f);   // -100 / 200 + 0.5
  EXPECT_FLOAT_EQ(m.vertices[8].uv0.y, 0.0f);   // -50 / 100 + 0.5
  EXPECT_EQ(m.vertices[4].uv0, engine::Vector4()) << "frame vertices keep uv 0";

  struct Case {
    float radius;
    int triangles;
    float storedRadius;
    int storedTriangles;
    float r;
  };
  // Radius works inversely: on the 200-wide hole 10 gives r = 200 / 10 = 20, while 1 and 0 give
  // 100, half the width. A negative Radius is stored as 0, and a TriangleNum below 1 as 1.
  const Case cases[] = {{1, 6, 1, 6, 100}, {-3, 6, 0, 6, 100}, {10, 0, 10, 1, 20}, {10, -4, 10, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.triangles);
    cover->Radius = c.radius;
    cover->TriangleNum = c.triangles;
    m = MeshOf(cover);
    // The rebuild writes the corrected values back into the public fields.
    EXPECT_EQ(cover->Radius, c.storedRadius);
    EXPECT_EQ(cover->TriangleNum, c.storedTriangles);
    EXPECT_EQ(m.vertices.size(), 8u + 4u * (2u + c.storedTriangles));
    EXPECT_EQ(m.vertices[9].position, engine::Vector3(-100, -50 + c.r, 0));
  }

  cover->ShowHollowOut = false;
  m = MeshOf(cover);
  // The eight frame vertices remain, but the two triangles use just the outer four and cover the
  // full rectangle.
  EXPECT_EQ(m.vertices.size(), 8u);
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

TEST_F(HollowOutTest, WithoutATargetTheHoleIsAPointAtTheOrigin) {
  GameObject* go = Box("Cover", canvas->transform(), {540, 960}, {1080, 1920});
  auto* cover = go->AddComponent<UIOutImage>();
  engine::UIMesh m = MeshOf(cover);
  ASSERT_EQ(m.vertices.size(), 40u);
  EXPECT_EQ(m.vertices[4].position, engine::Vector3(0, 0, 0));
  EXPECT_EQ(m.vertices[6].position, engine::Vector3(0, 0, 0));
  // The hole is 0 wide and 0 high here. The uv divides by these sizes, and 0 / 0 would give NaN.
  for (const engine::UIVertex& v : m.vertices) {
    EXPECT_FALSE(std::isnan(v.uv0.x));
    EXPECT_FALSE(std::isnan(v.uv0.y));
  }
}

TEST_F(HollowOutTest, TheHoleFollowsAMovingTargetOnlyWithRealtimeRefresh) {
  UIOutImage* fixed = Cover({540, 960});
  // Kept because the next Cover call overwrites target.
  GameObject* first = target;
  UIOutImage* live = Cover({540, 960}, true);
  stepper.Step(dt);
  first->transform()->SetPosition({640, 960, 0});
  target->transform()->SetPosition({640, 960, 0});
  stepper.Step(dt);
  EXPECT_EQ(fixed->innerLeftBottom(), Vector2(-100, -50));
  // The target moved 100 to the right, so the hole's left edge goes from -100 to 0. The cover
  // without realtimeRefresh keeps -100.
  EXPECT_EQ(live->innerLeftBottom(), Vector2(0, -50));
  EXPECT_EQ(live->mesh().vertices[4].position, engine::Vector3(0, -50, 0)) << "rebuilt the same frame";
}

TEST_F(HollowOutTest, ATapInTheHoleReachesTheButtonBelow) {
  // Created before the cover, so the cover lies on top and gets the first chance at a tap.
  GameObject* below = Box("Below", canvas->transform(), {540, 960}, {1080, 1920});
  below->AddComponent<engine::Image>();
  auto* button = below->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  UIOutImage* cover = Cover({540, 960});
  stepper.Step(dt);

  engine::TouchGestures inHole;
  inHole.Tap({540, 960});
  Play(inHole);
  EXPECT_EQ(clicks, 1);

  engine::TouchGestures onFrame;
  onFrame.Tap({200, 400});
  Play(onFrame);
  EXPECT_EQ(clicks, 1) << "the frame takes the tap";

  engine::TouchGestures inRoundedCorner;
  // The hole's box starts at (440, 910) and its corner arc has its centre at (460, 930). The tap
  // is 19 away on both axes, about 26.9 in all, which is more than r = 20, so it lands on the
  // corner fan.
  inRoundedCorner.Tap({441, 911});  // inside the hole's box, outside its rounded corner
  Play(inRoundedCorner);
  EXPECT_EQ(clicks, 1);

  cover->ShowHollowOut = false;
  // ShowHollowOut is a plain field, so the cover is marked dirty and a frame stepped for the
  // change to take effect.
  cover->SetAllDirty();
  stepper.Step(dt);
  engine::TouchGestures again;
  again.Tap({540, 960});
  Play(again);
  EXPECT_EQ(clicks, 1) << "without the hole the whole rectangle hits";
}

}  // namespace

namespace {

class LPressButtonTest : public SliderButtonTest {
 protected:
  void SetUp() override {
    SliderButtonTest::SetUp();
    // One sixteenth of a second, an exact binary fraction, so held time adds up without rounding
    // and 16 frames make one second.
    dt = 0.0625;
    GameObject* go = Box("Plus", canvas->transform(), {540, 960}, {200, 200});
    go->AddComponent<engine::Image>();
    button = go->AddComponent<LPressButton>();
    button->onClick().AddListener([this] {
      ++clicks;
      // Sampled inside the click and just during a long press, so minInterval holds the shortest
      // interval that was in force at a repeat.
      if (button->isLongPress()) minInterval = std::min(minInterval, button->repeatInterval());
    });
    stepper.Step(dt);
  }
  // ResetUiStatics does not cover the time scale, so a test that sets it to 0 would otherwise stop
  // time for the next one.
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // Press, rest `frames` frames, release; answers the clicks.
  int Hold(int frames) {
    // Cleared here, so the result counts this hold alone.
    clicks = 0;
    engine::TouchGestures g;
    g.Press({540, 960}).Hold(frames).Release();
    while (g.Apply()) stepper.Step(dt);
    return clicks;
  }
  float Scale() const { return button->transform()->localScale().x; }

  LPressButton* button = nullptr;
  int clicks = 0;
  // Starts above the first repeat interval of 0.1, so the first sample replaces it.
  float minInterval = 1;
};

TEST_F(LPressButtonTest, ATapClicksOnceWithItsSqueeze) {
  engine::TouchGestures g;
  g.Tap({540, 960});
  Play(g);
  EXPECT_EQ(clicks, 1);
  // Play has just ended and the squeeze is still running; the ten frames below, 0.625 s, let it
  // return to full size.
  EXPECT_LT(Scale(), 1.0f) << "squeezing";
  stepper.StepFrames(10, dt);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(button->isLongPress());
}

TEST_F(LPressButtonTest, AHoldRepeatsWithAShrinkingInterval) {
  // Down in frame 0, held 0.0625 s more each frame: the threshold 0.2 is passed in frame 4.
  EXPECT_EQ(Hold(3), 1) << "released before the threshold: a tap";
  // Clicks in frames 4 and 6 to 16: the interval falls from 0.1 to about 0.07, then below one frame.
  EXPECT_EQ(Hold(16), 12) << "one second held";
  // The interval shrinks during the hold but stops at a lower limit. It is checked both at the
  // clicks and after the release.
  EXPECT_GE(minInterval, LPressButton::kMinRepeatInterval);
  EXPECT_GE(button->repeatInterval(), LPressButton::kMinRepeatInterval);
  EXPECT_LT(button->repeatInterval(), 0.03f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the release resets the scale";
  const int after = clicks;
  stepper.StepFrames(4, dt);
  EXPECT_EQ(clicks, after) << "no click on release";
}

TEST_F(LPressButtonTest, ExactlyTheThresholdIsNotYetALongPress) {
  // 0.25 is exactly four frames of 0.0625, so the held time meets the threshold without rounding
  // and the test can tell greater from greater-or-equal.
  button->longPressThreshold = 0.25f;
  clicks = 0;
  engine::TouchGestures g;
  g.Press({540, 960}).Hold(10);
  // Frame 0 is the press and frames 1 to 4 add 0.25 s. The gesture holds for 10 frames, so no
  // release, and no tap click, falls inside the test.
  for (int frame = 0; frame <= 4; ++frame) {
    g.Apply();
    stepper.Step(dt);
  }
  EXPECT_EQ(clicks, 0) << "held 0.25 s";
  g.Apply();
  stepper.Step(dt);
  EXPECT_EQ(clicks, 1) << "the next frame clicks at once";
}

TEST_F(LPressButtonTest, AtTimeScaleZeroTheRepeatGoesOnAndTheIntervalHolds) {
  engine::Time::SetTimeScale(0);
  // Held time must run on unscaled time, or the threshold would not be reached. The shrinking
  // follows scaled time, so the interval stays at its starting 0.1.
  const int n = Hold(16);
  EXPECT_GT(n, 3);
  EXPECT_FLOAT_EQ(button->repeatInterval(), 0.1f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(LPressButtonTest, WithoutLongPressItOnlyTaps) {
  button->longPressEnable = false;
  // The same hold gives 12 clicks with long press enabled; here the release counts as one ordinary
  // tap.
  EXPECT_EQ(Hold(16), 1);
}

}  // namespace
