/*
 * Maps screen points onto a rectangle's plane and measures rectangles in another transform's
 * space. The hit tests are layered: the containment test calls the local conversion, which calls
 * the world conversion, and a failed ray makes each return false. Output arguments are written
 * only on success.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
  Vector3 direction = Vector3::forward();
  if (cam != nullptr) {
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    origin = ray.origin;
    direction = ray.direction;
  }
  // The facing of the normal doesn't affect the hit, since flipping it changes the sign of both
  // the numerator and the denominator below.
  const Vector3 normal = rect.rotation() * Vector3::back();
  const float denom = Vector3::Dot(direction, normal);
  // A ray nearly parallel to the plane would divide by almost zero.
  if (std::fabs(denom) < 1e-6f) return false;
  // Distance along the ray in units of direction. Without a camera, an unrotated rectangle at z =
  // 5 gives -5 / -1 = 5.
  const float t = Vector3::Dot(rect.position() - origin, normal) / denom;
  // Without a camera the screen is a projection along z, so the plane may lie on either side.
  if (cam != nullptr && t < 0.0f) return false;
  worldPoint = origin + direction * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  localPoint = Vector2(rect.InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  // The local point and the rect are both relative to the pivot, so they compare directly even
  // when the rectangle is rotated or scaled.
  const Rect r = rect.rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
  if (cam == nullptr) return Vector2(worldPoint.x, worldPoint.y);
  return Vector2(cam->WorldToScreenPoint(worldPoint));
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child) {
  const GameObject* go = child.gameObject();
  if (go == nullptr) return Bounds();
  const std::vector<RectTransform*> rects = go->GetComponentsInChildren<RectTransform>(false);
  // Without this exit the box would keep its infinite, inverted limits.
  if (rects.empty()) return Bounds();
  // Inverted infinities let the first corner set both limits.
  Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
  Vector3 hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity);
  const Matrix4x4 toRoot = root.worldToLocalMatrix();
  for (const RectTransform* rt : rects)
    for (const Vector3& corner : rt->GetWorldCorners()) {
      const Vector3 p = toRoot.MultiplyPoint3x4(corner);
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

}  // namespace engine
