#pragma once
// A camera as a scene component. Nothing is rendered; controllers, world labels, taps and the UI read it.
// Projections are left-handed with y up and the camera looking along its +z; the viewport runs from (0, 0)
// at the bottom left to (1, 1), screen points are its pixels, and the z of both is the distance along the
// camera's forward axis. Scale on the camera's transform is ignored.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Vector.h"

namespace engine {

class RenderTexture;

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

  Camera() = default;

  // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
  static Camera* main();

  bool orthographic = false;
  // Half the view's height in world units, for the orthographic projection.
  float orthographicSize = 5.0f;
  // Vertical, in degrees, for the perspective projection.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // Width over height: the pixel ratio unless set.
  float aspect() const;
  void SetAspect(float value);
  // Back to following the pixel ratio.
  void ResetAspect();

  // The target texture's when it has one, else the screen's.
  int pixelWidth() const;
  int pixelHeight() const;

  // nullptr renders to the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return m_TargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

  // Enabled cameras take part in the render step (the post-render receivers on their object).
  void OnEnable() override;
  void OnDisable() override;

  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  // From the near plane through the point (its z is ignored): away from the camera's position in
  // perspective, along the forward axis in orthographic.
  Ray ScreenPointToRay(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;

 private:
  // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtents() const;

  float m_Aspect = 0.0f;
  bool m_AspectSet = false;
  std::shared_ptr<RenderTexture> m_TargetTexture;
};

}  // namespace engine
