/*
 * Runs three tutorial tasks that act on shared slots and on the animal of the behaviour record.
 * The bait and contact tasks do all their work in OnStart, and OnUpdate only hands back the
 * outcome. The meat task starts a death animation and a clock in OnStart, and its OnUpdate opens
 * the meat show when the time is up, then stays Running until the meat has loaded.
 */
#include "hunt/GuideAnimalTasks.h"

#include "bridge/TSBridge.h"
#include "hunt/MeatShowTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/HuntTrap.h"
#include "util/ResourceLoader.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

}  // namespace

// ---------------------------------------------------------------------------------------------
// CreatGuideBaitAction

void CreatGuideBaitAction::OnStart() {
  m_Missing.Reset();
  m_Placed = false;
  // An empty path skips the loader. A missing template, a failed copy and a copy without a
  // HuntTrap all end with trap null below.
  const auto tpl = baits.path.empty() ? nullptr : HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(baits.path);
  engine::GameObject* copy = tpl != nullptr ? engine::Instantiate(*tpl) : nullptr;
  HuntTrap* trap = copy != nullptr ? copy->GetComponent<HuntTrap>() : nullptr;
  if (trap == nullptr) {
    // A copy that holds no HuntTrap is removed at once, so a failed start leaves no stray object
    // in the scene.
    if (copy != nullptr) engine::DestroyImmediate(copy);
    return;
  }
  copy->name = "GuideBait";
  HuntSim::Behavior* b = Behavior();
  trap->behaviorInfo = b != nullptr ? b->Info() : nullptr;
  // The slots are written only after the trap is known to exist; a failed start leaves their
  // former contents in place.
  storedObj.Set(copy);
  storedTrap.Set(engine::Ref<HuntActor>(trap));
  m_Placed = true;
}

bt::TaskStatus CreatGuideBaitAction::OnUpdate() {
  return m_Placed ? bt::TaskStatus::Success : m_Missing.Fail("CreatGuideBaitAction", "no bait");
}

// ---------------------------------------------------------------------------------------------
// GuideContactTrapAction

void GuideContactTrapAction::OnStart() {
  // Failure is set first, so each early return below reports it without further work.
  m_Result = bt::TaskStatus::Failure;
  AnimalActor* a = RecordAnimal(Info());
  if (a == nullptr) {
    engine::Debug::LogWarning("GuideContactTrapAction: no animal");
    return;
  }
  engine::GameObject* node = GetWorldObject(TrapNode);
  HuntTrap* trap = node != nullptr ? node->GetComponent<HuntTrap>() : nullptr;
  if (trap == nullptr) {
    engine::Debug::LogWarning("GuideContactTrapAction: no bait");
    return;
  }
  a->SetState(AnimalState::EatBait);
  trap->SetTarget(a);
  m_Result = bt::TaskStatus::Success;
}

bt::TaskStatus GuideContactTrapAction::OnUpdate() { return m_Result; }

// ---------------------------------------------------------------------------------------------
// GuideAnimalShowMeatAction

void GuideAnimalShowMeatAction::OnStart() {
  animal = RecordAnimal(Info());
  if (AnimalActor* a = animal.Get())
    if (engine::Animator* anim = AnimalAnimator(*a)) anim->Play("Death");
  beganShowMeat = false;
  deadAnimDuration = 1;
  // The clock is engine game time. Started at 12.0 with a duration of 1, the meat show opens on
  // the first update at 13.0 or later.
  beginDeadAnimTime = static_cast<float>(engine::Time::time());
}

bt::TaskStatus GuideAnimalShowMeatAction::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a != nullptr && a->showInfo)
    engine::Debug::LogWarning(MeatShowInfo(beginDeadAnimTime, deadAnimDuration, beganShowMeat));
  if (!beganShowMeat && engine::Time::time() >= beginDeadAnimTime + deadAnimDuration) {
    // Set before the null check, so this block runs once per start and a vanished animal is logged
    // a single time, not each tick.
    beganShowMeat = true;
    if (a == nullptr) {
      engine::Debug::LogError("换猎导期间  动物空了???");
      return bt::TaskStatus::Running;
    }
    if (TSBridge::ShowSmoke.IsSet()) TSBridge::ShowSmoke(a->transform()->position());
    a->ShowMeat(meatMinDist, meatMaxDist);
  }
  // Success depends on loadedMeat alone, so without an animal the task keeps Running.
  return a != nullptr && a->loadedMeat ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void RegisterGuideAnimalTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<CreatGuideBaitAction, BTActionBase>("CreatGuideBaitAction")
      .Field("baits", &CreatGuideBaitAction::baits)
      .Field("storedObj", &CreatGuideBaitAction::storedObj)
      .Field("storedTrap", &CreatGuideBaitAction::storedTrap);
  TaskFactory::Register<GuideContactTrapAction, BTActionBase>("GuideContactTrapAction")
      .Field("TrapNode", &GuideContactTrapAction::TrapNode);
  TaskFactory::Register<GuideAnimalShowMeatAction, BTActionBase>("GuideAnimalShowMeatAction")
      .Field("meatMinDist", &GuideAnimalShowMeatAction::meatMinDist)
      .Field("meatMaxDist", &GuideAnimalShowMeatAction::meatMaxDist)
      .Field("deadAnimDuration", &GuideAnimalShowMeatAction::deadAnimDuration)
      .Field("beganShowMeat", &GuideAnimalShowMeatAction::beganShowMeat)
      .Field("beginDeadAnimTime", &GuideAnimalShowMeatAction::beginDeadAnimTime)
      .Field("animal", &GuideAnimalShowMeatAction::animal);
}

}  // namespace HuntSim
