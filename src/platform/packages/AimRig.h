#pragma once
// The aim inverse-kinematics component as a record: what to aim at and how strongly. Nothing is solved.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace pkg {

class AimRig : public engine::Behaviour {
  ENGINE_COMPONENT(AimRig, engine::Behaviour)

  AimRig() = default;

  // Empty: no target.
  engine::Ref<engine::Transform> target;
  // 0 leaves the pose alone, 1 aims fully.
  float positionWeight = 0.0f;

  // "pkg.AimRig", fields "target" and "positionWeight"; a copied rig follows a target inside the copy.
};

}  // namespace pkg
