/*
 * Keeps a camera on a sphere around a pivot and turns mouse input into angles and a distance. Init
 * takes the starting angles and distance, then LateUpdate changes the desired values each frame
 * and lets the actual ones follow. The rotation is settled before the position, because the
 * position is computed back from the pivot along the new view direction.
 */
#include "util/SmoothCameraOrbit.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace HuntGame {

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

float SmoothCameraOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}

void SmoothCameraOrbit::Init() {
  engine::Transform* self = transform();
  if (target.Get() == nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Cam Target");
    // The pivot lies exactly `distance` ahead, so with a zero targetOffset the position computed
    // at the end of Init equals the camera's present one and nothing jumps.
    go->transform()->SetPosition(self->position() + self->forward() * distance);
    target = go->transform();
  }
  currentDistance = desiredDistance = distance;
  position = self->position();
  rotation = currentRotation = desiredRotation = self->rotation();
  xDeg = Vector3::Angle(Vector3::right(), self->right());
  yDeg = Vector3::Angle(Vector3::up(), self->up());
  position = target->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
}

void SmoothCameraOrbit::TurnTowardsDesired(float factor) {
  yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation = Quaternion::Euler(yDeg, xDeg, 0.0f);
  currentRotation = transform()->rotation();
  rotation = Quaternion::Lerp(currentRotation, desiredRotation, factor);
  transform()->SetRotation(rotation);
}

void SmoothCameraOrbit::LateUpdate() {
  // A destroyed target leaves nothing to orbit.
  engine::Transform* pivot = target.Get();
  if (pivot == nullptr) return;
  const float dt = engine::Time::deltaTime();

  if (Input::GetMouseButton(2) && Input::GetKey(engine::KeyCode::LeftAlt) &&
      Input::GetKey(engine::KeyCode::LeftControl)) {
    // This branch leaves the angles and `rotation` alone, so the position below reuses the
    // rotation of the last turn.
    desiredDistance += std::fabs(desiredDistance) * (Input::GetAxis("Mouse Y") * dt * zoomRate * -0.125f);
  } else if (Input::GetMouseButton(0)) {
    xDeg += Input::GetAxis("Mouse X") * xSpeed * 0.02f;
    yDeg -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    TurnTowardsDesired(dt * zoomDampening);
    idleTimer = idleSmooth = 0.0f;
  } else {
    idleTimer += dt;
    if (idleTimer > autoRotate && autoRotate > 0.0f) {
      // The ramp feeds on itself: from 0 with a dt of 0.02 the first step adds 0.0001, and later
      // steps grow until the clamp at 1. With an xSpeed of 200 the circling then tops out at 0.2
      // degrees a frame.
      idleSmooth = Mathf::Clamp01(idleSmooth + (dt + idleSmooth) * 0.005f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    TurnTowardsDesired(dt * zoomDampening * 2.0f);
  }

  desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * dt * zoomRate * std::fabs(desiredDistance);
  desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = Mathf::Lerp(currentDistance, desiredDistance, dt * zoomDampening);

  // With the pivot at the origin, no offset, no rotation and a distance of 5, the camera lands at
  // (0, 0, -5), looking at the pivot.
  position = pivot->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
  transform()->SetPosition(position);
}

}  // namespace HuntGame
