/*
 * Scans a hunting ground's customer list around an animal and turns what it finds into an escape
 * or an alert ring, and holds the animal in a standoff with a dog. Each task takes its animal from
 * the behavior record in OnStart and works on it in OnUpdate. The tasks meet in the animal's
 * state: the ring is handled only while the animal looks for food, so the task that sends it
 * fleeing hides the ring itself. The standoff task scans nothing; a callback on the animal fires
 * its interrupts, and its tick turns the animal to the dog.
 */
#include "hunt/ClassicSightTasks.h"

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

const ActorRefs kNobody;

// The registry's customer list of the ground; it keeps none in this system.
std::shared_ptr<ActorRefs> CustomersOf(const AnimalActor* animal) {
  return animal != nullptr ? HuntGroundRegistry::GetGameObjects(EHGType::Customers, animal->HuntGroundId) : nullptr;
}

// True when type has no bit outside set: 0b01 is within 0b11, but 0b101 is not, because 0b100 is
// left over. A type of 0 is within any set.
bool Within(int type, EHuntType set) { return (type & ~static_cast<int>(set)) == 0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// IsSeeHunter

void IsSeeHunter::OnStart() {
  m_Missing.Reset();
  animal = RecordAnimal(Info());
  HintRun(*this, animal.Get());
  customers = CustomersOf(animal.Get());
  m_Escape.Begin();
  // A zero timer makes the first tick of a run scan at once.
  timer = 0;
}

bt::TaskStatus IsSeeHunter::OnUpdate() { return Tick(customers ? *customers : kNobody); }

bt::TaskStatus IsSeeHunter::Tick(const ActorRefs& list) {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("IsSeeHunter");
  if (a->state == AnimalState::Dead || a->state == AnimalState::Dying) return bt::TaskStatus::Failure;
  // A marked animal reacts to customers only while looking for food or already fleeing from one.
  if (a->IsMarked && a->state != AnimalState::LookForFood && a->state != AnimalState::EscapeCustomer)
    return bt::TaskStatus::Failure;
  // Between scans the check answers Failure, also on the tick that uses up the wait. With ticks of
  // 0.06 s the timer goes 0.2, 0.14, 0.08, 0.02, -0.04, so four ticks fail and the fifth scans.
  // Unscaled time keeps this pace whatever the game's time scale.
  if (timer > 0) {
    timer -= engine::Time::unscaledDeltaTime();
    return bt::TaskStatus::Failure;
  }
  timer = 0.2f;
  const float range = TSBridge::CheckCustomerRange(a->HuntGroundId, a->Id());
  // Nobody to compare, the usual case here: no transform read.
  if (list.empty()) return bt::TaskStatus::Failure;
  const engine::Vector3 here = a->transform()->position();
  HuntActor* seen = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    HuntActor* c = list[i].Get();
    if (c == nullptr || c->gameObject() == nullptr) continue;
    // Takes the first customer in list order inside the range, not the nearest; one exactly at the
    // range is not seen.
    if (engine::Vector3::Distance(c->transform()->position(), here) < range) {
      seen = c;
      break;
    }
  }
  if (seen == nullptr) return bt::TaskStatus::Failure;
  const engine::Vector3 away = here - seen->transform()->position();
  // Without a point sampler this is the animal's own position; the task still succeeds and the
  // animal escapes in place.
  EscapePosition.Set(m_Escape.Point(a->HuntGroundId, a->Id(), here, TSBridge::EscapeCustomerLength(a->Id()), away));
  EscapeSpeed.Set(TSBridge::EscapeCustomerSpeed(a->Id()));
  if (a->state == AnimalState::LookForFood) a->SetState(AnimalState::EscapeCustomer);
  a->ShowShock();
  a->HideAlertRange();
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------
// AlertCircleAction

void AlertCircleAction::OnStart() {
  m_Missing.Reset();
  animal = RecordAnimal(Info());
  HintRun(*this, animal.Get());
  customers = CustomersOf(animal.Get());
}

bt::TaskStatus AlertCircleAction::OnUpdate() {
  if (animal.Get() == nullptr) return m_Missing.Fail("AlertCircleAction");
  Apply(customers ? *customers : kNobody);
  return bt::TaskStatus::Running;
}

bool AlertCircleAction::AlertOn(const ActorRefs& list) const {
  const AnimalActor* a = animal.Get();
  if (a == nullptr) return false;
  const float range = TSBridge::CheckAlertRange(a->HuntGroundId, a->Id());
  if (list.empty()) return false;
  const engine::Vector3 here = a->transform()->position();
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* h = dynamic_cast<HunterActor*>(list[i].Get());
    if (h == nullptr || h->gameObject() == nullptr) continue;
    const int type = static_cast<int>(h->eHuntType);
    if (!Within(type, EHuntType::Normal) && !Within(type, EHuntType::Dog)) continue;
    if (engine::Vector3::Distance(h->transform()->position(), here) < range) return true;
  }
  return false;
}

void AlertCircleAction::Apply(const ActorRefs& list) {
  AnimalActor* a = animal.Get();
  // Once the animal is marked or leaves LookForFood, the ring is left as it stands, neither shown
  // nor hidden.
  if (a == nullptr || a->IsMarked || a->state != AnimalState::LookForFood) return;
  // The alert range decides when the ring appears, but the ring is given the customer range, the
  // distance at which IsSeeHunter makes the animal flee.
  if (AlertOn(list))
    a->ShowAlertRange(TSBridge::CheckCustomerRange(a->HuntGroundId, a->Id()));
  else
    a->HideAlertRange();
}

// ---------------------------------------------------------------------------------------------
// AnimalStandoff

void AnimalStandoff::OnStart() {
  m_Missing.Reset();
  animal = RecordAnimal(Info());
  AnimalActor* a = animal.Get();
  if (a == nullptr) return;
  // Stays installed after this run; the guard keeps a later run's animal out of reach.
  const RunGuard guard(*this, Behavior());
  a->OnStandoff = AnimalActor::Callback([guard] {
    if (AnimalStandoff* task = guard.Live<AnimalStandoff>()) task->OnStandoff();
  });
}

void AnimalStandoff::OnStandoff() { InterruptAll(interruptTasks, interruptSubTasks); }

bt::TaskStatus AnimalStandoff::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("AnimalStandoff");
  if (a->state != AnimalState::Standoff) return bt::TaskStatus::Failure;
  // Without a marking dog the animal keeps its rotation and the task still succeeds.
  if (HuntDog* dog = a->MarkDog.Get()) {
    const engine::Vector3 look = dog->transform()->position() - a->transform()->position();
    a->Rotation = engine::Quaternion::LookRotation(look, engine::Vector3::up());
  }
  return bt::TaskStatus::Success;
}

void RegisterClassicSightTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<IsSeeHunter, BTConditionalBase>("IsSeeHunter")
      .Field("EscapePosition", &IsSeeHunter::EscapePosition)
      .Field("EscapeSpeed", &IsSeeHunter::EscapeSpeed)
      .Field("animal", &IsSeeHunter::animal)
      .Field("timer", &IsSeeHunter::timer);
  TaskFactory::Register<AlertCircleAction, BTActionBase>("AlertCircleAction")
      .Field("animal", &AlertCircleAction::animal);
  TaskFactory::Register<AnimalStandoff, BTActionBase>("AnimalStandoff")
      .Field("interruptTasks", &AnimalStandoff::interruptTasks)
      .Field("interruptSubTasks", &AnimalStandoff::interruptSubTasks)
      .Field("animal", &AnimalStandoff::animal);
}

}  // namespace HuntSim
