#pragma once
// Liveness of the platform objects that scripts hold.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace HuntSim {

class ObjectUtility : public engine::Component {
  ENGINE_COMPONENT(ObjectUtility, engine::Component)
 public:
  // No reference, or a destroyed object: false.
  static bool IsObjectAlive(const engine::Ref<engine::Object>& obj) { return obj.Get() != nullptr; }
};

}  // namespace HuntSim
