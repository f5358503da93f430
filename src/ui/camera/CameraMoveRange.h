#pragma once
// The camera's move-range polygons: one child per level, whose children are that level's corners in order.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/camera/DragStrategy.h"

namespace HuntGame {

class CameraMoveRange : public engine::Behaviour {
  ENGINE_COMPONENT(CameraMoveRange, engine::Behaviour)

  CameraMoveRange() = default;

  // The polygon in use; a level change swaps in a new array, so strategies keep the one they were given.
  CameraRange range = std::make_shared<const std::vector<engine::Vector3>>();

  // The world positions of the level's corners; nullptr for a level that does not exist.
  CameraRange GetRange(int level) const;
  // An invalid level keeps the old polygon.
  void SetMoveRange(int level);
  void Init() { SetMoveRange(0); }
};

// Keeps the camera on its object at the main camera's orthographic size.
class FollowMainCameraSize : public engine::Behaviour {
  ENGINE_COMPONENT(FollowMainCameraSize, engine::Behaviour)

  FollowMainCameraSize() = default;

  engine::Ref<engine::Camera> main;
  engine::Ref<engine::Camera> self;

  void Start() override;
  // After the controller's after-frame size change of the same frame.
  void LateUpdate() override;
};

}  // namespace HuntGame
