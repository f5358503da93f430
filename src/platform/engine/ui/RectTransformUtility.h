#pragma once
// Screen-point conversions against UI rectangles. A null camera means an overlay canvas: world x, y are
// screen pixels and a screen point looks straight along +z.
#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

class RectTransformUtility {
 public:
  // Whether the screen point, carried onto the rectangle's plane, lies inside its rect (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* cam = nullptr);
  // False when the point's ray misses the rectangle's plane (parallel to it, or the plane behind the camera).
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
  // The box of the corners of `child` and every active rectangle under it, in the local space of `root`.
  static Bounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child);
  static Bounds CalculateRelativeRectTransformBounds(const Transform& trans) {
    return CalculateRelativeRectTransformBounds(trans, trans);
  }
};

}  // namespace engine
