/*
 * Ties a component's waking and destruction to its registration with FrameworkEntry.
 */
#include "platform/framework/FrameworkComponent.h"

#include "platform/framework/FrameworkEntry.h"

namespace framework {

void FrameworkComponent::Awake() { FrameworkEntry::Register(this); }

void FrameworkComponent::OnDestroy() { FrameworkEntry::Unregister(this); }

}  // namespace framework
