/*
 * Builds a gate trigger at Awake, then reports along two separate paths: a physics entry calls the
 * hunter directly, while a flag polled in Update tells the scripts.
 */
#include "sim/AnimalDoorClashTrigger.h"

#include "bridge/TSBridge.h"
#include "platform/engine/GameObject.h"
#include "sim/HunterActor.h"

namespace HuntSim {

void AnimalDoorClashTrigger::Awake() {
  auto* body = gameObject()->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->constraints = engine::RigidbodyConstraints::FreezeAll;
  auto* box = gameObject()->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  // Centre plus or minus half the size: y runs from 1 to 5 and z from -6 to 4.
  box->SetCenter({0, 3, -1});
  box->SetSize({6, 4, 10});
}

void AnimalDoorClashTrigger::Update() {
  if (!doClashHgDoor) return;
  // Cleared before the call, so a request raised during the report is kept for the next frame.
  doClashHgDoor = false;
  AnimalClashHgDoor(clashHgDoor);
}

void AnimalDoorClashTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr) return;
  lastEnterName = other->gameObject()->name;
  if (!testState) return;
  if (auto* hunter = other->gameObject()->GetComponent<HunterActor>(); hunter != nullptr && hunter->OnAnimalClashed)
    hunter->OnAnimalClashed();
}

void AnimalDoorClashTrigger::AnimalClashHgDoor(int hg) {
  HuntGame::TSBridge::OnAnimalClashHgDoor("HuntingGround" + std::to_string(hg), hg);
}

}  // namespace HuntSim
