#pragma once
// Relays the animation event "Shot" of human models to what the scripts subscribed.
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/script/Delegate.h"

namespace HuntSim {

class HumanAnimatorEvent : public engine::Behaviour, public engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(HumanAnimatorEvent, engine::Behaviour)

  using Callback = script::Delegate<void()>;

  HumanAnimatorEvent() = default;
  HumanAnimatorEvent(const HumanAnimatorEvent& other) : engine::Behaviour(other), OnShot(other.OnShot) {}

  // The subscribers in subscription order; callbacks compare by identity.
  std::vector<Callback> OnShot;

  void Shot();
  // The same callback may be added more than once and then runs once per addition.
  void AddShotEvent(const Callback& t);
  // Removes the last added occurrence; an absent one changes nothing.
  void RemoveShotEvent(const Callback& t);
  void RemoveAllShotEvent() { OnShot.clear(); }

  void OnAnimationEvent(std::string_view name) override;
};

}  // namespace HuntSim
