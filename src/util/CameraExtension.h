#pragma once
// Camera rectangles in the world and on the screen, and points between the world and a canvas measured from
// the canvas's centre. A missing camera logs an error and answers the default value.
#include "platform/engine/Camera.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/RectTransform.h"

namespace HuntGame {

class CameraExtension {
 public:
  using Camera = engine::Camera;
  using Rect = engine::Rect;
  using Vector3 = engine::Vector3;

  // The orthographic view's size centred on the world origin, not on the camera.
  static Rect GetWorldRect(const Camera* camera);
  // From the world point of viewport (0, 0, 0) to that of (1, 1, 0), in x and y.
  static Rect GetScreenWorldRect(const Camera* camera);
  // The screen box of the box's eight corners; their depth is ignored.
  static Rect WorldToScreenRect(const Camera* camera, const engine::Bounds& bounds);
  // The viewport point scaled by the canvas's size delta, relative to its centre; z stays the depth.
  static Vector3 WorldToCanvasPoint(const Camera* camera, const engine::RectTransform* canvas, const Vector3& position);
  // The inverse of WorldToCanvasPoint.
  static Vector3 CanvasToWorldPoint(const Camera* camera, const engine::RectTransform* canvas, const Vector3& position);
};

}  // namespace HuntGame
