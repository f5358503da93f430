/*
 * Puts a trigger box in front of the gate and drives the animator's "Open" flag from it: an
 * accepted entry opens the gate and restarts the countdown, and Update closes it once that runs
 * out.
 */
#include "sim/AutoGate.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sim/HunterActor.h"

namespace HuntSim {

void AutoGate::Awake() {
  auto* body = gameObject()->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* box = gameObject()->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter(engine::Vector3(0, 3, -1));
  box->SetSize(engine::Vector3(6, 4, 10));
}

void AutoGate::Start() { anim = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>()); }

void AutoGate::OnTriggerEnter(engine::Collider* other) {
  lastEnterName = other->gameObject()->name;
  if (lastEnterName.find("StretcherTeam") != std::string::npos ||
      other->gameObject()->GetComponent<HunterActor>() != nullptr) {
    SetOpen(true);
    autoCloseRemain = autoCloseTime;
  }
}

void AutoGate::Update() {
  autoCloseRemain -= engine::Time::deltaTime();
  // With autoCloseTime 1 and frames of 0.4 s the remainder goes 0.6, 0.2, -0.2, and the third
  // frame closes. The field starts at 0, so an untouched gate sends one close on its first Update.
  if (autoCloseRemain <= 0 && autoCloseRemain > kNoClose) {
    autoCloseRemain = kNoClose;
    SetOpen(false);
  }
}

void AutoGate::SetOpen(bool open) {
  if (engine::Animator* a = anim.Get()) a->SetBool("Open", open);
}

}  // namespace HuntSim
