/*
 * Gives actors empty default hooks and a fixed lifecycle that ties them to the dispatcher.
 */
#include "sim/HuntActor.h"

#include "platform/engine/GameObject.h"
#include "sim/HuntableObjectEventDispatcher.h"

namespace HuntSim {

void HuntActor::OnAddToHuntGround(int) {}
void HuntActor::OnRemoveFromHuntGround(int) {}
void HuntActor::InterruptBehavior() {}
void HuntActor::Action() {}
bool HuntActor::UpdateNeeded() { return true; }
void HuntActor::OnAwake() {}
void HuntActor::OnStart() {}
void HuntActor::OnUpdate() {}

void HuntActor::OnDestroy() {
  // A subclass that overrides OnDestroy has to call this one, or a registered actor stays in the
  // dispatcher.
  if (UpdateNeeded()) HuntableObjectEventDispatcher::Unregister(this);
}

bool HuntActor::IsActive() const { return gameObject() != nullptr && gameObject()->activeSelf(); }

void HuntActor::Awake() {
  // Runs before registration, so the subclass is set up by the time the dispatcher knows the
  // actor.
  OnAwake();
  if (UpdateNeeded()) HuntableObjectEventDispatcher::Register(this);
}

void HuntActor::Start() { OnStart(); }

}  // namespace HuntSim
