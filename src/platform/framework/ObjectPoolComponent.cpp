/*
 * Registers the pool component's type with the engine under a fixed name.
 */
#include "platform/framework/ObjectPoolComponent.h"

namespace framework {

void ObjectPoolComponent::RegisterType() {
  engine::ComponentTypes::Register<ObjectPoolComponent>("framework.ObjectPoolComponent");
}

}  // namespace framework
