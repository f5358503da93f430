/*
 * Notes the name of whatever enters the gate and, if that object is a hunter, runs its clash
 * callback.
 */
#include "sim/HuntGroundDoorTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalDoorClashTrigger.h"
#include "sim/HunterActor.h"

namespace HuntSim {

void HuntGroundDoorTrigger::OnTriggerEnter(engine::Collider* other) {
  if (other == nullptr) return;
  lastEnterName = other->gameObject()->name;
  // The hunter is looked up on the collider's own object, and an unset callback is skipped.
  if (auto* hunter = other->gameObject()->GetComponent<HunterActor>(); hunter != nullptr && hunter->OnAnimalClashed)
    hunter->OnAnimalClashed();
}

void HuntGroundDoorTrigger::OnDrawGizmos() {
  engine::Gizmos::color = engine::Color::red();
  // The radius is a constant, independent of the collider's size.
  engine::Gizmos::DrawWireSphere(transform()->position(), 30);
}

void HuntGroundDoorTrigger::AnimalClashHgDoor(int hg) { AnimalDoorClashTrigger::AnimalClashHgDoor(hg); }

}  // namespace HuntSim
