#pragma once
// A hunting ground's gate: opens for a customer (a HunterActor) or a stretcher team walking into the space in
// front of it and closes by itself autoCloseTime seconds after the last such entry.
#include <limits>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/Physics.h"

namespace engine {
class Animator;
}  // namespace engine

namespace HuntSim {

class AutoGate : public engine::Behaviour, public engine::ITriggerReceiver {
  ENGINE_COMPONENT(AutoGate, engine::Behaviour)

  // No close pending. Counting down from here never reaches it again, so a close fires once per opening.
  static constexpr float kNoClose = std::numeric_limits<float>::lowest() / 3;

  float autoCloseTime = 1.0f;
  float autoCloseRemain = 0.0f;
  engine::Ref<engine::Animator> anim;
  std::string lastEnterName;

  AutoGate() = default;
  AutoGate(const AutoGate& other) : Behaviour(other), autoCloseTime(other.autoCloseTime) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SetOpen(bool open);
};

}  // namespace HuntSim
