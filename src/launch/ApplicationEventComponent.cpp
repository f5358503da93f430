/*
 * Turns the engine's per-frame update and focus callbacks into ApplicationEvent calls, handing
 * over scaled and unscaled frame time in that order.
 */
#include "launch/ApplicationEventComponent.h"

#include "launch/ApplicationEvent.h"
#include "platform/engine/Time.h"

namespace HuntGame {

void ApplicationEventComponent::Update() {
  ApplicationEvent::Call_OnUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void ApplicationEventComponent::OnApplicationFocus(bool focus) { ApplicationEvent::Call_OnApplicationFocus(focus); }

}  // namespace HuntGame
