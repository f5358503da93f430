/*
 * Plays animator states from behaviour-tree tasks and decides when the waiting ones end. In
 * PlayAnimationAction, OnStart picks a duration, plays the state and may open a world UI element
 * through TSBridge; OnUpdate then holds timer against duration, and the UI callbacks can move that
 * timer. ForThisRun ties those callbacks to the run that opened the UI. The smaller tasks start an
 * animation or a bubble in OnStart, and two of them also time a wait in OnUpdate.
 */
#include "sim/AnimationTasks.h"

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"

namespace HuntSim {
namespace {

using HuntGame::TSBridge;

engine::Animator* AnimatorOf(engine::GameObject* go) {
  return go != nullptr ? go->GetComponent<engine::Animator>() : nullptr;
}

engine::Transform* Child(engine::GameObject* go, std::string_view path) {
  return go != nullptr ? go->transform()->Find(path) : nullptr;
}

}  // namespace

std::string_view WorldUIIconKey(WorldUIIconType type) {
  for (const auto& [name, value] : bt::EnumNames<WorldUIIconType>::values)
    if (value == type) return name;
  return {};
}

// ---------------------------------------------------------------------------------------------
// PlayAnimationAction

template <class F>
auto PlayAnimationAction::ForThisRun(F fn) {
  // The callback holds a handle and a serial instead of a bare pointer, so a late answer is
  // dropped when the task is gone, has stopped or was started again. Opened in run 4 and answered
  // in run 5, it finds 5 against 4 and does nothing.
  return [handle = Handle(), serial = m_Serial, fn](auto&&... args) {
    auto* task = handle.As<PlayAnimationAction>();
    if (task != nullptr && task->IsRunning() && task->m_Serial == serial) fn(*task, args...);
  };
}

void PlayAnimationAction::OnStart() {
  // The new serial comes first and cuts off callbacks still held from the previous run.
  ++m_Serial;
  m_HandedOver = false;
  timer = 0;
  engine::GameObject* self = Self.Get().Get();
  engine::Animator* found = AnimatorOf(self != nullptr ? self : GetActor());
  // Stored before the null test, so a failed search replaces the animator of an earlier run and
  // the next OnUpdate returns Failure.
  animator = found;
  if (found == nullptr) {
    engine::Debug::LogError("PlayAnimationAction:没有动画组件");
    return;
  }
  // Duration counts only when both limits are 0. With limits 2 and 5 the wait is drawn between
  // them instead.
  if (MinDuration == 0 && MinDuration == MaxDuration)
    duration = Duration.Get();
  else
    duration = engine::Random::Range(MinDuration, MaxDuration);
  found->Play(AnimationName.Get(), 0, 0);
  found->speed = PlaySpeed;
  ShowWorldUI();
}

void PlayAnimationAction::ShowWorldUI() {
  if (worldUIShowType == WorldUIShowType::None) return;
  engine::GameObject* actor = GetActor();
  HunterActor* hunter = actor != nullptr ? actor->GetComponent<HunterActor>() : nullptr;
  // Only a hunter has a place for the circle's record.
  if (worldUIShowType == WorldUIShowType::Circle && hunter == nullptr) return;

  // Circle and Emotion keep pointPath. The path is searched under the actor, even when Self
  // supplied the animator.
  const std::string* path = &pointPath;
  if (worldUIShowType == WorldUIShowType::CircelIcon)
    path = worldUIIconType == WorldUIIconType::Dizziness ? &hatPath : &circleIconPointPath;
  else if (worldUIShowType == WorldUIShowType::Progress)
    path = &progressPointPath;
  engine::Transform* anchor = Child(actor, *path);
  if (anchor == nullptr) {
    engine::Debug::LogWarning("PlayAnimationAction: no anchor " + *path + " on " + engine::Object::ToString(actor));
    return;
  }
  const std::string key(WorldUIIconKey(worldUIIconType));
  HuntGame::Callback<std::string> finishWithInfo(
      ForThisRun([](PlayAnimationAction& t, const std::string& info) { t.OnCircleFinish(info); }),
      "PlayAnimationAction.OnCircleFinish");
  HuntGame::Callback<> finish(ForThisRun([](PlayAnimationAction& t) { t.OnCircleFinish(); }),
                              "PlayAnimationAction.OnCircleFinish");
  switch (worldUIShowType) {
    case WorldUIShowType::Circle:
      // Each case tests its own bridge action. The flag keeps the false from OnStart when an early
      // return above opens no UI.
      m_HandedOver = TSBridge::CircleAction.IsSet();
      hunter->circleParam =
          TSBridge::Circle(anchor, duration, std::move(finishWithInfo), {0, 2, 0}, hunter->closeCircleAction);
      break;
    case WorldUIShowType::CircelIcon:
      m_HandedOver = TSBridge::CircleIconAction.IsSet();
      TSBridge::CircleIcon(anchor, duration, std::move(finishWithInfo),
                           HuntGame::Callback<std::string, float>(
                               ForThisRun([](PlayAnimationAction& t, const std::string& icon, float gained) {
                                 t.OnClickSpeedUp(icon, gained);
                               }),
                               "PlayAnimationAction.OnClickSpeedUp"),
                           {0, 0, 0}, key);
      break;
    case WorldUIShowType::Progress:
      m_HandedOver = TSBridge::ProgressBarAction.IsSet();
      TSBridge::ProgressBar(anchor, key, duration, std::move(finish));
      break;
    case WorldUIShowType::Emotion:
      m_HandedOver = TSBridge::EmotionAction.IsSet();
      TSBridge::Emotion(anchor, key, duration, std::move(finish), true);
      break;
    case WorldUIShowType::None: break;
  }
}

bt::TaskStatus PlayAnimationAction::OnUpdate() {
  engine::Animator* anim = animator.Get();
  if (anim == nullptr) {
    ForceFinish();
    engine::Debug::LogError("动物蒸发了 强制关闭行为树");
    return bt::TaskStatus::Failure;
  }
  if (LookAt) {
    engine::GameObject* target = LookTarget.Get().Get();
    engine::GameObject* actor = GetActor();
    if (target == nullptr || actor == nullptr) {
      engine::Debug::LogError("为空!!! LookTarget=" + engine::Object::ToString(target) +
                              ", player=" + engine::Object::ToString(actor));
      return bt::TaskStatus::Failure;
    }
    const engine::Vector3 to = target->transform()->position() - actor->transform()->position();
    // Standing exactly on the target gives no direction to normalise, so the old facing is kept.
    if (to != engine::Vector3::zero()) actor->transform()->SetForward(to.normalized());
  }
  // ImmediatelyReturn skips the wait altogether. Otherwise a duration of 3 keeps the task running
  // until timer reaches 3, and exactly 3 is enough.
  if (!ImmediatelyReturn) {
    if (CountsOwnTime()) timer += engine::Time::deltaTime();
    if (timer < duration) return bt::TaskStatus::Running;
  }
  // Undoes the PlaySpeed from OnStart, which would otherwise carry over to whatever this animator
  // plays next.
  anim->speed = 1;
  return bt::TaskStatus::Success;
}

void PlayAnimationAction::OnClickSpeedUp(const std::string& /*iconType*/, float speedUpTime) {
  // With timer 4 and duration 10, a gain of 3 leaves 3 to wait.
  if (CountsOwnTime()) timer += speedUpTime;
}

void PlayAnimationAction::OnCircleFinish() {
  // Filling the timer does not end the task here: the next OnUpdate finds timer no longer below
  // duration and returns Success. With timerByCircle off the finish is ignored.
  if (timerByCircle) timer = duration;
}

void PlayAnimationAction::OnCircleFinish(const std::string& /*circleFinishInfo*/) { OnCircleFinish(); }

// ---------------------------------------------------------------------------------------------
// The second-generation variants

void HuntVer2PlayAnimAction::OnStart() {
  if (engine::Animator* anim = AnimatorOf(GetActor())) anim->Play(animName.Get(), 0, 0);
}

void HuntVer2PlayAnimAndWaitAction::OnStart() {
  if (engine::Animator* anim = AnimatorOf(GetActor())) anim->Play(animName.Get());
  // A negative wait marks a length not read yet. Without keepWait the 0 lets the first update
  // succeed.
  wait = keepWait.Get() ? -2147483648.0f : 0.0f;
}

bt::TaskStatus HuntVer2PlayAnimAndWaitAction::OnUpdate() {
  if (wait < 0) {
    // The length is read here because OnStart has only just asked for the state, and the animator
    // may still report the earlier one there. A clip of 2 seconds gives 2, less this frame's
    // delta; a missing animator gives 0 and ends the task at once.
    engine::Animator* anim = keepWait.Get() ? AnimatorOf(GetActor()) : nullptr;
    wait = anim != nullptr ? anim->GetCurrentAnimatorStateInfo(0).length : 0.0f;
  }
  wait -= engine::Time::deltaTime();
  return wait > 0 ? bt::TaskStatus::Running : bt::TaskStatus::Success;
}

void HuntVer2PlayRanIdleAnimAction::OnStart() {
  const int pick = engine::Random::Range(1, 3);
  engine::Animator* anim = AnimatorOf(GetActor());
  if (anim == nullptr) return;
  // With animName idle this plays idle2 or idle, so the animator needs both states.
  if (pick == 2)
    anim->Play(animName.Get() + "2", 0, 0);
  else
    anim->Play(animName.Get(), 0, 0);
}

void PlayObjAnimAction::OnStart() {
  // Lifts an inverted upper limit: 3 and 1 become 3 and 3, a fixed wait of 3. The field itself
  // changes, so it stays lifted on later runs.
  TimeMax = std::max(TimeMax, TimeMin);
  timeTotal = engine::Random::Range(TimeMin, TimeMax);
  timeUsed = 0;
  if (engine::Animator* anim = AnimatorOf(obj.Get().Get())) {
    anim->speed = HuntTuning::HuntGroundSpeedMul;
    anim->Play(AnimName);
  }
}

bt::TaskStatus PlayObjAnimAction::OnUpdate() {
  // Scaled by the same factor OnStart gives the animator: at factor 2 a total of 4 is used up in 2
  // seconds. The count runs even when obj has no animator.
  timeUsed += engine::Time::deltaTime() * HuntTuning::HuntGroundSpeedMul;
  return timeUsed >= timeTotal ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void ShowBubbleAction::OnStart() {
  engine::GameObject* go = follow.Get().Get();
  if (go == nullptr) return;  // nothing to follow: nothing to ask for
  engine::Transform* anchor = go->transform()->Find("Point");
  if (anchor == nullptr) anchor = go->transform()->Find("Root/Point");
  // The object itself is the last choice, so the anchor is not null from here on.
  if (anchor == nullptr) anchor = go->transform();
  engine::Transform* surface = go->transform()->Find("polySurface100");
  if (surface == nullptr || !surface->gameObject()->activeSelf()) return;
  // The empty callback means the task is not told when the bubble ends.
  TSBridge::Emotion(anchor, type, time.Get(), HuntGame::Callback<>(), showBg.Get());
}

// ---------------------------------------------------------------------------------------------

void RandomAnimatorStateBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                               int layerIndex) {
  engine::StateBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
  // Only entering the state named Empty draws a new value; other states leave the integer as it
  // was.
  if (stateInfo.IsName("Empty")) animator.SetInteger(IntegerName, engine::Random::Range(0, RandomCount));
}

void RandomAnimatorStateBehavior::OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash) {
  engine::StateBehaviour::OnStateMachineEnter(animator, stateMachinePathHash);
}

void RegisterAnimationTasks() {
  using bt::TaskFactory;
  using P = PlayAnimationAction;
  // The strings are names apart from the members, so renaming a member must leave its string
  // alone. Working values such as timer and animator are bound too, while m_Serial and
  // m_HandedOver are not.
  TaskFactory::Register<P, BTActionBase>("PlayAnimationAction")
      .Field("Self", &P::Self)
      .Field("AnimationName", &P::AnimationName)
      .Field("LookAt", &P::LookAt)
      .Field("LookTarget", &P::LookTarget)
      .Field("worldUIShowType", &P::worldUIShowType)
      .Field("worldUIIconType", &P::worldUIIconType)
      .Field("Duration", &P::Duration)
      .Field("MinDuration", &P::MinDuration)
      .Field("MaxDuration", &P::MaxDuration)
      .Field("PlaySpeed", &P::PlaySpeed)
      .Field("ImmediatelyReturn", &P::ImmediatelyReturn)
      .Field("timer", &P::timer)
      .Field("duration", &P::duration)
      .Field("animator", &P::animator)
      .Field("timerByCircle", &P::timerByCircle)
      .Field("hatPath", &P::hatPath)
      .Field("pointPath", &P::pointPath)
      .Field("circleIconPointPath", &P::circleIconPointPath)
      .Field("progressPointPath", &P::progressPointPath);
  TaskFactory::Register<HuntVer2PlayAnimAction, BTActionBase>("HuntVer2PlayAnimAction")
      .Field("animName", &HuntVer2PlayAnimAction::animName);
  TaskFactory::Register<HuntVer2PlayAnimAndWaitAction, BTActionBase>("HuntVer2PlayAnimAndWaitAction")
      .Field("animName", &HuntVer2PlayAnimAndWaitAction::animName)
      .Field("keepWait", &HuntVer2PlayAnimAndWaitAction::keepWait)
      .Field("wait", &HuntVer2PlayAnimAndWaitAction::wait);
  TaskFactory::Register<HuntVer2PlayRanIdleAnimAction, BTActionBase>("HuntVer2PlayRanIdleAnimAction")
      .Field("animName", &HuntVer2PlayRanIdleAnimAction::animName);
  TaskFactory::Register<PlayObjAnimAction, BTActionBase>("PlayObjAnimAction")
      .Field("obj", &PlayObjAnimAction::obj)
      .Field("AnimName", &PlayObjAnimAction::AnimName)
      .Field("TimeMin", &PlayObjAnimAction::TimeMin)
      .Field("TimeMax", &PlayObjAnimAction::TimeMax)
      .Field("timeTotal", &PlayObjAnimAction::timeTotal)
      .Field("timeUsed", &PlayObjAnimAction::timeUsed);
  TaskFactory::Register<ShowBubbleAction, BTActionBase>("ShowBubbleAction")
      .Field("follow", &ShowBubbleAction::follow)
      .Field("type", &ShowBubbleAction::type)
      .Field("time", &ShowBubbleAction::time)
      .Field("showBg", &ShowBubbleAction::showBg);
  engine::StateBehaviourTypes::Register<RandomAnimatorStateBehavior>("RandomAnimatorStateBehavior")
      .Field("IntegerName", &RandomAnimatorStateBehavior::IntegerName)
      .Field("RandomCount", &RandomAnimatorStateBehavior::RandomCount);
}

}  // namespace HuntSim
