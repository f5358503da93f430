/*
 * Holds behaviour tree tasks and one component that answer questions about hunters and animals.
 * The two hunter tasks look up their HunterActor from the behaviour's info in OnStart and keep it
 * in a Ref that they check again on each update. Pick ties the hunter and the animal together
 * through target, state and mark, and the leaving task undoes target and mark when the hunt time
 * is up. RegisterSightTasks makes the tasks known to the factory by name.
 */
#include "sim/SightTasks.h"

#include <string>

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "sim/AnimalActor.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/CandidateGrid.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "util/DateTime.h"

namespace HuntSim {
namespace {

// Null both for a missing object and for one without a HunterActor; callers treat the two alike.
HunterActor* HunterOf(engine::GameObject* actor) {
  return actor != nullptr ? actor->GetComponent<HunterActor>() : nullptr;
}

// Once per run: the log of a task whose actor is no hunter.
bt::TaskStatus NotAHunter(const char* task, bool& warned) {
  if (!warned) engine::Debug::LogWarning(std::string(task) + ": the actor is not a hunter");
  warned = true;
  return bt::TaskStatus::Failure;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// IsSeeAnimal

void IsSeeAnimal::OnStart() {
  // Reset at each start, which is what lets NotAHunter warn again in the next run of the same
  // task.
  m_Warned = false;
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  hunter = actor != nullptr ? HunterOf(actor->gameObject()) : nullptr;
}

bt::TaskStatus IsSeeAnimal::OnUpdateNormal() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  HunterActor* h = hunter.Get();
  if (h == nullptr) return NotAHunter("IsSeeAnimal", m_Warned);
  // A hunter already in Shotting has its target, so the task succeeds without a new search; a
  // state other than HuntFor fails.
  if (h->HunterState() == EHunterState::Shotting) return bt::TaskStatus::Success;
  if (h->HunterState() != EHunterState::HuntFor) return bt::TaskStatus::Failure;
  const auto candidates = HuntGroundRegistry::GetGameObjects(EHGType::Animals, info->HuntGroundId);
  if (candidates == nullptr) return bt::TaskStatus::Failure;
  return Pick(*h, customRange.Get(), *candidates) ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Takes the first match, not the nearest. With range 10 and a list holding animals at distances 9
// and 3 in that order, the scan picks the one at 9. A customRange of 0 or below falls back to the
// hunter's own range.
bool IsSeeAnimal::Pick(HunterActor& hunter, float customRange,
                       const std::vector<engine::Ref<HuntActor>>& candidates) {
  const float range = customRange > 0 ? customRange : hunter.GetHuntRange();
  const engine::Vector3 from = hunter.transform()->position();
  // A marked animal is already some hunter's target, and a dying one is as good as dead for a new
  // shot.
  auto free = [](const AnimalActor& a) {
    return !a.IsMarked && a.state != AnimalState::Dead && a.state != AnimalState::Dying;
  };
  AnimalActor* found = nullptr;
  // Given a grid for this list, the search goes through it with the same range and filter; a
  // negative index means no find. Without one, the list is scanned. Keep the filter shared so both
  // ways agree on what is free.
  if (const CandidateGrid* grid = CandidateGrid::For(candidates)) {
    const int i = grid->FirstWithin(from, range, free);
    found = i >= 0 ? grid->At(i) : nullptr;
  } else {
    for (const engine::Ref<HuntActor>& entry : candidates) {
      HuntActor* actor = entry.Get();
      // The type test must come before the static_cast, as the list holds HuntActor entries of
      // other kinds too.
      if (actor == nullptr || !actor->IsA<AnimalActor>()) continue;
      auto* animal = static_cast<AnimalActor*>(actor);
      if (animal->gameObject() == nullptr || !free(*animal)) continue;
      // The limit itself is out of range: at range 10, an animal at exactly 10 is passed over.
      if (engine::Vector3::Distance(from, animal->transform()->position()) >= range) continue;
      found = animal;
      break;
    }
  }
  if (AnimalActor* animal = found) {
    hunter.SetTarget(animal);
    hunter.lastFindAnimalTime = static_cast<float>(engine::Time::time());
    // From here on OnUpdateNormal succeeds at its first state test, so later updates do not pick a
    // second animal.
    hunter.SetHunterState(EHunterState::Shotting);
    animal->Mark(&hunter);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// HunterCheckLeaveHgAction

void HunterCheckLeaveHgAction::OnStart() {
  m_Warned = false;
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  hunter = actor != nullptr ? HunterOf(actor->gameObject()) : nullptr;
}

bt::TaskStatus HunterCheckLeaveHgAction::OnUpdate() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  HunterActor* h = hunter.Get();
  if (h == nullptr) return NotAHunter("HunterCheckLeaveHgAction", m_Warned);
  // Compares whole minutes: with an end of 600, minute 599 still succeeds and minute 600 starts
  // the leaving.
  if (HuntGame::TSBridge::HuntCurrentTotalMinute(-1) < h->HuntEndTotalMinute) return bt::TaskStatus::Success;
  if (AnimalActor* target = h->target.Get()) {
    // Built before the clean-up below, so the text still describes the hunter and target as they
    // were.
    const std::string message = "猎人离场, 但是目标不为空, 强制清除, 猎人=" + h->ToString() +
                                ", EHuntType=" + EHuntTypeName(info->EHuntType) + ", 目标=" + target->ToString() +
                                ", 时间=" + HuntGame::DateTime::Now().ToString();
    engine::Debug::LogWarning(message);
    target->RecordMessage(message);
    h->ShowShotLine(false);
    // Removing the marks lets other hunters pick the animal again; the local pointer stays usable
    // after the hunter's target is cleared.
    target->RemoveAllMark();
    h->SetTarget(nullptr);
  }
  if (HuntSim::Behavior* b = Behavior()) b->Finish(false);
  // The behaviour as a whole is being finished, so the task reports no result of its own for a
  // parent to act on.
  return bt::TaskStatus::Running;
}

// ---------------------------------------------------------------------------------------------

bt::TaskStatus CheckIsFlyAnimal::OnUpdate() {
  // An unset Self falls back to the behaviour's own actor.
  engine::GameObject* go = Self.Get().Get();
  if (go == nullptr) {
    BehaviorInfo* info = Info();
    HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
    go = actor != nullptr ? actor->gameObject() : nullptr;
  }
  AnimalActor* animal = go != nullptr ? go->GetComponent<AnimalActor>() : nullptr;
  if (animal == nullptr) return bt::TaskStatus::Failure;
  // The flag picks which answer succeeds: when false, an animal that does not fly gives Success.
  // An object that is no animal fails either way.
  return animal->isFlyAnimal == successIfIsFlyAnimal ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// ---------------------------------------------------------------------------------------------

void CheckTargetDirection::Update() {
  engine::Transform* target = Target.Get();
  // Without a target the last angle is kept, not reset.
  if (target == nullptr) return;
  // Measured in three dimensions, so a height difference counts. With direction forward, a target
  // straight ahead gives 0, one straight to the side 90 and one behind 180.
  angle = engine::Vector3::Angle(target->position() - transform()->position(), GetDirection());
}

engine::Vector3 CheckTargetDirection::GetDirection() const {
  switch (direction) {
    case TargetDirection::forward: return transform()->forward();
    case TargetDirection::right: return transform()->right();
    case TargetDirection::left: return -transform()->right();
  }
  // Reached only when direction holds a number outside the enum.
  return engine::Vector3::zero();
}

void CheckTargetDirection::RemapRefs(const engine::RefRemap& remap) { remap(Target); }

void RegisterSightTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<IsSeeAnimal, BTConditionalBase>("IsSeeAnimal")
      .Field("customRange", &IsSeeAnimal::customRange)
      .Field("hunter", &IsSeeAnimal::hunter);
  TaskFactory::Register<HunterCheckLeaveHgAction, BTActionBase>("HunterCheckLeaveHgAction")
      .Field("hunter", &HunterCheckLeaveHgAction::hunter);
  TaskFactory::Register<CheckIsFlyAnimal, BTConditionalBase>("CheckIsFlyAnimal")
      .Field("Self", &CheckIsFlyAnimal::Self)
      .Field("successIfIsFlyAnimal", &CheckIsFlyAnimal::successIfIsFlyAnimal);
}

}  // namespace HuntSim
