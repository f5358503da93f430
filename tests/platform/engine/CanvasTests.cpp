/*
 * Checks how canvases size and place themselves, how rectangles inside them are laid out, and how
 * screen points map back onto them. The path runs from the screen size through the scaler's factor
 * to the canvas size in units, then through anchors, pivot and offsets to a child's rectangle and
 * its world corners. The tests also cover nested canvases, components refused on plain transforms,
 * objects built from JSON templates, and hit tests with and without a camera. The screen size is
 * shared state that the fixture resets around a test, so expected values start from 1080 by 1920
 * unless a test sets another resolution.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::RenderMode;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

constexpr float kTol = 2e-3f;

void ExpectNear(const Vector2& actual, const Vector2& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Looks for a part of the text among error entries, so a test need not repeat the whole message.
bool LoggedErrorContaining(const testsupport::LogCapture& log, const std::string& part) {
  for (const engine::LogEntry& e : log.Entries(engine::ELogLevel::Error))
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

class CanvasTest : public ::testing::Test {
 protected:
  // A resolution left behind by another test would shift the pixel values expected here, hence the
  // reset on both sides of a test.
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }

  // Makes a UI object, with no parent when parent is null. The cast relies on CreateUI giving the
  // object a RectTransform, which UiComponentsAreRefusedOnPlainTransforms checks.
  RectTransform* MakeUI(const std::string& name, RectTransform* parent) {
    GameObject* go = GameObject::CreateUI(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Passing false drops the demand to keep the world position, so the new rectangle is laid out
    // from its own values under the parent.
    if (parent != nullptr) rt->SetParent(parent, false);
    return rt;
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas") {
    return MakeUI(name, nullptr)->gameObject()->AddComponent<Canvas>();
  }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

// A value a*full + u: a fraction of a size (canvas or screen) plus canvas units.
struct Mixed {
  // Example: {0.5, -100} on a screen 1080 wide at scale 1 is 540 - 100 = 440.
  float fraction;
  float units;
};

// One layout case: the anchors, the pivot and one pair of inputs, followed by the values that must
// be read back. Whichever pair is set, all four of sizeDelta, anchoredPosition, offsetMin and
// offsetMax are checked.
struct RectRow {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot;
  bool byOffsets;          // set offsetMin/offsetMax instead of sizeDelta/anchoredPosition
  Vector2 first, second;   // sizeDelta and anchoredPosition, or offsetMin and offsetMax
  Vector2 sizeDelta, anchoredPosition, offsetMin, offsetMax;
  // The rectangle is measured from its pivot, so x is minus the pivot's share of the width: a
  // pivot at the right edge of a width of 100 gives x = -100.
  Mixed rectX, rectY, rectW, rectH;          // fractions of the canvas size
  Mixed blX, blY, trX, trY;                  // world corners: fractions of the screen, units times the scale
};

// The row set by offsets shows how the values hang together. sizeDelta is offsetMax minus
// offsetMin, (-30 - 10, -40 - 20) = (-40, -60). anchoredPosition is offsetMin plus the pivot's
// share of sizeDelta, (10 - 20, 20 - 30) = (-10, -10). Under full stretch the width is the canvas
// width plus sizeDelta.x, so 1080 becomes 1040.
const RectRow kRectRows[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, false, {200, 100}, {0, 0},
     {200, 100}, {0, 0}, {-100, -50}, {100, 50},
     {0, -100}, {0, -50}, {0, 200}, {0, 100},
     {0.5f, -100}, {0.5f, -50}, {0.5f, 100}, {0.5f, 50}},
    {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, false, {300, 150}, {20, 40},
     {300, 150}, {20, 40}, {20, 40}, {320, 190},
     {0, 0}, {0, 0}, {0, 300}, {0, 150},
     {0, 20}, {0, 40}, {0, 320}, {0, 190}},
    {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, false, {100, 80}, {-10, -30},
     {100, 80}, {-10, -30}, {-110, -110}, {-10, -30},
     {0, -100}, {0, -80}, {0, 100}, {0, 80},
     {1, -110}, {1, -110}, {1, -10}, {1, -30}},
    {"stretched by offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, true, {10, 20}, {-30, -40},
     {-40, -60}, {-10, -10}, {10, 20}, {-30, -40},
     {-0.5f, 20}, {-0.5f, 30}, {1, -40}, {1, -60},
     {0, 10}, {0, 20}, {1, -30}, {1, -40}},
    {"top band", {0, 1}, {1, 1}, {0.5f, 1}, false, {0, 200}, {0, 0},
     {0, 200}, {0, 0}, {0, -200}, {0, 0},
     {-0.5f, 0}, {0, -200}, {1, 0}, {0, 200},
     {0, 0}, {1, -200}, {1, 0}, {1, 0}},
    {"half stretch, offset", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, false, {0, 0}, {5, 5},
     {0, 0}, {5, 5}, {5, 5}, {5, 5},
     {0, 0}, {0, 0}, {0.5f, 0}, {0.5f, 0},
     {0.25f, 5}, {0, 5}, {0.75f, 5}, {0.5f, 5}},
};

// The expected scale for a screen against the 1080 by 1920 reference. Match 0 takes the width
// ratio, 1440 / 1080 = 1.3333, and match 1 the height ratio, 2160 / 1920 = 1.125. Halfway it is
// their geometric mean, the square root of 1.5 = 1.224745, not the plain average of 1.229.
struct ScreenCase {
  int width, height;
  float match;
  float scale;  // what the scaler must give
};

const ScreenCase kScreens[] = {
    {1080, 1920, 0.0f, 1.0f},      {1080, 1920, 0.5f, 1.0f},      {1080, 1920, 1.0f, 1.0f},
    {1440, 2160, 0.0f, 1.333333f}, {1440, 2160, 0.5f, 1.224745f}, {1440, 2160, 1.0f, 1.125f},
};

TEST_F(CanvasTest, RectanglesOnScaledOverlayCanvasesGiveTheirRectAndWorldCorners) {
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(Vector2(1080, 1920));
  for (const ScreenCase& sc : kScreens) {
    Screen::SetResolution(sc.width, sc.height);
    // No frame is stepped in this loop, so the reads below need the scale to be right straight
    // after these setters.
    scaler->SetMatchWidthOrHeight(sc.match);
    const float W = static_cast<float>(sc.width), H = static_cast<float>(sc.height), s = sc.scale;
    SCOPED_TRACE(std::to_string(sc.width) + "x" + std::to_string(sc.height) + " match " + std::to_string(sc.match));
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
    // The canvas is measured in units, not pixels: 1440 by 2160 at scale 1.125 is 1280 by 1920
    // units.
    const Vector2 canvasSize(W / s, H / s);
    ExpectNear(canvas->rectTransform()->rect().size(), canvasSize, 0.01f);

    for (const RectRow& row : kRectRows) {
      SCOPED_TRACE(row.name);
      RectTransform* rt = MakeUI(row.name, canvas->rectTransform());
      rt->SetAnchorMin(row.anchorMin);
      rt->SetAnchorMax(row.anchorMax);
      rt->SetPivot(row.pivot);
      // Offsets and size with position are two ways to describe the same rectangle; a row uses one
      // of them, so the other must come out derived.
      if (row.byOffsets) {
        rt->SetOffsetMin(row.first);
        rt->SetOffsetMax(row.second);
      } else {
        rt->SetSizeDelta(row.first);
        rt->SetAnchoredPosition(row.second);
      }
      ExpectNear(rt->sizeDelta(), row.sizeDelta);
      ExpectNear(rt->anchoredPosition(), row.anchoredPosition);
      ExpectNear(rt->offsetMin(), row.offsetMin);
      ExpectNear(rt->offsetMax(), row.offsetMax);

      const Rect r = rt->rect();
      EXPECT_NEAR(r.x, row.rectX.fraction * canvasSize.x + row.rectX.units, 0.01f);
      EXPECT_NEAR(r.y, row.rectY.fraction * canvasSize.y + row.rectY.units, 0.01f);
      EXPECT_NEAR(r.width, row.rectW.fraction * canvasSize.x + row.rectW.units, 0.01f);
      EXPECT_NEAR(r.height, row.rectH.fraction * canvasSize.y + row.rectH.units, 0.01f);

      // World x, y are screen pixels on an overlay canvas.
      const float blx = row.blX.fraction * W + row.blX.units * s, bly = row.blY.fraction * H + row.blY.units * s;
      const float trx = row.trX.fraction * W + row.trX.units * s, try_ = row.trY.fraction * H + row.trY.units * s;
      // The corners run from bottom left to top left, top right and bottom right. Example: the top
      // band on 1440 by 2160 at scale 1.125 has its lower edge at 2160 - 200 * 1.125 = 1935.
      const auto corners = rt->GetWorldCorners();
      ExpectNear(corners[0], Vector3(blx, bly, 0), 0.02f);
      ExpectNear(corners[1], Vector3(blx, try_, 0), 0.02f);
      ExpectNear(corners[2], Vector3(trx, try_, 0), 0.02f);
      ExpectNear(corners[3], Vector3(trx, bly, 0), 0.02f);
      // Removes the rectangle at once, so the next row starts with an empty canvas.
      engine::DestroyImmediate(rt->gameObject());
    }
  }
}

TEST_F(CanvasTest, CameraCanvasCornersProjectOntoTheScreenCornersInBothProjections) {
  for (bool orthographic : {false, true}) {
    for (float match : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(orthographic ? "orthographic" : "perspective") + " match " + std::to_string(match));
      Screen::SetResolution(1440, 2160);
      GameObject* camGo = GameObject::Create("cam");
      // The camera is moved and turned so that a canvas placed at the origin or along the world
      // axes could not pass.
      camGo->transform()->SetPositionAndRotation(Vector3(3, 7, -2), Quaternion::Euler(20, 35, 10));
      auto* cam = camGo->AddComponent<Camera>();
      cam->orthographic = orthographic;
      cam->orthographicSize = 4.0f;
      Canvas* canvas = MakeCanvas();
      auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
      scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
      scaler->SetReferenceResolution(Vector2(1080, 1920));
      scaler->SetMatchWidthOrHeight(match);
      canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
      canvas->SetPlaneDistance(50.0f);
      // The camera comes last, and the corners are read with no frame in between, so setting it
      // has to place the canvas already.
      canvas->SetWorldCamera(cam);
      EXPECT_EQ(canvas->eventCamera(), cam);

      const auto corners = canvas->rectTransform()->GetWorldCorners();
      // Screen pixels of the four corners in GetWorldCorners order. The z of 50 is the plane
      // distance, which WorldToScreenPoint returns as the depth.
      const Vector3 expected[4] = {{0, 0, 50}, {0, 2160, 50}, {1440, 2160, 50}, {1440, 0, 50}};
      for (int i = 0; i < 4; ++i) ExpectNear(cam->WorldToScreenPoint(corners[i]), expected[i], 0.05f);
      ExpectNear(canvas->rectTransform()->forward(), camGo->transform()->forward());

      // The canvas follows its camera at the next Update.
      camGo->transform()->SetPosition(Vector3(-4, 1, 9));
      stepper.Step();
      const auto moved = canvas->rectTransform()->GetWorldCorners();
      // The same pixels as before the move: the canvas has kept its place in front of the camera,
      // so its world corners moved along.
      for (int i = 0; i < 4; ++i) ExpectNear(cam->WorldToScreenPoint(moved[i]), expected[i], 0.05f);

      // Without a camera it is an overlay canvas.
      canvas->SetWorldCamera(nullptr);
      EXPECT_EQ(canvas->eventCamera(), nullptr);
      // The render mode is still ScreenSpaceCamera here, yet the top right corner is back at plain
      // screen pixels with z 0.
      ExpectNear(canvas->rectTransform()->GetWorldCorners()[2], Vector3(1440, 2160, 0), 0.05f);
      engine::DestroyImmediate(canvas->gameObject());
      engine::DestroyImmediate(camGo);
    }
  }
}

TEST_F(CanvasTest, ScalerFollowsScreenChangesAtUpdateAndFieldsAtOnce) {
  Canvas* canvas = MakeCanvas();
  RectTransform* band = MakeUI("band", canvas->rectTransform());
  // Anchored along the whole top edge with the pivot on it, so the band keeps the canvas width and
  // hangs down by its height of 100 units.
  band->SetAnchorMin(Vector2(0, 1));
  band->SetAnchorMax(Vector2(1, 1));
  band->SetPivot(Vector2(0.5f, 1));
  band->SetSizeDelta(Vector2(0, 100));
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ConstantPixelSize);
  EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit(), 100.0f);
  scaler->SetScaleFactor(2.0f);
  // Read without a step: a change to the scaler's own field reaches the canvas at once. At factor
  // 2 the canvas has 1080 / 2 = 540 by 1920 / 2 = 960 units, and the band covers 100 * 2 = 200
  // pixels.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  ExpectNear(canvas->rectTransform()->rect().size(), Vector2(540, 960));
  ExpectNear(band->GetWorldCorners()[0], Vector3(0, 1920 - 200, 0));

  Screen::SetResolution(1440, 2160);
  stepper.Step();
  // The factor stays 2 in this mode, so a larger screen gives more units, 1440 / 2 = 720 by 2160 /
  // 2 = 1080, and the band remains 200 pixels high.
  ExpectNear(canvas->rectTransform()->rect().size(), Vector2(720, 1080));
  ExpectNear(band->GetWorldCorners()[0], Vector3(0, 2160 - 200, 0));
  ExpectNear(band->GetWorldCorners()[2], Vector3(1440, 2160, 0));

  // A disabled scaler leaves the last factor.
  scaler->SetEnabled(false);
  Screen::SetResolution(1080, 1920);
  Canvas::ForceUpdateCanvases();
  // Disabling does not put the factor back to 1. The canvas itself still follows the screen, so
  // its size returns to 540 by 960.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  ExpectNear(canvas->rectTransform()->rect().size(), Vector2(540, 960));
}

TEST_F(CanvasTest, ChildRectsStayCurrentAndSteadyReadsComputeNothing) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeUI("panel", canvas->rectTransform());
  panel->SetAnchorMin(Vector2(0, 0));
  panel->SetAnchorMax(Vector2(1, 1));
  // With full stretch a negative sizeDelta shrinks: the panel is 980 by 1820 units, centred on the
  // canvas.
  panel->SetSizeDelta(Vector2(-100, -100));
  RectTransform* child = MakeUI("child", panel);
  child->SetAnchorMin(Vector2(1, 1));
  child->SetAnchorMax(Vector2(1, 1));
  child->SetPivot(Vector2(1, 1));
  child->SetSizeDelta(Vector2(10, 10));
  child->SetLocalPosition(Vector3(0, 0, -7));
  // Local zero is the panel's centre, while the child's anchor is the panel's top right corner,
  // 490 right and 910 up. Setting the local position must therefore rewrite the anchored position
  // to (-490, -910).
  ExpectNear(child->anchoredPosition(), Vector2(-(1080 - 100) / 2.0f, -(1920 - 100) / 2.0f));
  child->SetAnchoredPosition(Vector2::zero());
  // Back on its anchor, the child's top right corner is the panel's: 540 + 490 = 1030 and 960 +
  // 910 = 1870. This read also brings the poses up to date, which the count below depends on.
  ExpectNear(child->GetWorldCorners()[2], Vector3(1030, 1870, -7));

  // The counter is static, so it would also show work done for other transforms during the two
  // reads.
  const std::uint64_t before = engine::Transform::worldPoseComputations();
  (void)child->GetWorldCorners();
  (void)child->rect();
  EXPECT_EQ(engine::Transform::worldPoseComputations(), before) << "no change, no pose work";

  // The parent's size moves the child's local x, y; its z stays.
  panel->SetSizeDelta(Vector2(-300, -100));
  // The child's own values were not touched. Its anchor moved with the panel's narrower width,
  // (1080 - 300) / 2 = 390, which puts the corner at 540 + 390 = 930.
  ExpectNear(child->localPosition(), Vector3((1080 - 300) / 2.0f, (1920 - 100) / 2.0f, -7));
  ExpectNear(child->GetWorldCorners()[2], Vector3(930, 1870, -7));

  // Setting one offset keeps the other.
  const Vector2 max = child->offsetMax();
  child->SetOffsetMin(Vector2(-50, -40));
  ExpectNear(child->offsetMax(), max);
  // With the anchors on one point the size is the distance between the offsets: from (-50, -40) to
  // (0, 0) is 50 by 40.
  ExpectNear(child->rect().size(), Vector2(50, 40));
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
  EXPECT_NEAR(child->rect().width, 70, kTol);
  panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 500);
  EXPECT_NEAR(panel->rect().height, 500, kTol);
  // The vertical anchors span the canvas height, so a height of 500 has to be stored as 500 - 1920
  // = -1420. The width part stays as it was.
  ExpectNear(panel->sizeDelta(), Vector2(-300, 500 - 1920));

  // Reparenting with the world position kept rewrites the anchored position.
  const Vector3 world = child->position();
  child->SetParent(canvas->rectTransform(), true);
  // The anchor is now the canvas corner instead of the panel's, so the position holds only if the
  // anchored position is recomputed.
  ExpectNear(child->position(), world, 0.01f);
}

TEST_F(CanvasTest, NestedCanvasesTakeTheRootsModeScaleAndOrderUnlessTheyOverride) {
  Canvas* root = MakeCanvas("Root");
  root->SetSortingOrder(5);
  root->SetScaleFactor(1.5f);
  RectTransform* mid = MakeUI("mid", root->rectTransform());
  Canvas* nested = mid->gameObject()->AddComponent<Canvas>();
  // The nested canvas stores 9 but reports the root's 5 until it overrides sorting; the stored
  // value must survive until then.
  nested->SetSortingOrder(9);
  RectTransform* deep = MakeUI("deep", mid);
  Canvas* deepest = deep->gameObject()->AddComponent<Canvas>();
  // Set on a nested canvas, the mode has no visible effect: the root's overlay mode is still what
  // renderMode returns.
  nested->SetRenderMode(RenderMode::WorldSpace);

  EXPECT_TRUE(root->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(deepest->rootCanvas(), root);
  EXPECT_EQ(root->rootCanvas(), root);
  EXPECT_EQ(nested->renderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_FLOAT_EQ(deepest->scaleFactor(), 1.5f);
  EXPECT_EQ(nested->sortingOrder(), 5);
  EXPECT_EQ(deepest->sortingOrder(), 5);
  nested->SetOverrideSorting(true);
  EXPECT_EQ(nested->sortingOrder(), 9);
  // deepest does not override, so it takes the order of the canvas above it that does, not that of
  // the root.
  EXPECT_EQ(deepest->sortingOrder(), 9) << "drawn in its parent canvas's order";

  // The canvas size is the screen size divided by this factor, so zero is refused: an error is
  // logged and the old 1.5 stays.
  root->SetScaleFactor(0.0f);
  EXPECT_TRUE(LoggedErrorContaining(log, "scaleFactor"));
  EXPECT_FLOAT_EQ(root->scaleFactor(), 1.5f);
}

TEST_F(CanvasTest, UiComponentsAreRefusedOnPlainTransforms) {
  GameObject* plain = GameObject::Create("plain");
  // Refusal returns null for the typed call and for the call by name. The GetComponent checks
  // below make sure that no half-added component stays on the object.
  EXPECT_EQ(plain->AddComponent<Canvas>(), nullptr);
  EXPECT_EQ(plain->AddComponent("engine.CanvasGroup"), nullptr);
  EXPECT_EQ(plain->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(plain->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_TRUE(LoggedErrorContaining(log, "Canvas needs a RectTransform; \"plain\" has a plain Transform"));
  EXPECT_EQ(plain->AddComponent<RectTransform>(), nullptr) << "no second transform";

  GameObject* ui = GameObject::CreateUI("ui");
  EXPECT_TRUE(ui->transform()->IsA<RectTransform>());
  EXPECT_NE(ui->AddComponent("engine.CanvasGroup"), nullptr);
  auto* group = ui->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FALSE(group->ignoreParentGroups);
}

// Builds an object from JSON and checks that the values arrive in the live components. A rect key,
// even an empty one as on Form, makes the node a UI object; the Plain node has none and gets a
// plain transform.
TEST_F(CanvasTest, TemplateRectNodesAreUiObjectsAndCopyAsRectangles) {
  const char* kText = R"({"root": {"name": "Form", "rect": {},
    "components": [{"type": "engine.Canvas", "fields": {"m_SortingOrder": 4, "m_OverrideSorting": true,
                                                         "m_PlaneDistance": 30, "m_RenderMode": 0}},
                   {"type": "engine.CanvasScaler", "fields": {"m_UiScaleMode": 1,
                      "m_ReferenceResolution": [1080, 1920], "m_MatchWidthOrHeight": 1,
                      "m_ReferencePixelsPerUnit": 50}},
                   {"type": "engine.CanvasGroup", "fields": {"m_Alpha": 0.25, "m_BlocksRaycasts": false}}],
    "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "offsetMax": [-5, -6], "offsetMin": [10, 20]}},
                 {"name": "Label", "rect": {"pivot": [0, 1], "sizeDelta": [30, 40], "anchoredPosition": [1, 2]},
                  "transform": {"scale": [2, 2, 2]}},
                 {"name": "Plain"}]}})";
  engine::AssetResult r = engine::ObjectTemplate::FromJson(kText, "Form.prefab");
  ASSERT_TRUE(r.ok()) << r.message;
  // The static cast does no check of its own; it relies on the ok result asserted above.
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(r.asset);
  GameObject* copy = engine::Instantiate(*tpl);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(dynamic_cast<RectTransform*>(copy->transform()), nullptr);
  auto* panel = dynamic_cast<RectTransform*>(copy->transform()->Find("Panel"));
  ASSERT_NE(panel, nullptr);
  ExpectNear(panel->offsetMin(), Vector2(10, 20));
  ExpectNear(panel->offsetMax(), Vector2(-5, -6));
  // The panel fills the canvas except for its offsets, so the corner is 1080 - 5 = 1075 by 1920 -
  // 6 = 1914.
  ExpectNear(panel->GetWorldCorners()[2], Vector3(1075, 1914, 0));  // the root canvas places the copy
  auto* label = dynamic_cast<RectTransform*>(copy->transform()->Find("Label"));
  ASSERT_NE(label, nullptr);
  ExpectNear(label->pivot(), Vector2(0, 1));
  ExpectNear(label->sizeDelta(), Vector2(30, 40));
  ExpectNear(label->anchoredPosition(), Vector2(1, 2));
  ExpectNear(label->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(dynamic_cast<RectTransform*>(copy->transform()->Find("Plain")), nullptr);

  auto* canvas = copy->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 4);
  EXPECT_FLOAT_EQ(canvas->planeDistance(), 30.0f);
  auto* scaler = copy->GetComponent<CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit(), 50.0f);
  EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha, 0.25f);
  EXPECT_FALSE(copy->GetComponent<CanvasGroup>()->blocksRaycasts);
  stepper.Step();
  // The screen equals the reference resolution, so the factor is 1. On 1440 by 2160 the width
  // would ask for 1.3333 and the height for 2160 / 1920 = 1.125, which tells the template's match
  // of 1 from a match of 0.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  Screen::SetResolution(1440, 2160);
  stepper.Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.125f) << "the template's match of 1 follows the height";

  // A broken template and a part of the message it must produce; the part names the place in the
  // JSON where the reading failed.
  struct Bad {
    const char* text;
    const char* error;
  };
  // The first text puts a canvas on a node without a rect. In the third, 1e39 is a valid JSON
  // number but exceeds the largest float, about 3.4e38, so it must be refused instead of turning
  // into infinity.
  const Bad kBad[] = {
      {R"({"root": {"components": [{"type": "engine.Canvas"}]}})", "engine.Canvas cannot be added here"},
      {R"({"root": {"rect": {"pivot": [0, "x"]}}})", "rect: pivot: expected an array of 2 numbers"},
      {R"({"root": {"rect": {"sizeDelta": [1e39, 0]}}})", "rect: sizeDelta: item 0"},
      {R"({"root": {"rect": [1, 2]}})", "rect: expected an object"},
  };
  for (const Bad& bad : kBad) {
    engine::AssetResult failed = engine::ObjectTemplate::FromJson(bad.text, "bad.prefab");
    EXPECT_FALSE(failed.ok()) << bad.text;
    EXPECT_NE(failed.message.find(bad.error), std::string::npos) << failed.message;
  }
}

TEST_F(CanvasTest, RectTransformUtilityConvertsScreenPointsOnOverlayAndCameraCanvases) {
  Canvas* canvas = MakeCanvas();
  RectTransform* box = MakeUI("box", canvas->rectTransform());
  // Anchors and pivot at the bottom left make the numbers easy: the box covers x 200 to 300 and y
  // 300 to 350 in screen pixels, and a local point is the screen point minus (200, 300).
  box->SetAnchorMin(Vector2::zero());
  box->SetAnchorMax(Vector2::zero());
  box->SetPivot(Vector2::zero());
  box->SetSizeDelta(Vector2(100, 50));
  box->SetAnchoredPosition(Vector2(200, 300));

  struct Hit {
    Vector2 point;
    bool inside;
    Vector2 local;
  };
  // The second and third points are opposite corners, so the border counts as inside. The last two
  // miss by one pixel, on the left and above.
  const Hit kHits[] = {
      {{250, 325}, true, {50, 25}}, {{200, 300}, true, {0, 0}}, {{300, 350}, true, {100, 50}},
      {{199, 325}, false, {-1, 25}}, {{250, 351}, false, {50, 51}},
  };
  for (const Hit& h : kHits) {
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*box, h.point), h.inside);
    Vector2 local;
    // Conversion works on the rectangle's whole plane, so it must succeed for the points outside
    // too, with local values such as -1.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, h.point, nullptr, local));
    ExpectNear(local, h.local);
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*box, h.point, nullptr, world));
    ExpectNear(world, Vector3(h.point.x, h.point.y, 0));
  }
  // With no camera x and y pass through unchanged and the depth is dropped.
  ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, Vector3(12, 34, 99)), Vector2(12, 34));

  // Turned edge-on, no screen point reaches the plane.
  box->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  Vector3 world;
  // The plane now runs along the viewing direction, so there is no single point to return; the
  // call reports false, and the hit test must follow it.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*box, Vector2(250, 325), nullptr, world));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, Vector2(250, 325)));
  // The checks below expect the box to face the screen again.
  box->SetLocalRotation(Quaternion::identity());

  // Through a camera, and not behind it.
  GameObject* camGo = GameObject::Create("cam");
  auto* cam = camGo->AddComponent<Camera>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  // Projects the box's centre, local (50, 25), which must land on 200 + 50 and 300 + 25. The same
  // pixel is then sent back through the camera.
  const Vector2 centre = RectTransformUtility::WorldToScreenPoint(cam, box->TransformPoint(Vector3(50, 25, 0)));
  ExpectNear(centre, Vector2(250, 325), 0.05f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, Vector2(250, 325), cam));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, Vector2(250, 325), cam, local));
  ExpectNear(local, Vector2(50, 25), 0.05f);
  camGo->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  // No frame has been stepped since the camera turned round, so the canvas is still where it was,
  // now behind the camera, and the ray must not hit it backwards.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*box, Vector2(250, 325), cam, world));

  // Bounds of a subtree in the space of a root: active rectangles only.
  canvas->SetWorldCamera(nullptr);
  RectTransform* inner = MakeUI("inner", box);
  inner->SetSizeDelta(Vector2(300, 10));  // centred on the box's centre, wider than it
  RectTransform* hidden = MakeUI("hidden", box);
  hidden->SetSizeDelta(Vector2(5000, 5000));
  hidden->gameObject()->SetActive(false);
  // With one argument the box is both the space and the start of the subtree, and its own
  // rectangle counts. The inner one spans 50 - 150 = -100 to 50 + 150 = 200 in x, while the box
  // sets 0 to 50 in y. The hidden rectangle would stretch this to thousands.
  const engine::Bounds b = RectTransformUtility::CalculateRelativeRectTransformBounds(*box);
  ExpectNear(b.min(), Vector3(-100, 0, 0));
  ExpectNear(b.max(), Vector3(200, 50, 0));
  const engine::Bounds inCanvas =
      RectTransformUtility::CalculateRelativeRectTransformBounds(*canvas->rectTransform(), *inner);
  // The canvas is measured from its centre at (540, 960). The inner rectangle covers x 100 to 400
  // and y 320 to 330 on the screen, hence the subtraction; the box is left out because the subtree
  // starts at inner.
  ExpectNear(inCanvas.min(), Vector3(100 - 540, 320 - 960, 0));
  ExpectNear(inCanvas.max(), Vector3(400 - 540, 330 - 960, 0));
}

}  // namespace
