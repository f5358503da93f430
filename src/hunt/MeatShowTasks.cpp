/*
 * Plays out a classic animal's death as behaviour tree tasks that pick up their animal in OnStart
 * and act on it tick by tick. The show task starts the clip, waits on real time, then either
 * scatters meat or pays for the body at once. The tasks meet through flags on the animal: the show
 * ends on loadedMeat and the wait for collection ends on isCollectedMeat. The coin task adds up
 * frame time instead, then holds on until the clip has played through. The animal can vanish
 * between ticks, so it is fetched and tested again before each use.
 */
#include "hunt/MeatShowTasks.h"

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/HunterActor.h"
#include "util/NumberFormat.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

const char* BoolText(bool b) { return b ? "True" : "False"; }

}  // namespace

bool VehicleOrBunkerKill(const AnimalActor& animal) {
  return animal.state == AnimalState::Dying &&
         (animal.DeathReason == DeathReason::Vehicle || animal.DeathReason == DeathReason::Bunker);
}

// Passing true makes the search include inactive children, so an animator on a switched-off model
// is still found. The result is null when the animal has no object or no animator, and the callers
// here take that as nothing to play or wait for.
engine::Animator* AnimalAnimator(const AnimalActor& animal) {
  engine::GameObject* go = animal.gameObject();
  return go != nullptr ? go->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

// The first figure is Time::time, while AnimalShowMeatAction passes a begin time taken from
// realtimeSinceStartup. The two are on different clocks, so their difference is not the time
// waited.
std::string MeatShowInfo(float beginDeadAnimTime, float deadAnimDuration, bool beganShowMeat) {
  return "时间=" + HuntGame::NumberFormat::FormatG7(static_cast<float>(engine::Time::time())) +
         ", beginDeadAnimTime=" + HuntGame::NumberFormat::FormatG7(beginDeadAnimTime) + ", deadAnimDuration" +
         HuntGame::NumberFormat::FormatG7(deadAnimDuration) + ", beganShowMeat" + BoolText(beganShowMeat);
}

// ---------------------------------------------------------------------------------------------
// AnimalShowMeatAction

void AnimalShowMeatAction::OnStart() {
  animal = RecordAnimal(Info());
  AnimalActor* a = animal.Get();
  // Fixed at the start, so the branch taken after the wait does not depend on what the animal's
  // state has become by then.
  bunkerDeath = a != nullptr && VehicleOrBunkerKill(*a);
  if (a != nullptr)
    if (engine::Animator* anim = AnimalAnimator(*a)) anim->Play("Death");
  // Each start sets the wait to one second, whatever the field held before: begun at 20.0, the
  // show comes on the first tick at or after 21.0.
  deadAnimDuration = 1;
  beganShowMeat = false;
  beginDeadAnimTime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

bt::TaskStatus AnimalShowMeatAction::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a != nullptr && a->showInfo)
    engine::Debug::LogWarning(MeatShowInfo(beginDeadAnimTime, deadAnimDuration, beganShowMeat));
  if (!beganShowMeat && engine::Time::realtimeSinceStartup() >= beginDeadAnimTime + deadAnimDuration) {
    // Set before the null test, so the smoke, the tagging and the payment, or the error for a
    // vanished animal, come once per run.
    beganShowMeat = true;
    if (a == nullptr) {
      // Gone while the hunt changed over: the rest of the show has nothing to act on.
      if (TSBridge::ShowSmoke.IsSet()) TSBridge::ShowSmoke(engine::Vector3::zero());
      engine::Debug::LogError("换猎导期间  动物空了???");
      return bt::TaskStatus::Running;
    }
    if (TSBridge::ShowSmoke.IsSet()) TSBridge::ShowSmoke(a->transform()->position());
    TSBridge::TagAnimalKilled(a->HuntGroundId, a->Id(), a->Uid);
    if (bunkerDeath) {
      a->HideBody();
      // There are no pieces to load or collect, so both flags are set here: loadedMeat lets this
      // same tick return Success, and isCollectedMeat lets AnimalWaitCollectedMeatAction succeed
      // on its first check.
      a->loadedMeat = true;
      a->isCollectedMeat = true;
      a->ShowCoin(TSBridge::CollectBodyMoneyRate(a->Id()), -1);
      a->SetAllMeatCollectedAndNotifyDisappeared();
    } else {
      a->ShowMeat(meatMinDist, meatMaxDist);
    }
  }
  // After ShowMeat the task stays Running until loadedMeat turns true on the animal.
  return a != nullptr && a->loadedMeat ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

// ---------------------------------------------------------------------------------------------
// AnimalWaitCollectedMeatAction

void AnimalWaitCollectedMeatAction::OnStart() {
  m_Missing.Reset();
  animal = RecordAnimal(Info());
}

bt::TaskStatus AnimalWaitCollectedMeatAction::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("AnimalWaitCollectedMeatAction");
  return a->isCollectedMeat ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

// ---------------------------------------------------------------------------------------------
// AnimalCoinPoofAction

void AnimalCoinPoofAction::OnStart() {
  m_Missing.Reset();
  animal = RecordAnimal(Info());
  animator = animal.Get() != nullptr ? AnimalAnimator(*animal.Get()) : nullptr;
  timer = 0;
  isShowedCoin = false;
}

bt::TaskStatus AnimalCoinPoofAction::OnUpdate() {
  AnimalActor* a = animal.Get();
  if (a == nullptr) return m_Missing.Fail("AnimalCoinPoofAction");
  timer += engine::Time::deltaTime();
  // Worked out before the coin and the notification below, so one tick uses the same answer for
  // the amount and for hiding the body.
  const bool body = VehicleOrBunkerKill(*a);
  if (!isShowedCoin) {
    // The comparison is strict: with CoinTime 0.5 and frames of 0.25, the sums 0.25 and 0.5 still
    // wait and 0.75 shows the coin.
    if (!(timer > CoinTime)) return bt::TaskStatus::Running;
    if (body) {
      a->ShowCoin(1, -1);
      a->SetAllMeatCollectedAndNotifyDisappeared();
    } else {
      a->ShowCoin(0.2f, -1);
    }
    // From the next tick on only the clip is waited for. A normalizedTime of 0.6 keeps the task
    // Running; 1 or more ends it, on this same tick if the clip is already through.
    isShowedCoin = true;
  }
  // Without an animator the clip counts as played out.
  if (engine::Animator* anim = animator.Get())
    if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1) return bt::TaskStatus::Running;
  if (body) a->ShowPoofHideBody();
  return bt::TaskStatus::Success;
}

// ---------------------------------------------------------------------------------------------

void ShowSmokeAction::OnStart() {
  if (TSBridge::ShowSmoke.IsSet()) TSBridge::ShowSmoke(TargetPos.Get());
}

void ShowMissAction::OnStart() {
  m_Missing.Reset();
  HuntActor* held = animal.Get().Get();
  auto* a = held != nullptr ? dynamic_cast<AnimalActor*>(held) : nullptr;
  // Recorded before the early returns, so OnUpdate succeeds whenever the variable holds an animal,
  // even if no text appears because the animal is being hit or the hunter has no Root/Point. An
  // actor of another kind counts as missing.
  m_HasAnimal = a != nullptr;
  if (a == nullptr || a->isHitting) return;
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  auto* hunter = actor != nullptr ? dynamic_cast<HunterActor*>(actor) : nullptr;
  engine::Transform* point = hunter != nullptr ? hunter->transform()->Find("Root/Point") : nullptr;
  if (point == nullptr) return;
  TSBridge::ShowCustomStrUi(str, textCol, outlineCol, point, engine::Vector3(0, 2, 0));
}

bt::TaskStatus ShowMissAction::OnUpdate() {
  return m_HasAnimal ? bt::TaskStatus::Success : m_Missing.Fail("ShowMissAction");
}

// Run state such as timer and beganShowMeat is registered beside the tunable values; m_Missing and
// m_HasAnimal are not.
void RegisterMeatShowTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<AnimalShowMeatAction, BTActionBase>("AnimalShowMeatAction")
      .Field("meatMinDist", &AnimalShowMeatAction::meatMinDist)
      .Field("meatMaxDist", &AnimalShowMeatAction::meatMaxDist)
      .Field("deadAnimDuration", &AnimalShowMeatAction::deadAnimDuration)
      .Field("beganShowMeat", &AnimalShowMeatAction::beganShowMeat)
      .Field("beginDeadAnimTime", &AnimalShowMeatAction::beginDeadAnimTime)
      .Field("bunkerDeath", &AnimalShowMeatAction::bunkerDeath)
      .Field("animal", &AnimalShowMeatAction::animal);
  TaskFactory::Register<AnimalWaitCollectedMeatAction, BTActionBase>("AnimalWaitCollectedMeatAction")
      .Field("animal", &AnimalWaitCollectedMeatAction::animal);
  TaskFactory::Register<AnimalCoinPoofAction, BTActionBase>("AnimalCoinPoofAction")
      .Field("CoinTime", &AnimalCoinPoofAction::CoinTime)
      .Field("animal", &AnimalCoinPoofAction::animal)
      .Field("animator", &AnimalCoinPoofAction::animator)
      .Field("timer", &AnimalCoinPoofAction::timer)
      .Field("isShowedCoin", &AnimalCoinPoofAction::isShowedCoin);
  TaskFactory::Register<ShowSmokeAction, BTActionBase>("ShowSmokeAction").Field("TargetPos", &ShowSmokeAction::TargetPos);
  TaskFactory::Register<ShowMissAction, BTActionBase>("ShowMissAction")
      .Field("str", &ShowMissAction::str)
      .Field("textCol", &ShowMissAction::textCol)
      .Field("outlineCol", &ShowMissAction::outlineCol)
      .Field("animal", &ShowMissAction::animal);
}

}  // namespace HuntSim
