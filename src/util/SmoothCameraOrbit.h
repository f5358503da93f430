#pragma once
// Looks at a target with the mouse: the left button orbits, the scroll wheel (or the middle button with left
// Alt and left Control held) zooms in proportion to the distance, and after autoRotate idle seconds the camera
// eases into circling on its own. Runs after every Update, on the Input axes and buttons.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class SmoothCameraOrbit : public engine::Behaviour {
  ENGINE_COMPONENT(SmoothCameraOrbit, engine::Behaviour)

  SmoothCameraOrbit() = default;

  // Made as "Cam Target" in front of the camera when none is set; never removed by the component.
  engine::Ref<engine::Transform> target;
  engine::Vector3 targetOffset;
  float distance = 5.0f;
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;
  float ySpeed = 200.0f;
  std::int32_t yMinLimit = -80;
  std::int32_t yMaxLimit = 80;
  std::int32_t zoomRate = 40;
  float panSpeed = 0.3f;  // kept for content; nothing reads it
  float zoomDampening = 5.0f;
  // Idle seconds before circling; 0 or less never circles.
  float autoRotate = 1.0f;
  float xDeg = 0.0f;
  float yDeg = 0.0f;
  float currentDistance = 0.0f;
  float desiredDistance = 0.0f;
  engine::Quaternion currentRotation = engine::Quaternion::identity();
  engine::Quaternion desiredRotation = engine::Quaternion::identity();
  engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Vector3 position;
  float idleTimer = 0.0f;
  float idleSmooth = 0.0f;

  // Re-enabling starts again from the camera's current pose.
  void Start() override { Init(); }
  void OnEnable() override { Init(); }
  void LateUpdate() override;

  void Init();
  // One turn either way is taken off, then the angle is clamped.
  static float ClampAngle(float angle, float min, float max);

 private:
  void TurnTowardsDesired(float factor);
};

}  // namespace HuntGame
