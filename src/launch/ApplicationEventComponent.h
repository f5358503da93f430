/*
 * A component that holds no state and overrides two engine callbacks to raise static events.
 */
#pragma once
// Feeds ApplicationEvent's frame and focus events.
#include "platform/framework/FrameworkComponent.h"

namespace HuntGame {

class ApplicationEventComponent : public framework::FrameworkComponent {
  ENGINE_COMPONENT(ApplicationEventComponent, framework::FrameworkComponent)

  ApplicationEventComponent() = default;
  // Copies the base part alone, as there are no fields here to carry over.
  ApplicationEventComponent(const ApplicationEventComponent& other) : framework::FrameworkComponent(other) {}

  void Update() override;
  void OnApplicationFocus(bool focus) override;
};

}  // namespace HuntGame
