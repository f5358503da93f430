#pragma once
// The follows' per-frame bodies, inline: the strategies' virtual steps call them, and the controller calls
// them directly for the final follow classes, so that a follow frame is one call per step instead of two.
#include <algorithm>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/camera/DragStrategy.h"

namespace HuntGame {
namespace FollowSteps {

// A size write only while the controller lets the strategies touch it.
inline bool SizeClampAllowed() {
  CameraMoverAndZoomer* controller = CameraMoverAndZoomer::instance();
  return controller != nullptr && controller->runCameraClamOrthographicSize;
}

// The point of the view line through g at height h.
inline engine::Vector3 ViewLineGoal(const engine::Vector3& g, const engine::Vector3& f, float h) {
  return g + f * ((h - g.y) / f.y);
}

}  // namespace FollowSteps

// The base scale-back with its steps (final here) written out, so the camera is looked up once.
inline void FollowStrategyBase::ScaleBackStep() {
  engine::Camera* cam = camera.Get();
  if (cam == nullptr) return;
  const float startMin = std::min(cam->orthographicSize, camMin);
  if (!FollowSteps::SizeClampAllowed()) return;
  const float floor = PlainMinScale(scaleBackStartTime, scaleBackDuration, startMin, camMin);
  cam->orthographicSize = std::max(floor, std::min(cam->orthographicSize, camMax));
}

// The arithmetic both steps share: the goal on the view line through g, eased linearly from the start.
inline void FollowTargetLinearStrategy::Place(engine::Transform* t, const engine::Vector3& g,
                                              const engine::Vector3& view, float h) {
  const engine::Vector3 C = FollowSteps::ViewLineGoal(g, view, h);
  const float k = engine::Mathf::Clamp(remainCamSnapTime / camSnapTime, 0.0f, 1.0f);
  t->SetPosition(C + (cameraBeginPos - C) * k);
  remainCamSnapTime = std::max(0.0f, remainCamSnapTime - engine::Time::unscaledDeltaTime());
}

inline void FollowTargetLinearStrategy::Step() {
  // Between auto-stop checks, with its lookups still good, the step is the arithmetic and one write.
  if (PreparedFollow() && !(autoStopFollowTime < kFarFuture && Now() >= autoStopFollowTime)) {
    engine::Transform* t = m_Prepared.cameraTransform;
    Place(t, m_Prepared.target->localPosition(), PreparedView(), PreparedHeight());
    m_Prepared.cameraStamp = t->stamp();
    return;
  }
  FullStep();
}

}  // namespace HuntGame
