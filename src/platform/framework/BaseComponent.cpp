#include "platform/framework/BaseComponent.h"

#include "platform/engine/Time.h"
#include "platform/framework/FrameworkEntry.h"

namespace framework {

void BaseComponent::Update() {
  // A second base component is refused registration and must not step the framework twice.
  if (!isRegistered()) return;
  FrameworkEntry::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void BaseComponent::OnDestroy() {
  if (isRegistered()) FrameworkEntry::Shutdown();
  FrameworkComponent::OnDestroy();
}

void BaseComponent::RegisterType() {
  engine::ComponentTypes::Register<BaseComponent>("framework.BaseComponent")
      .Field("m_EditorResourceMode", &BaseComponent::m_EditorResourceMode);
}

}  // namespace framework
