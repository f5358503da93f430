/*
 * Turns touches into camera motion: one finger pans inside a polygon, two fingers zoom, and the
 * base strategy brings the orthographic size back within its limits. The controller calls Init
 * first, then OnBeginDrag, OnDrag and OnEndDrag as the gesture runs, and LateUpdate after each
 * frame's updates. The pan does its work in LateUpdate, where the begin and end times stored by
 * the gesture calls select the phase; the pinch sets the size in OnDrag. scaleBackStartTime links
 * the pinch to the scale-back, which is held off until the fingers lift.
 */
#include "ui/camera/DragStrategy.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/camera/FollowSteps.h"

namespace HuntGame {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;

Vector3 TouchScreen(int index) {
  const engine::Vector2 p = engine::Input::GetTouch(index).position;
  return {p.x, p.y, 0};
}

}  // namespace

float DragStrategy::SA(const Vector3& u, const Vector3& v) { return Vector3::SignedAngle(u, v, Vector3::up()); }

void DragStrategy::Init(engine::Camera* cam, CameraRange polygon, float min, float max, float duration, float,
                        float) {
  engine::Camera* main = engine::Camera::main();
  camera = cam != nullptr ? cam : main;
  // The screen ratios come from the main camera even if another one is moved, matching
  // GetConvertedXzMousePos, which also prefers the main camera.
  engine::Camera* rates = main != nullptr ? main : camera.Get();
  if (rates != nullptr) {
    const float w = static_cast<float>(rates->pixelWidth());
    const float h = static_cast<float>(rates->pixelHeight());
    // For 1920 x 1080 the diagonal is about 2203, giving wsRate 0.87, hsRate 0.49 and whRate 1.78.
    const float d = std::sqrt(w * w + h * h);
    wsRate = w / d;
    hsRate = h / d;
    whRate = w / h;
    hwRate = h / w;
  }
  range = std::move(polygon);
  camMin = min;
  camMax = max;
  scaleBackDuration = duration;
  // The scale-back starts with the strategy; the pinch overrides this in its own Init.
  scaleBackStartTime = Now();
}

namespace {

// The scale-back. The floor wins over the ceiling, also for a size already on the floor (else it would flicker
// between them).
template <class Strategy>
void ScaleBack(Strategy& s) {
  engine::Camera* cam = s.camera.Get();
  if (cam == nullptr) return;
  const float startMin = s.GetCamMinThisFrame();
  if (!FollowSteps::SizeClampAllowed()) return;
  const float floor = s.GetMinScale(s.scaleBackStartTime, s.scaleBackDuration, startMin, s.camMin);
  // With a floor of 42 and camMax 56, a size of 60 becomes 56 and one of 30 becomes 42. With a
  // floor of 60 the result is 60, above camMax.
  cam->orthographicSize = std::max(floor, std::min(cam->orthographicSize, s.camMax));
}

}  // namespace

void DragStrategy::LateUpdate() { ScaleBack(*this); }

void FollowStrategyBase::LateUpdate() { ScaleBackStep(); }

Vector3 DragStrategy::GetConvertedXzMousePos(const Vector3& screenPosition) const {
  engine::Camera* main = engine::Camera::main();
  const engine::Camera* cam = main != nullptr ? main : camera.Get();
  if (cam == nullptr) return Vector3::zero();
  const Vector3 v = cam->ScreenToViewportPoint(screenPosition);
  return {v.x * wsRate, 0, v.y * hsRate * hwRate};
}

bool DragStrategy::IsInsideOfRange(std::span<const Vector3> polygon, const Vector3& pos, bool limitMax,
                                   float maxAngle) {
  const std::size_t n = polygon.size();
  // Without corners nothing is inside. Slide then finds no edge either, so the pan leaves the
  // camera where it is.
  if (n == 0) return false;
  float sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float theta = SA(pos - polygon[i], pos - polygon[(i + 1) % n]);
    // Decides points on an edge. Where the corner order gives negative angles, such a point sees
    // its edge at 180 and the rest at -180 in sum, which would cancel to 0, outside. Turning 180
    // into -180 makes the sum -360, so the point counts as inside.
    if (limitMax && !(theta < maxAngle)) theta -= 360.0f;
    sum += theta;
  }
  // The sum is a full turn, 360 or -360, around an inner point and 0 for an outer one; rounding
  // absorbs float error.
  return Mathf::RoundToInt(sum / 360.0f) != 0;
}

// --- one-finger pan ---

void SingleFingerDragStrategy::Init(engine::Camera* cam, CameraRange polygon, float min, float max, float duration,
                                    float val1, float val2) {
  DragStrategy::Init(cam, std::move(polygon), min, max, duration, val1, val2);
  beginIntertiaTime = val1;
  endInertiaTime = val2;
  // Gives the pan a starting point even if the camera is outside the polygon on the first frame.
  if (camera) lastInRangeCamPos = camera->transform()->position();
}

Vector3 SingleFingerDragStrategy::TouchViewport() const {
  engine::Camera* cam = camera.Get();
  if (cam == nullptr || engine::Input::touchCount() < 1) return Vector3::zero();
  return cam->ScreenToViewportPoint(TouchScreen(0));
}

void SingleFingerDragStrategy::OnBeginDrag() {
  lastFrameTouchViewportPos = TouchViewport();
  interpolativeTouchViewSpeed = Vector3::zero();
  beginDragTime = Now();
  // FLT_MAX marks the drag as still running; LateUpdate tells dragging from gliding by it.
  endDragTime = FLT_MAX;
}

void SingleFingerDragStrategy::OnEndDrag() { endDragTime = Now(); }

void SingleFingerDragStrategy::LateUpdate() {
  engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  const float now = Now();
  Vector3 cur = Vector3::zero();
  if (now < endDragTime && engine::Input::touchCount() >= 1) cur = TouchViewport();

  Vector3 speed = Vector3::zero();
  if (now < beginDragTime + beginIntertiaTime) {
    speed = (cur - lastFrameTouchViewportPos) * std::min((now - beginDragTime) / beginIntertiaTime, 1.0f);
  } else if (now < endDragTime) {
    speed = cur - lastFrameTouchViewportPos;
  } else if (now < endDragTime + endInertiaTime) {
    // Eases the last speed out along a sine. With a glide of 0.5 s, 0.25 s after release e is 0.5
    // and the factor is sin(45°), about 0.71; once the time is up the speed stays zero.
    const float e = std::min(1.0f - (now - endDragTime) / endInertiaTime, 1.0f);
    speed = interpolativeTouchViewSpeed * std::sin(e * 3.14159265358979323846f / 2.0f);
  }

  engine::Transform* t = cam->transform();
  const engine::Quaternion rotation = WorldRotation(t);
  const float tanPitch = std::tan(rotation.eulerAngles().x * kDeg2Rad);
  const Vector3 up = rotation * Vector3::up();
  const Vector3 forward = rotation * Vector3::forward();
  const Vector3 right = rotation * Vector3::right();
  const float s = cam->orthographicSize;
  const Vector3 P = WorldPosition(t);
  const std::span<const Vector3> polygon = Polygon();

  Vector3 B = lastInRangeCamPos;
  if (IsInsideOfRange(polygon, P, true, 179.0f)) {
    B = P;
    lastInRangeCamPos = P;
  }
  // Adding forward / tanPitch cancels the height part of up, so the camera moves level. An
  // orthographic view is 2 * s units high: at s = 50 and aspect 1.78, a sideways swipe of 0.1 of
  // the screen moves it 17.8 units.
  const Vector3 D = (speed.y * (up + forward / tanPitch) + speed.x * whRate * right) * (2.0f * s);
  const Vector3 T = P - D;
  // Small moves add up until they are worth a step.
  if (Vector3::Distance(B, T) < 0.05f) return;

  const Vector3 N = IsInsideOfRange(polygon, T, false, 0.0f) ? T : Slide(polygon, B, T, P);
  t->SetPosition(N);
  // The early return above skips this, so the old touch position stays and the next difference
  // includes the small move. After release the stored speed is left alone, as the glide scales it.
  if (now < endDragTime) {
    interpolativeTouchViewSpeed = cur - lastFrameTouchViewportPos;
    lastFrameTouchViewportPos = cur;
  }
}

// Finds the first edge that the move from B to T crosses, or that has a corner within reach, and
// turns the move into one along that edge. If no edge qualifies the camera stays at P.
Vector3 SingleFingerDragStrategy::Slide(std::span<const Vector3> polygon, const Vector3& B, const Vector3& T,
                                        const Vector3& P) {
  const std::size_t n = polygon.size();
  const float moveLength = Vector3::Distance(B, T);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3& a = polygon[i];
    const Vector3& b = polygon[(i + 1) % n];
    const float a1 = SA(T - B, a - B);
    const float a2 = SA(T - B, b - B);
    const float a3 = SA(B - a, b - a);
    const float a4 = SA(B - b, a - b);
    const float a5 = SA(T - a, b - a);
    const float a6 = SA(T - b, a - b);
    const Vector3 M = Vector3::Cross(b - a, Vector3(0, -1, 0));
    const float a7 = SA(M, T - B);
    // The angles, in degrees, test that a and b lie on either side of the move and that B and T
    // lie on opposite sides of the edge, with 0.1 of tolerance.
    const bool crossed = a1 >= -0.1f && a2 <= 0.1f && a3 >= -0.1f && a4 <= 0.1f && a5 <= 0.1f && a6 >= -0.1f;
    const bool atCorner = (a7 <= 0.1f && Vector3::Distance(B, a) <= moveLength) ||
                          (Vector3::Distance(B, b) <= moveLength && a7 >= -0.1f);
    if (!crossed && !atCorner) continue;
    const float edgeLength = Vector3::Distance(a, b);
    const Vector3 along = (b - a).normalized();
    // Projects B onto the edge, held between its ends.
    const float p = Mathf::Clamp(Vector3::Distance(B, a) * std::cos(a3 * kDeg2Rad), 0.0f, edgeLength);
    const Vector3 Q = a + along * p;
    // Keeps the part of the move that runs along the edge. On an edge of length 10 with Q 4 from
    // a, a move of 3 at 30 degrees to M gives w = 1.5 and ends 2.5 from a. The clamp to -6 and 4
    // stops it at the corners.
    const float w = Mathf::Clamp(moveLength * std::sin(a7 * kDeg2Rad), -Vector3::Distance(Q, b),
                                 Vector3::Distance(Q, a));
    return Q + (a - b).normalized() * w;
  }
  return P;
}

// --- pinch ---

void TwoFingerDragStrategy::Init(engine::Camera* cam, CameraRange polygon, float min, float max, float duration,
                                 float val1, float val2) {
  DragStrategy::Init(cam, std::move(polygon), min, max, duration, val1, val2);
  cameraSizeMinScaling = val1;
  // Must follow the base Init, which sets the start to now; otherwise the scale-back would work
  // against the fingers.
  scaleBackStartTime = kFarFuture;
}

float TwoFingerDragStrategy::FingerDistance() const {
  return Vector3::Distance(GetConvertedXzMousePos(TouchScreen(0)), GetConvertedXzMousePos(TouchScreen(1)));
}

void TwoFingerDragStrategy::OnBeginDrag() {
  scaleBackStartTime = kFarFuture;
  if (engine::Input::touchCount() < 2) return;
  beginConvertedViewportDiff = FingerDistance();
  if (camera) beginCameraSize = camera->orthographicSize;
}

void TwoFingerDragStrategy::OnDrag() {
  engine::Camera* cam = camera.Get();
  if (cam == nullptr || engine::Input::touchCount() < 2) return;
  const float d = FingerDistance();
  // Spreading the fingers zooms in: from size 50, going from distance 0.2 to 0.4 gives 25, which a
  // cameraSizeMinScaling of 27 holds at 27.
  cam->orthographicSize = Mathf::Clamp(beginCameraSize / d * beginConvertedViewportDiff, cameraSizeMinScaling, camMax);
}

void TwoFingerDragStrategy::OnEndDrag() { scaleBackStartTime = Now(); }

float TwoFingerDragStrategy::GetCamMinThisFrame() {
  engine::Camera* cam = camera.Get();
  const float size = cam != nullptr ? cam->orthographicSize : camMin;
  // Starting floor for the scale-back, taken from the present size so that it does not jump. With
  // limits 27 and 42, a size of 30 gives 30 and a size of 50 gives 42.
  return Mathf::Clamp(size, cameraSizeMinScaling, camMin);
}

}  // namespace HuntGame
