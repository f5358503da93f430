#pragma once
// Framework components that this build registers but that do nothing yet; the scene carries them and the
// entry component looks them up.
#include "platform/framework/DebuggerComponent.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/NetworkComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/UIComponent.h"

namespace framework {

#define FRAMEWORK_SHELL_COMPONENT(Class)                       \
  class Class : public FrameworkComponent {                   \
    ENGINE_COMPONENT(Class, FrameworkComponent)               \
    Class() = default;                                        \
    Class(const Class& other) : FrameworkComponent(other) {}  \
  };

FRAMEWORK_SHELL_COMPONENT(ConfigComponent)
FRAMEWORK_SHELL_COMPONENT(DataNodeComponent)
FRAMEWORK_SHELL_COMPONENT(EntityComponent)
FRAMEWORK_SHELL_COMPONENT(FileSystemComponent)
FRAMEWORK_SHELL_COMPONENT(FsmComponent)
FRAMEWORK_SHELL_COMPONENT(SoundComponent)

#undef FRAMEWORK_SHELL_COMPONENT

}  // namespace framework
