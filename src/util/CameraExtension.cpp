#include "util/CameraExtension.h"

#include <string>

#include "platform/engine/Debug.h"
#include "util/BoundsExtension.h"

namespace HuntGame {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

bool Present(const void* p, const char* op, const char* what) {
  if (p != nullptr) return true;
  engine::Debug::LogError(std::string("CameraExtension.") + op + ": no " + what);
  return false;
}

}  // namespace

Rect CameraExtension::GetWorldRect(const Camera* camera) {
  if (!Present(camera, "GetWorldRect", "camera")) return {};
  const float s = camera->orthographicSize;
  const float a = camera->aspect();
  return {-s * a, -s, 2.0f * s * a, 2.0f * s};
}

Rect CameraExtension::GetScreenWorldRect(const Camera* camera) {
  if (!Present(camera, "GetScreenWorldRect", "camera")) return {};
  const Vector3 a = camera->ViewportToWorldPoint({0, 0, 0});
  const Vector3 b = camera->ViewportToWorldPoint({1, 1, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Rect CameraExtension::WorldToScreenRect(const Camera* camera, const engine::Bounds& bounds) {
  if (!Present(camera, "WorldToScreenRect", "camera")) return {};
  Vector2 lo = Vector2::positiveInfinity();
  Vector2 hi = Vector2::negativeInfinity();
  for (const Vector3& corner : BoundsExtension::GetVertices(bounds)) {
    const Vector2 p(camera->WorldToScreenPoint(corner));
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector3 CameraExtension::WorldToCanvasPoint(const Camera* camera, const engine::RectTransform* canvas,
                                            const Vector3& position) {
  if (!Present(camera, "WorldToCanvasPoint", "camera") || !Present(canvas, "WorldToCanvasPoint", "canvas")) return {};
  const Vector3 v = camera->WorldToViewportPoint(position);
  const Vector2 size = canvas->sizeDelta();
  return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f, v.z};
}

Vector3 CameraExtension::CanvasToWorldPoint(const Camera* camera, const engine::RectTransform* canvas,
                                            const Vector3& position) {
  if (!Present(camera, "CanvasToWorldPoint", "camera") || !Present(canvas, "CanvasToWorldPoint", "canvas")) return {};
  const Vector2 size = canvas->sizeDelta();
  return camera->ViewportToWorldPoint({position.x / size.x + 0.5f, position.y / size.y + 0.5f, position.z});
}

}  // namespace HuntGame
