/*
 * Lets behaviour trees ask for and wait on a ground's state, tie an actor to a ground or release
 * it, and fetch scene objects into shared variables. The state and ground tasks take the ground id
 * from the record that Info() returns and pass it to the static HuntGroundRegistry, so they hold
 * no ground data of their own. RegisterHuntGroundTasks binds the task and field names to the
 * classes.
 */
#include "sim/HuntGroundTasks.h"

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "sim/ActorNode.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"

namespace HuntSim {

// Answers at once and never waits. A ground nobody has mentioned yet is entered as Preparing by
// the query, so checking for Preparing succeeds there.
bt::TaskStatus CheckHgState::OnUpdate() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  return HuntGroundRegistry::GetHgState(info->HuntGroundId) == CheckState ? bt::TaskStatus::Success
                                                                           : bt::TaskStatus::Failure;
}

bt::TaskStatus WaitHgState::OnUpdate() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  // Keeps running for as long as the state differs; there is no time limit in this task.
  return HuntGroundRegistry::GetHgState(info->HuntGroundId) == UntilState ? bt::TaskStatus::Success
                                                                           : bt::TaskStatus::Running;
}

// Overwrites any value begin was given as a registered field.
void WaitWhileIsFree::OnStart() { begin = static_cast<float>(engine::Time::time()); }

bt::TaskStatus WaitWhileIsFree::OnUpdate() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return bt::TaskStatus::Failure;
  // The comparison is strict: with begin 10 and waitSec 5, a free actor is still waited for at 15
  // and the task succeeds just after. With waitSec 0 it also needs the clock to move on from begin
  // first.
  if (static_cast<float>(engine::Time::time()) - begin > waitSec) return bt::TaskStatus::Success;
  return info->isFree ? bt::TaskStatus::Running : bt::TaskStatus::Failure;
}

void SimpleStartAction::OnStart() { ForceFinish(); }

void AddToHuntGroundAction::OnStart() {
  if (BehaviorInfo* info = Info())
    HuntGroundRegistry::AddToHuntGround(HuntGroundType, target.Get().Get(), info->HuntGroundId);
}

bt::TaskStatus AddToHuntGroundAction::OnUpdate() {
  // The result depends on the record alone, so a missing target does not make the task fail.
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// The registry ignores a missing or destroyed target and the type None; otherwise it clears the
// actor's behaviour and notifies the actor.
void RemoveFromHuntGround::OnStart() {
  if (BehaviorInfo* info = Info())
    HuntGroundRegistry::RemoveFromHuntGround(HuntGroundType, target.Get().Get(), info->HuntGroundId);
}

bt::TaskStatus RemoveFromHuntGround::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Replaces whatever Actor held before with the result of the lookup.
void GetActorAction::OnStart() { Actor.Set(engine::Ref<engine::GameObject>(GetObject(Param))); }

void GetActorNodeAction::OnStart() { GetCurrActorRoot(Actor.Get().Get(), Key.Get()); }

void GetActorNodeAction::GetCurrActorRoot(engine::GameObject* actor, const std::string& key) {
  // A null actor and an actor without the component end in the same log message, and Root keeps
  // its old value in both cases.
  ActorNodeComponent* nodes = actor != nullptr ? actor->GetComponent<ActorNodeComponent>() : nullptr;
  if (nodes == nullptr) {
    engine::Debug::LogError("人物模型上没有这个脚本：ActorNodeComponent");
    return;
  }
  for (const ActorRoot& entry : nodes->Roots) {
    if (entry.Key != key) continue;
    engine::Transform* node = entry.Root.Get();
    // A matching entry whose node is gone sets Root to null, unlike a key without a match. Later
    // entries with the same key are not looked at.
    Root.Set(engine::Ref<engine::GameObject>(node != nullptr ? node->gameObject() : nullptr));
    return;
  }
}

// The strings are separate from the C++ identifiers: renaming a class or a member here leaves the
// registered name as it was.
void RegisterHuntGroundTasks() {
  bt::TaskFactory::Register<CheckHgState, BTActionBase>("CheckHgState").Field("CheckState", &CheckHgState::CheckState);
  bt::TaskFactory::Register<WaitHgState, BTActionBase>("WaitHgState").Field("UntilState", &WaitHgState::UntilState);
  bt::TaskFactory::Register<WaitWhileIsFree, BTActionBase>("WaitWhileIsFree")
      .Field("waitSec", &WaitWhileIsFree::waitSec)
      .Field("begin", &WaitWhileIsFree::begin);
  bt::TaskFactory::Register<SimpleStartAction, BTActionBase>("SimpleStartAction");
  bt::TaskFactory::Register<AddToHuntGroundAction, BTActionBase>("AddToHuntGroundAction")
      .Field("HuntGroundType", &AddToHuntGroundAction::HuntGroundType)
      .Field("target", &AddToHuntGroundAction::target);
  bt::TaskFactory::Register<RemoveFromHuntGround, BTActionBase>("RemoveFromHuntGround")
      .Field("HuntGroundType", &RemoveFromHuntGround::HuntGroundType)
      .Field("target", &RemoveFromHuntGround::target);
  bt::TaskFactory::Register<GetActorAction, BTActionBase>("GetActorAction")
      .Field("Param", &GetActorAction::Param)
      .Field("Actor", &GetActorAction::Actor);
  bt::TaskFactory::Register<GetActorNodeAction, BTActionBase>("GetActorNodeAction")
      .Field("Actor", &GetActorNodeAction::Actor)
      .Field("Key", &GetActorNodeAction::Key)
      .Field("Root", &GetActorNodeAction::Root);
}

}  // namespace HuntSim
