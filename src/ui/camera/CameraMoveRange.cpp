/*
 * Turns the child transforms of a range object into the polygon of one level, and copies the main
 * camera's orthographic size to a second camera after each frame's updates.
 */
#include "ui/camera/CameraMoveRange.h"

#include "platform/engine/GameObject.h"

namespace HuntGame {

CameraRange CameraMoveRange::GetRange(int level) const {
  const engine::Transform* root = transform();
  // With three level children, 0 to 2 pass; -1 and 3 give nullptr, on which SetMoveRange changes
  // nothing.
  if (level < 0 || level >= root->childCount()) return nullptr;
  const engine::Transform* levelChild = root->GetChild(level);
  auto corners = std::make_shared<std::vector<engine::Vector3>>();
  corners->reserve(static_cast<std::size_t>(levelChild->childCount()));
  for (int i = 0; i < levelChild->childCount(); ++i) corners->push_back(levelChild->GetChild(i)->position());
  return corners;
}

void CameraMoveRange::SetMoveRange(int level) {
  if (CameraRange polygon = GetRange(level)) range = std::move(polygon);
}

void FollowMainCameraSize::Start() {
  main = engine::Camera::main();
  self = GetComponent<engine::Camera>();
}

void FollowMainCameraSize::LateUpdate() {
  engine::Camera* m = main.Get();
  engine::Camera* s = self.Get();
  if (m != nullptr && s != nullptr) s->orthographicSize = m->orthographicSize;
}

}  // namespace HuntGame
