/*
 * Converts rectangles of UI transforms between local, world and screen space, and places or sizes
 * one transform to match another. Most conversions go through screen points: a camera taken from
 * the source canvas projects out of world space, and one from the target canvas leads into the
 * target's local space. The MakeSame functions compute a value with the matching Convert function
 * and then write it to the transform. A missing transform is logged and ends the call with a zero
 * value or no change.
 */
#include "util/RectTransformExtension.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "util/CameraExtension.h"
#include "util/RectExtension.h"

namespace HuntGame {
namespace {

using engine::Camera;
using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Vector2;
using engine::Vector3;

// The guard in front of each public function: it logs the operation and what is missing, and the
// caller returns early on false.
bool Present(const void* p, const char* op, const char* what = "rectangle") {
  if (p != nullptr) return true;
  engine::Debug::LogError(std::string("RectTransformExtension.") + op + ": no " + what);
  return false;
}

// Overlay canvases, and no canvas at all, convert without a camera.
const Camera* CameraOf(const Canvas* canvas) {
  if (canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas->worldCamera();
}

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

// The screen point of `from`'s pivot plus `offset`, in the local space of `to`, relative to its centre. The
// conversion's answer is not consulted: a miss leaves the origin.
Vector2 ConvertPivotPlus(const RectTransform& from, const RectTransform& to, const Vector2& offset,
                         const Canvas* fromCanvas, const Canvas* toCanvas) {
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(CameraOf(fromCanvas), from.position());
  // Set beforehand because the conversion may leave it untouched; a miss then gives minus the
  // centre of `to`, not a random value.
  Vector2 local = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen + offset, CameraOf(toCanvas), local);
  // Local points count from the pivot; taking off the rectangle's centre makes the result count
  // from the centre, wherever the pivot lies.
  return local - to.rect().center();
}

}  // namespace

Vector2 RectTransformExtension::GetWorldSize(const RectTransform* self) {
  if (!Present(self, "GetWorldSize")) return {};
  const auto c = self->GetWorldCorners();
  // Measures one diagonal, with fabs for mirrored transforms. It equals the side lengths only
  // without rotation: a unit square turned by 45 degrees gives about (0, 1.41).
  return {std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
}

Rect RectTransformExtension::GetWorldRect(const RectTransform* self) {
  if (!Present(self, "GetWorldRect")) return {};
  const auto c = self->GetWorldCorners();
  // Corners 1 and 3 are the other diagonal. Minimum and maximum are sorted out per axis, so a
  // mirrored transform still gives a rectangle with a positive size.
  return Rect::MinMaxRect(std::min(c[1].x, c[3].x), std::min(c[1].y, c[3].y), std::max(c[1].x, c[3].x),
                          std::max(c[1].y, c[3].y));
}

Rect RectTransformExtension::GetScreenRect(const RectTransform* self, const Canvas* canvas) {
  if (!Present(self, "GetScreenRect")) return {};
  const Camera* cam = CameraOf(canvas);
  const auto c = self->GetWorldCorners();
  const Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, c[0]);
  const Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, c[2]);
  // Mathf::Round goes to the even neighbour at halves.
  const float ax = engine::Mathf::Round(a.x), ay = engine::Mathf::Round(a.y);
  const float bx = engine::Mathf::Round(b.x), by = engine::Mathf::Round(b.y);
  // Sorted after rounding, since a mirrored transform or a turned camera can swap the two corners
  // on screen.
  return Rect::MinMaxRect(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
}

bool RectTransformExtension::HitTest(const RectTransform* self, const Vector2& screenPosition) {
  if (!Present(self, "HitTest")) return false;
  return GetScreenRect(self).Contains(screenPosition);
}

Vector2 RectTransformExtension::ConvertCenterTo(const RectTransform* from, const RectTransform* to,
                                                const Canvas* fromCanvas, const Canvas* toCanvas) {
  if (!Present(from, "ConvertCenterTo") || !Present(to, "ConvertCenterTo")) return {};
  // The rectangle's centre is stored relative to the pivot and unscaled. With width 100, pivot x 0
  // and scale 2, the centre lies 50 local units and so 100 scaled units from the pivot.
  const Vector2 offset = Vector2::Scale(from->rect().center(), XY(from->lossyScale()));
  return ConvertPivotPlus(*from, *to, offset, fromCanvas, toCanvas);
}

void RectTransformExtension::MakeSameCenterAs(RectTransform* self, const RectTransform* source,
                                              const Canvas* fromCanvas, const Canvas* toCanvas) {
  if (!Present(self, "MakeSameCenterAs") || !Present(source, "MakeSameCenterAs")) return;
  const auto* parent = dynamic_cast<const RectTransform*>(self->parent());
  // Without a RectTransform as parent there is no rectangle to convert into, and self stays where
  // it is, without a log entry.
  if (parent == nullptr) return;
  const Vector2 c = ConvertCenterTo(source, parent, fromCanvas, toCanvas);
  // Moves the pivot so that the centre lands on c. With c.x 20, width 100, pivot x 0 and scale 1,
  // the position becomes -30 and the rectangle spans -30 to 70, centred on 20. As c counts from
  // the parent's centre, this fits a self anchored at that centre.
  self->SetAnchoredPosition(c - Vector2::Scale(self->rect().center(), XY(self->localScale())));
}

Vector2 RectTransformExtension::ConvertAnchorTo(const RectTransform* from, const RectTransform* to,
                                                const Canvas* fromCanvas, const Canvas* toCanvas) {
  if (!Present(from, "ConvertAnchorTo") || !Present(to, "ConvertAnchorTo")) return {};
  // With no offset it is the pivot of `from` that is converted; its anchors play no part.
  return ConvertPivotPlus(*from, *to, Vector2::zero(), fromCanvas, toCanvas);
}

void RectTransformExtension::MakeSameAnchorAs(RectTransform* self, const RectTransform* to, const Canvas* fromCanvas,
                                              const Canvas* toCanvas) {
  if (!Present(self, "MakeSameAnchorAs") || !Present(to, "MakeSameAnchorAs")) return;
  const auto* parent = dynamic_cast<const RectTransform*>(self->parent());
  if (parent == nullptr) return;
  // The result counts from the parent's centre, so the pivots meet when self is anchored there.
  self->SetAnchoredPosition(ConvertAnchorTo(to, parent, fromCanvas, toCanvas));
}

Vector2 RectTransformExtension::ConvertSizeTo(const RectTransform* from, const RectTransform* to) {
  if (!Present(from, "ConvertSizeTo") || !Present(to, "ConvertSizeTo")) return {};
  const Vector3 fromScale = from->lossyScale();
  const Vector3 toScale = to->lossyScale();
  const Vector2 size = from->rect().size();
  // Local size times the source's scale is world size, and dividing by the target's scale makes it
  // local again: 100 at scale 2 becomes 400 in a target at scale 0.5. Both scale components of
  // `to` must be nonzero.
  return {size.x * fromScale.x / toScale.x, size.y * fromScale.y / toScale.y};
}

void RectTransformExtension::MakeSameSizeAs(RectTransform* self, const RectTransform* source) {
  if (!Present(self, "MakeSameSizeAs") || !Present(source, "MakeSameSizeAs")) return;
  // A size delta is the size itself only while the anchors coincide on that axis; with stretched
  // anchors it is added to the distance between them. SetSize works with either.
  self->SetSizeDelta(ConvertSizeTo(source, self));
}

Rect RectTransformExtension::ScreenRectToLocalRectInRectangle(const RectTransform* self, const Rect& rect,
                                                              const Canvas* toCanvas) {
  if (!Present(self, "ScreenRectToLocalRectInRectangle")) return {};
  const Camera* cam = CameraOf(toCanvas);
  // Starting from opposite infinities lets the first converted corner set both bounds.
  Vector2 lo = Vector2::positiveInfinity();
  Vector2 hi = Vector2::negativeInfinity();
  for (const Vector2& corner : RectExtension::GetVertices(rect)) {
    Vector2 local;
    // A corner that does not convert is left out, and the result encloses the remaining ones.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*self, corner, cam, local)) continue;
    lo = Vector2::Min(lo, local);
    hi = Vector2::Max(hi, local);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect RectTransformExtension::WorldBoundsToLocalRectInRectangle(const RectTransform* self, const engine::Bounds& bounds,
                                                               const Camera* fromCamera, const Canvas* toCanvas) {
  if (!Present(self, "WorldBoundsToLocalRectInRectangle")) return {};
  const Camera* cam = fromCamera != nullptr ? fromCamera : Camera::main();
  if (!Present(cam, "WorldBoundsToLocalRectInRectangle", "camera and no main camera")) return {};
  // Two cameras can take part: `cam` projects the bounds to the screen, while the canvas's own
  // camera leads from there into the rectangle.
  return ScreenRectToLocalRectInRectangle(self, CameraExtension::WorldToScreenRect(cam, bounds), toCanvas);
}

void RectTransformExtension::SetSize(RectTransform* self, const Vector2& newSize) {
  if (!Present(self, "SetSize")) return;
  const Vector2 d = newSize - self->rect().size();
  // The growth is split by the pivot, so the pivot point stays put. From width 100 to 160 with
  // pivot x 0.25, the left offset moves by -15 and the right one by +45, together 60. Both offsets
  // are computed before either is written.
  const Vector2 offsetMin = self->offsetMin() - Vector2::Scale(d, self->pivot());
  const Vector2 offsetMax = self->offsetMax() + Vector2::Scale(d, Vector2::one() - self->pivot());
  self->SetOffsetMin(offsetMin);
  self->SetOffsetMax(offsetMax);
}

engine::Vector4 RectTransformExtension::GetWorldAnchors(const RectTransform* rt) {
  if (!Present(rt, "GetWorldAnchors")) return {};
  const auto c = rt->GetWorldCorners();
  const auto w = static_cast<float>(engine::Screen::width());
  const auto h = static_cast<float>(engine::Screen::height());
  // Corners as fractions of the screen, in the order SetAnchors takes them. This presumes world
  // units that are pixels, as on an overlay canvas: x 480 on a screen 1920 wide gives 0.25.
  return {c[0].x / w, c[0].y / h, c[2].x / w, c[2].y / h};
}

void RectTransformExtension::SetAnchors(RectTransform* rt, float minX, float minY, float maxX, float maxY) {
  if (!Present(rt, "SetAnchors")) return;
  rt->SetAnchorMin({minX, minY});
  rt->SetAnchorMax({maxX, maxY});
}

}  // namespace HuntGame
