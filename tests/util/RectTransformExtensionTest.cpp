/*
 * Checks how UI rectangles convert between local, world and screen space, and how cameras map
 * boxes and points onto them. Each test builds its own canvases, elements and cameras at a fixed
 * 1080 x 1920, so the expected numbers can be worked out by hand. Overlay canvases are the simple
 * case, because their world x, y are already pixels; for a camera canvas the helpers need the
 * canvas itself to find the way to the screen. Null receivers are expected to log one error and
 * answer a default. The last fixture calls the same helpers from script and compares their results
 * as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ScriptFixture.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/Bindings.h"
#include "util/CameraExtension.h"
#include "util/RectTransformExtension.h"

namespace HuntGame {
namespace {

using engine::Bounds;
using engine::Camera;
using engine::Canvas;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::RenderMode;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using RTE = RectTransformExtension;
using CE = CameraExtension;

// Absolute, in whatever unit is compared. Tests pass 0 where the result is rounded to whole pixels
// or must not have changed.
constexpr float kTol = 2e-3f;

void ExpectNear(const Vector2& a, const Vector2& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}
void ExpectNear(const Vector3& a, const Vector3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
void ExpectNear(const Rect& a, const Rect& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.width, b.width, tol);
  EXPECT_NEAR(a.height, b.height, tol);
}

RectTransform* MakeUI(const std::string& name, engine::Transform* parent = nullptr) {
  auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name)->transform());
  // The false keeps the local values, so an element starts out relative to its new parent. Without
  // a parent it stays a root.
  if (parent != nullptr) rt->SetParent(parent, false);
  return rt;
}

// The position given is that of the pivot, so with pivot (0, 0) it is the lower-left corner.
// Anchors are left as MakeUI made them, at the parent's centre: (-40, 60) on a 1080 x 1920 canvas
// puts the pivot at (500, 1020).
RectTransform* Place(RectTransform* rt, const Vector2& pivot, const Vector2& size, const Vector2& at) {
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return rt;
}

// The world centre of an element's rectangle.
Vector3 WorldCentre(const RectTransform* rt) {
  const auto c = rt->GetWorldCorners();
  // Corners 0 and 2 are opposite each other, so their midpoint is the centre whatever the pivot,
  // scale or rotation.
  return (c[0] + c[2]) * 0.5f;
}

Camera* MakeCamera(const std::string& name, const Vector3& at, bool main = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  // The tag is what makes a camera count as the main one; without it the helpers that fall back to
  // the main camera do not find it.
  if (main) go->SetTag("MainCamera");
  return go->AddComponent<Camera>();
}

class RectTransformExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetResolution(1080, 1920); }
  void TearDown() override { Screen::Reset(); }

  // An overlay canvas at scale 1: world x, y are screen pixels.
  RectTransform* Overlay() { return MakeUI("Overlay")->gameObject()->AddComponent<Canvas>()->rectTransform(); }

  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

TEST_F(RectTransformExtensionTest, ScreenRectRoundsHalvesToEvenAndHitTestExcludesTheMaximumEdges) {
  // No canvas anywhere: corners at (10.5, 20.4) and (110.5, 60.6) are screen pixels.
  RectTransform* rt = Place(MakeUI("el"), {0, 0}, {100, 40.2f}, {10.5f, 20.4f});
  // Each edge is rounded by itself: 10.5 goes to 10 and 110.5 to 110, both even, while 20.4 goes
  // to 20 and 60.6 to 61.
  ExpectNear(RTE::GetScreenRect(rt), Rect::MinMaxRect(10, 20, 110, 61), 0.0f);

  rt->SetAnchoredPosition({11.5f, -0.5f});
  // 11.5 and 111.5 go up to the even 12 and 112, and -0.5 goes to zero. The top edge, 39.7, rounds
  // to 40.
  ExpectNear(RTE::GetScreenRect(rt), Rect::MinMaxRect(12, -0, 112, 40), 0.0f);
  // Back to the first placement, which the hit rows rely on.
  rt->SetAnchoredPosition({10.5f, 20.4f});

  // Hits are judged on the rounded rectangle, 10 to 110 by 20 to 61. So (10, 30) is inside
  // although the true left edge is at 10.5, and y = 60.9 is inside although the true top is 60.6.
  struct Hit {
    Vector2 at;
    bool inside;
  } hits[] = {
      {{10, 30}, true},   {{20, 20}, true},      {{109.9f, 60.9f}, true}, {{110, 30}, false},
      {{50, 61}, false},  {{9.99f, 30}, false},  {{50, 19.99f}, false},
  };
  for (const Hit& h : hits) EXPECT_EQ(RTE::HitTest(rt, h.at), h.inside) << h.at.x << ", " << h.at.y;
}

TEST_F(RectTransformExtensionTest, ScreenRectGoesThroughTheCameraOfANonOverlayCanvasOnly) {
  Camera* cam = MakeCamera("cam", {0, 0, -10});
  Canvas* canvas = MakeUI("CamCanvas")->gameObject()->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  // The canvas is fitted to the camera's view at this distance, so it fills the screen while
  // measuring far less than 1080 world units.
  canvas->SetPlaneDistance(20);
  canvas->SetWorldCamera(cam);
  RectTransform* full = MakeUI("full", canvas->rectTransform());
  full->SetAnchorMin({0, 0});
  full->SetAnchorMax({1, 1});
  // With stretched anchors the size delta is added to the anchored area, so zero means filling it
  // exactly.
  full->SetSizeDelta({0, 0});
  RectTransform* quarter = MakeUI("quarter", canvas->rectTransform());
  quarter->SetAnchorMin({0.5f, 0.5f});
  quarter->SetAnchorMax({1, 1});
  quarter->SetSizeDelta({0, 0});

  ExpectNear(RTE::GetScreenRect(full, canvas), Rect(0, 0, 1080, 1920), 0.0f);
  // The area from the middle to the upper-right corner: half of 1080 by half of 1920.
  ExpectNear(RTE::GetScreenRect(quarter, canvas), Rect(540, 960, 540, 960), 0.0f);
  // Without the canvas the world x, y (a few units in front of the camera) are taken as pixels.
  const Rect raw = RTE::GetScreenRect(full);
  EXPECT_LT(raw.width, 100.0f);
  // An overlay canvas lends no camera, whatever its worldCamera.
  Canvas* overlay = MakeUI("Overlay")->gameObject()->AddComponent<Canvas>();
  overlay->SetWorldCamera(cam);
  ExpectNear(RTE::GetScreenRect(full, overlay), raw, 0.0f);
}

TEST_F(RectTransformExtensionTest, WorldSizeAndWorldRectFollowScaleAndRotation) {
  struct Row {
    const char* name;
    Vector3 scale;
    float turnZ;
    Vector2 size;
    Rect rect;  // relative to the pivot's world position
  } rows[] = {
      {"plain", {1, 1, 1}, 0, {100, 50}, {-50, -25, 100, 50}},
      {"scaled", {2, 3, 1}, 0, {200, 150}, {-100, -75, 200, 150}},
      // A quarter turn swaps the axes; the rectangle spans the top-left and bottom-right corners.
      {"quarter turn", {1, 1, 1}, 90, {50, 100}, {-25, -50, 50, 100}},
      {"mirrored", {-1, 1, 1}, 0, {100, 50}, {-50, -25, 100, 50}},
  };
  // These elements have no parent, so their anchored position is their world position. The pivot
  // is central, so scaling and turning leave the centre at (500, 800). Mirroring swaps the left
  // and right corners, yet the size and the rectangle stay positive.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RectTransform* rt = Place(MakeUI(r.name), {0.5f, 0.5f}, {100, 50}, {500, 800});
    rt->SetLocalScale(r.scale);
    rt->SetLocalRotation(Quaternion::Euler(0, 0, r.turnZ));
    ExpectNear(RTE::GetWorldSize(rt), r.size);
    ExpectNear(RTE::GetWorldRect(rt), Rect(r.rect.x + 500, r.rect.y + 800, r.rect.width, r.rect.height));
  }
}

TEST_F(RectTransformExtensionTest, SameCenterAndSameAnchorLandOnTheSourceAcrossParentsAndCanvases) {
  RectTransform* canvas = Overlay();
  // The source sits in a scaled panel, pivot at its corner, so its centre is not its pivot.
  RectTransform* panel = Place(MakeUI("panel", canvas), {0.5f, 0.5f}, {400, 400}, {-200, 300});
  panel->SetLocalScale({2, 2, 1});
  // In world units the panel's centre is (340, 1260) at scale 2. The source's pivot is therefore
  // at (360, 1200), its size is 120 x 80 and its centre is at (420, 1240).
  RectTransform* source = Place(MakeUI("source", panel), {0, 0}, {60, 40}, {10, -30});
  // The mover lives in another, offset and half-scaled parent, with its pivot at its top right.
  RectTransform* holder = Place(MakeUI("holder", canvas), {0.5f, 0.5f}, {300, 300}, {250, -400});
  holder->SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* self = Place(MakeUI("self", holder), {1, 1}, {80, 20}, {0, 0});

  RTE::MakeSameCenterAs(self, source);
  // The mover measures 40 x 10 in the world, so to centre it on (420, 1240) its top-right pivot
  // has to go to (440, 1245). In the half-scaled holder at (790, 560) that is an anchored position
  // of (-700, 1370).
  ExpectNear(WorldCentre(self), WorldCentre(source), 0.01f);
  RTE::MakeSameAnchorAs(self, source);
  // This time the two pivots meet, not the centres, so the mover's top-right corner lands on the
  // source's lower-left one.
  ExpectNear(Vector2(self->position()), Vector2(source->position()), 0.01f);

  // The conversions answer relative to the target's centre, not its pivot.
  RectTransform* cornerPivot = Place(MakeUI("cornerPivot", canvas), {0, 0}, {100, 100}, {0, 0});
  // The element is converted into itself: its pivot is the lower-left corner, half of 100 x 100
  // away from its centre.
  ExpectNear(RTE::ConvertAnchorTo(cornerPivot, cornerPivot), Vector2(-50, -50));
  ExpectNear(RTE::ConvertCenterTo(cornerPivot, cornerPivot), Vector2(0, 0));

  // A parent without a rectangle, or none at all: nothing moves.
  GameObject* plain = GameObject::Create("plain");
  RectTransform* orphan = Place(MakeUI("orphan", plain->transform()), {0.5f, 0.5f}, {10, 10}, {7, 8});
  RectTransform* root = Place(MakeUI("root"), {0.5f, 0.5f}, {10, 10}, {9, 6});
  for (RectTransform* rt : {orphan, root}) {
    const Vector2 before = rt->anchoredPosition();
    RTE::MakeSameCenterAs(rt, source);
    RTE::MakeSameAnchorAs(rt, source);
    // Zero tolerance: a parent that cannot be converted into must leave the position unwritten,
    // not write back a nearly equal one.
    ExpectNear(rt->anchoredPosition(), before, 0.0f);
  }
}

TEST_F(RectTransformExtensionTest, SameCenterTakesTheSourceThroughItsCanvasCamera) {
  Camera* cam = MakeCamera("cam", {0, 0, -10});
  Canvas* camCanvas = MakeUI("CamCanvas")->gameObject()->AddComponent<Canvas>();
  camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  camCanvas->SetPlaneDistance(30);
  camCanvas->SetWorldCamera(cam);
  // Centre pivot: the pivot-to-centre offset is added in world units, which only overlay canvases share with
  // the screen.
  RectTransform* source = Place(MakeUI("source", camCanvas->rectTransform()), {0.5f, 0.5f}, {120, 80}, {-300, 500});
  RectTransform* self = Place(MakeUI("self", Overlay()), {0, 1}, {10, 10}, {0, 0});

  RTE::MakeSameCenterAs(self, source, camCanvas);
  // The overlay's world x, y are pixels: the mover's centre is the source's centre on the screen.
  ExpectNear(Vector2(WorldCentre(self)), Vector2(cam->WorldToScreenPoint(WorldCentre(source))), 0.05f);
  // The source lies (-300, 500) from the canvas centre, which is (540, 960) on the screen. This
  // fixes the result in plain numbers, independent of the camera maths used in the check above.
  ExpectNear(Vector2(WorldCentre(self)), Vector2(240, 1460), 0.05f);
  // Without its canvas the source's world x, y (a few units from the origin) are taken as pixels.
  RTE::MakeSameCenterAs(self, source);
  EXPECT_LT(Vector2(WorldCentre(self)).magnitude(), 50.0f);
}

TEST_F(RectTransformExtensionTest, SameSizeAndSetSize) {
  RectTransform* canvas = Overlay();
  RectTransform* big = Place(MakeUI("big", canvas), {0.5f, 0.5f}, {10, 10}, {0, 0});
  big->SetLocalScale({2, 2, 1});
  RectTransform* small = Place(MakeUI("small", canvas), {0.5f, 0.5f}, {10, 10}, {0, 0});
  small->SetLocalScale({0.5f, 0.25f, 1});
  RectTransform* source = Place(MakeUI("source", big), {0.5f, 0.5f}, {100, 50}, {0, 0});
  RectTransform* self = Place(MakeUI("self", small), {0.5f, 0.5f}, {1, 1}, {0, 0});
  // The source measures 200 x 100 in the world. Divided by the target's scale of 0.5 and 0.25 this
  // gives 400 on both axes, so a size has to be converted per axis.
  ExpectNear(RTE::ConvertSizeTo(source, self), Vector2(400, 400));
  RTE::MakeSameSizeAs(self, source);
  ExpectNear(RTE::GetWorldSize(self), RTE::GetWorldSize(source));

  struct Row {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    Vector2 newSize;
    // A change of size is split by the pivot: offsetMin moves by -change * pivot and offsetMax by
    // change * (1 - pivot). In the stretched row the width changes by -300 with pivot x = 1, so
    // offsetMin.x becomes 300 and offsetMax.x stays 0.
    Vector2 offsetMin, offsetMax;  // after the resize
  } rows[] = {
      // 100 x 100 about the centre: grows equally on both sides.
      {"centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 50}, {-100, -25}, {100, 25}},
      // Corner pivot: only towards the upper right.
      {"corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50}, {0, 0}, {200, 50}},
      // Stretched over a 400 x 300 parent with offsets 0: the rect is the parent's, and shrinks to the pivot.
      {"stretched", {0, 0}, {1, 1}, {1, 0.5f}, {100, 100}, {300, 100}, {0, -100}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RectTransform* parent = Place(MakeUI("parent", canvas), {0.5f, 0.5f}, {400, 300}, {0, 0});
    RectTransform* rt = MakeUI("rt", parent);
    rt->SetAnchorMin(r.anchorMin);
    rt->SetAnchorMax(r.anchorMax);
    rt->SetPivot(r.pivot);
    // The size delta is relative to the anchors: zero fills the parent when stretched, while with
    // the anchors together the delta is the size itself. Looking at x alone is enough, since each
    // row stretches both axes or neither.
    const bool stretched = r.anchorMin.x != r.anchorMax.x;
    rt->SetSizeDelta(stretched ? Vector2(0, 0) : Vector2(100, 100));
    // Offsets start around the pivot: anchored position 0.
    const Vector2 before = Vector2(rt->position());
    RTE::SetSize(rt, r.newSize);
    ExpectNear(rt->rect().size(), r.newSize);
    ExpectNear(rt->offsetMin(), r.offsetMin);
    ExpectNear(rt->offsetMax(), r.offsetMax);
    // The pivot is the fixed point of the resize, so the element's position must not move.
    ExpectNear(Vector2(rt->position()), before);
  }
}

TEST_F(RectTransformExtensionTest, ScreenRectIntoALocalRectangle) {
  RectTransform* canvas = Overlay();
  RectTransform* self = Place(MakeUI("self", canvas), {0.5f, 0.5f}, {200, 200}, {-40, 60});  // pivot at (500, 1020)
  self->SetLocalScale({2, 4, 1});
  // Screen offsets from the pivot are divided by the scale: x is (100 - 500) / 2 = -200 and y is
  // (200 - 1020) / 4 = -205. The size 50 x 60 becomes 25 x 15 in the same way.
  ExpectNear(RTE::ScreenRectToLocalRectInRectangle(self, Rect(100, 200, 50, 60)), Rect(-200, -205, 25, 15));

  // Turned edge-on to the screen: no corner converts.
  self->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  const Rect none = RTE::ScreenRectToLocalRectInRectangle(self, Rect(100, 200, 50, 60));
  // The minimum starts at plus infinity and the maximum at minus infinity, and with no corner
  // converted they stay there. The size is maximum minus minimum, hence minus infinity. Callers
  // can recognise the failure by it.
  EXPECT_EQ(none.x, engine::Mathf::Infinity);
  EXPECT_EQ(none.y, engine::Mathf::Infinity);
  EXPECT_EQ(none.width, engine::Mathf::NegativeInfinity);
  EXPECT_EQ(none.height, engine::Mathf::NegativeInfinity);
}

TEST_F(RectTransformExtensionTest, WorldBoundsGoThroughTheMainCameraUnlessGivenOne) {
  // Covers the whole screen at scale 1 with its pivot on the origin, so local coordinates equal
  // screen pixels.
  RectTransform* self = Place(MakeUI("self", Overlay()), {0, 0}, {1080, 1920}, {-540, -960});  // pivot at (0, 0)
  const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
  Camera* other = MakeCamera("other", {3, 0, 0});
  // "other" exists by now but lacks the main camera's tag, so it is not picked up: the call logs
  // an error and answers an empty rectangle.
  EXPECT_EQ(RTE::WorldBoundsToLocalRectInRectangle(self, box).width, 0.0f);
  ASSERT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error)[0].text,
            "RectTransformExtension.WorldBoundsToLocalRectInRectangle: no camera and no main camera");

  Camera* main = MakeCamera("main", {0, 0, 0}, true);
  const Rect viaMain = RTE::WorldBoundsToLocalRectInRectangle(self, box);
  // This equality holds only because the element's local space matches the screen; anywhere else
  // the two rectangles would differ by its position and scale.
  ExpectNear(viaMain, CE::WorldToScreenRect(main, box));
  ExpectNear(RTE::WorldBoundsToLocalRectInRectangle(self, box, main), viaMain);
  // This camera stands 3 units to the right, so the same box shows up further left on its screen.
  EXPECT_NE(RTE::WorldBoundsToLocalRectInRectangle(self, box, other).x, viaMain.x);
}

TEST_F(RectTransformExtensionTest, WorldAnchorsAreFractionsOfTheScreen) {
  // Two resolutions with different aspect ratios, so a fraction taken against a fixed size would
  // fail in one of them.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1440, 2160}}) {
    Screen::SetResolution(w, h);
    Canvas::ForceUpdateCanvases();
    RectTransform* canvas = Overlay();
    RectTransform* rt = MakeUI("band", canvas);
    RTE::SetAnchors(rt, 0.25f, 0.5f, 0.75f, 1.0f);
    // With no size delta the corners sit exactly on the anchors: the left edge is 0.25 * 1080 =
    // 270 pixels, and 270 / 1080 gives 0.25 again.
    rt->SetSizeDelta({0, 0});
    const engine::Vector4 a = RTE::GetWorldAnchors(rt);
    EXPECT_NEAR(a.x, 0.25f, 1e-4f);
    EXPECT_NEAR(a.y, 0.5f, 1e-4f);
    EXPECT_NEAR(a.z, 0.75f, 1e-4f);
    EXPECT_NEAR(a.w, 1.0f, 1e-4f);
  }
}

TEST_F(RectTransformExtensionTest, MissingReceiversLogAndAnswerDefaults) {
  EXPECT_EQ(RTE::GetWorldSize(nullptr).x, 0.0f);
  EXPECT_FALSE(RTE::HitTest(nullptr, {0, 0}));
  // Returns nothing, so the log entry is the only sign that the null was noticed.
  RTE::SetSize(nullptr, {1, 1});
  EXPECT_EQ(CE::WorldToCanvasPoint(nullptr, nullptr, {1, 1, 1}).x, 0.0f);
  const auto errors = log.Entries(engine::ELogLevel::Error);
  // One entry per call, in call order. It is an ASSERT because the indexes below would run past a
  // shorter list.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].text, "RectTransformExtension.GetWorldSize: no rectangle");
  // Both camera and canvas were null; the message shows that the camera is checked first.
  EXPECT_EQ(errors[3].text, "CameraExtension.WorldToCanvasPoint: no camera");
}

TEST_F(RectTransformExtensionTest, CameraRectangles) {
  Camera* ortho = MakeCamera("ortho", {100, 0, 0});
  ortho->orthographic = true;
  // Half the height of the view: 5 gives a height of 10, and a width of 10 * 1080 / 1920 = 5.625.
  ortho->orthographicSize = 5;
  // Centred on the origin whatever the camera's position; aspect 1080 / 1920.
  ExpectNear(CE::GetWorldRect(ortho), Rect(-2.8125f, -5, 5.625f, 10));

  ortho->transform()->SetPosition({3, 4, -10});
  ortho->SetAspect(2);
  // Unlike GetWorldRect, this one follows the camera: a 20 x 10 view around (3, 4) starts at (-7,
  // -1).
  ExpectNear(CE::GetScreenWorldRect(ortho), Rect(-7, -1, 20, 10));

  ortho->transform()->SetPosition({0, 0, 0});
  // Returns to the screen's aspect; the leftover value of 2 would distort the pixel widths below.
  ortho->ResetAspect();
  const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
  // Ten units fill 1920 pixels, so one unit is 192 pixels and the box of 2 units is 384 wide. Its
  // left edge is at 540 - 192 = 348.
  ExpectNear(CE::WorldToScreenRect(ortho, box), Rect(348, 768, 384, 384), 0.01f);

  // In perspective the near face is the larger one: fov 90, aspect 1, the near face at depth 9.
  Camera* persp = MakeCamera("persp", {0, 0, 0});
  persp->fieldOfView = 90;
  persp->SetAspect(1);
  // At depth 9 the view reaches 9 units each way, so the box's half size of 1 is a ninth of half
  // the screen: 540 / 9 = 60 pixels across and 960 / 9 = 1920 / 18 up and down.
  ExpectNear(CE::WorldToScreenRect(persp, box), Rect::MinMaxRect(480, 960 - 1920.0f / 18, 600, 960 + 1920.0f / 18),
             0.01f);
}

TEST_F(RectTransformExtensionTest, CanvasPointsRoundTripThroughTheViewport) {
  RectTransform* canvas = Overlay();  // size delta 1080 x 1920
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* cam = MakeCamera("cam", {1, 2, -5});
    // Moved and turned away from the axes, so that a conversion ignoring the camera's placement
    // would not pass.
    cam->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 0));
    cam->orthographic = orthographic;
    const Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 12});
    // The middle of the viewport is the canvas origin, and z carries the distance from the camera.
    ExpectNear(CE::WorldToCanvasPoint(cam, canvas, centre), Vector3(0, 0, 12));
    const Vector3 off = cam->ViewportToWorldPoint({0.75f, 0.25f, 7});
    // Viewport fractions count from the middle: (0.75 - 0.5) * 1080 = 270 and (0.25 - 0.5) * 1920
    // = -480.
    ExpectNear(CE::WorldToCanvasPoint(cam, canvas, off), Vector3(270, -480, 7), 0.02f);
    // The way back works because z kept the depth; x and y alone would only give a line of sight.
    for (const Vector3& p : {centre, off, Vector3(4, -3, 20)})
      ExpectNear(CE::CanvasToWorldPoint(cam, canvas, CE::WorldToCanvasPoint(cam, canvas, p)), p, 0.01f);
  }
}

struct RectTransformExtensionScriptTest : scripttest::ScriptFixture {
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    script::RegisterEngineBindings(table);
    // Both sets of bindings are needed: the scripts look objects up through host.engine and call
    // the helpers through host.HuntGame.
    RegisterUtilBindings(table);
  }
  void TearDown() override { Screen::Reset(); }
  // The code is pasted into String(...), so it must be a single expression; longer steps go into
  // an arrow function called on the spot. A thrown error is caught and turned into "name:
  // message", which lets failures be compared as text like any other result.
  std::string Run(const std::string& code) {
    return env()
        .EvalAs<std::string>("(() => { try { return String(" + code +
                             "); } catch (e) { return e.name + ': ' + e.message; } })()")
        .value_or("<no value>");
  }
};

TEST_F(RectTransformExtensionScriptTest, ScriptsCallBothFamilies) {
  Place(MakeUI("el"), {0, 0}, {100, 40.2f}, {10.5f, 20.4f});
  Canvas* canvas = MakeUI("Overlay")->gameObject()->AddComponent<Canvas>();
  Place(MakeUI("child", canvas->rectTransform()), {0.5f, 0.5f}, {100, 100}, {0, 0});
  // Stands 10 units behind the origin, so a point at z = 5 has depth 15 in the canvas point case.
  Camera* cam = MakeCamera("cam", {0, 0, -10}, true);
  cam->orthographic = true;
  // Stored as globals so that each later evaluation can reach the same objects.
  ASSERT_TRUE(env().Eval("globalThis.R = host.HuntGame.RectTransformExtension;"
                         "globalThis.C = host.HuntGame.CameraExtension;"
                         "globalThis.el = host.engine.GameObject.Find('el').transform;"
                         "globalThis.child = host.engine.GameObject.Find('Overlay/child').transform;"
                         "globalThis.cv = host.engine.GameObject.Find('Overlay').GetComponent('Canvas');"
                         "globalThis.cam = host.engine.GameObject.Find('cam').GetComponent('Camera');"));
  // The rows share their objects, so their order matters: SetSize and SetAnchors change the child,
  // and rows reading its first size must come before them. GetWorldAnchors uses the unrounded
  // corners of "el", 10.5 / 1080 and 110.5 / 1080, which times 10800 give 105 and 1105, while
  // GetScreenRect rounds the same corners to 10 and 110.
  struct Case {
    const char* code;
    const char* result;
  } cases[] = {
      {"(r => [r.x, r.y, r.width, r.height].join())(R.GetScreenRect(el))", "10,20,100,41"},
      {"(r => [r.x, r.y, r.width, r.height].join())(R.GetScreenRect(el, null))", "10,20,100,41"},
      {"(r => [r.x, r.y].join())(R.GetScreenRect(child, cv))", "490,910"},
      {"[R.HitTest(el, {x: 10, y: 20}), R.HitTest(el, {x: 110, y: 20})].join()", "true,false"},
      {"(v => [v.x, v.y].join())(R.GetWorldSize(child))", "100,100"},
      {"(() => { R.SetSize(child, {x: 50, y: 20}); return [child.offsetMin.x, child.offsetMax.y].join(); })()",
       "-25,10"},
      {"(() => { R.SetAnchors(child, 0, 0, 1, 1); return [child.anchorMin.x, child.anchorMax.y].join(); })()", "0,1"},
      {"(a => [Math.round(a.x * 10800), Math.round(a.z * 10800)].join())(R.GetWorldAnchors(el))", "105,1105"},
      {"(v => [v.x, v.y, v.z].join())(C.WorldToCanvasPoint(cam, child, {x: 0, y: 0, z: 5}))", "0,0,15"},
      {"(r => r.height)(C.GetWorldRect(cam))", "10"},
      {"R.GetScreenRect(cam)",
       "TypeError: HuntGame.RectTransformExtension.GetScreenRect: expected RectTransform, got engine.Camera"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.result) << c.code;
}

}  // namespace
}  // namespace HuntGame
