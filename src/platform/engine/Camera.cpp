/*
 * Finds the main camera and converts points between world, viewport and screen space, and into
 * rays. World and viewport are linked through the transform and HalfExtents, whose width follows
 * the set aspect or the pixel size of the target texture or screen. Screen conversions scale by
 * that pixel size and chain onto the viewport ones. Enabling and disabling keeps the camera's
 * entry in the shared RenderState.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/RenderState.h"
#include "platform/engine/render/RenderTexture.h"

namespace engine {

// Searches again on each call. With several tagged cameras, the order in which the search returns
// them decides.
Camera* Camera::main() {
  if (Engine::Current() == nullptr) return nullptr;
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

// 1920 by 1080 pixels give about 1.78; a height of 0 gives 1 instead of a division by zero.
float Camera::aspect() const {
  if (m_AspectSet) return m_Aspect;
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float value) {
  m_Aspect = value;
  m_AspectSet = true;
}

void Camera::ResetAspect() { m_AspectSet = false; }

int Camera::pixelWidth() const { return m_TargetTexture != nullptr ? m_TargetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return m_TargetTexture != nullptr ? m_TargetTexture->height() : Screen::height(); }

void Camera::OnEnable() { detail::RenderState::Get().AddCamera(this); }
void Camera::OnDisable() { detail::RenderState::Get().RemoveCamera(this); }

// An orthographicSize of 5 with aspect 2 gives {10, 5}; a fieldOfView of 60 gives a half height of
// tan(30 degrees), about 0.577.
Vector2 Camera::HalfExtents() const {
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  const Transform* t = transform();
  const Vector3 local = Quaternion::Inverse(t->rotation()) * (position - t->position());
  const Vector2 half = HalfExtents();
  // Perspective divides by the depth: a point behind the camera comes out mirrored, with a negative z.
  const float scale = orthographic ? 1.0f : local.z;
  // Orthographic with half {10, 5}: local (5, 0, 3) gives (0.75, 0.5, 3).
  return {local.x / (scale * half.x) * 0.5f + 0.5f, local.y / (scale * half.y) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  const Transform* t = transform();
  const Vector2 half = HalfExtents();
  // In perspective the offsets grow with depth, so at z 0 every x and y lands on the camera's
  // position.
  const float scale = orthographic ? 1.0f : position.z;
  const Vector3 local((position.x - 0.5f) * 2.0f * half.x * scale, (position.y - 0.5f) * 2.0f * half.y * scale,
                      position.z);
  return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
  return {position.x / static_cast<float>(pixelWidth()), position.y / static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
  return {position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
  // The caller's z is replaced here, so points straight from ScreenToViewportPoint can be passed
  // in.
  const Vector3 origin = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
  if (orthographic) return {origin, transform()->forward()};
  // Taken at depth 1 so that a near plane at 0 still gives a direction.
  return {origin, ViewportToWorldPoint({position.x, position.y, 1.0f}) - transform()->position()};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
