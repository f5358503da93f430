/*
 * Shows a timed world label at an anchor on the actor and keeps the task running until the label's
 * callback reports its end. OnStart picks the anchor and hands the bridge a callback, which sets
 * circleEnd; OnUpdate merely polls that flag. A second, one-shot task triggers the hunter's faint
 * and reports whether a HunterActor was found.
 */
#include "hunt/HunterWorldUiTasks.h"

#include "bridge/TSBridge.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/HunterActor.h"

namespace HuntSim {

using HuntGame::TSBridge;

void ShowHunterWorldUiAction::OnStart() {
  // Gives each run its own number, so a callback left over from an earlier run can be told apart.
  ++m_Serial;
  circleEnd = false;
  m_Failed = false;
  engine::GameObject* actor = GetActor();
  if (actor == nullptr) {
    engine::Debug::LogError("ShowHunterWorldUiAction: actor missing on " + engine::Object::ToString(OwnerObject()) +
                            (Comment().empty() ? "" : " (" + Comment() + ")"));
    m_Failed = true;
    return;
  }
  // Nothing is shown and no callback is made, so circleEnd stays false and the task remains
  // Running.
  if (worldUIShowType == WorldUIShowType::None) return;
  // Circle and Emotion keep this default anchor; the icon circle uses the hat anchor for Dizziness
  // and its own otherwise.
  const std::string* path = &pointPath;
  if (worldUIShowType == WorldUIShowType::CircelIcon)
    path = worldUIIconType == WorldUIIconType::Dizziness ? &hatPath : &circleIconPointPath;
  else if (worldUIShowType == WorldUIShowType::Progress)
    path = &progressPointPath;
  engine::Transform* anchor = actor->transform()->Find(*path);
  if (anchor == nullptr) {
    // As with an unset slot: no label, so no finish; the tree decides when to stop waiting.
    engine::Debug::LogWarning("ShowHunterWorldUiAction: no anchor " + *path + " on " + engine::Object::ToString(actor));
    return;
  }
  // The callback may arrive after the task has gone, stopped or restarted, so it holds a handle
  // instead of a raw pointer. If run 1 is stopped and run 2 starts, a late call carrying serial 1
  // no longer matches and cannot end run 2.
  auto finishes = [handle = Handle(), serial = m_Serial] {
    auto* task = handle.As<ShowHunterWorldUiAction>();
    if (task != nullptr && task->IsRunning() && task->m_Serial == serial) task->circleEnd = true;
  };
  const std::string icon(WorldUIIconKey(worldUIIconType));
  // The two circle calls take a callback with a string argument, which is ignored here; the
  // progress bar and emotion take the plain one. Both wrap the same finishing step.
  HuntGame::Callback<std::string> withText([finishes](const std::string&) { finishes(); },
                                           "ShowHunterWorldUiAction.OnFinish");
  HuntGame::Callback<> plain(finishes, "ShowHunterWorldUiAction.OnFinish");
  switch (worldUIShowType) {
    case WorldUIShowType::Circle:
      TSBridge::Circle(anchor, Duration.Get(), std::move(withText), offset, HuntGame::Callback<>());
      break;
    case WorldUIShowType::CircelIcon:
      TSBridge::CircleIcon(anchor, Duration.Get(), std::move(withText), HuntGame::Callback<std::string, float>(), offset,
                           icon);
      break;
    case WorldUIShowType::Progress: TSBridge::ProgressBar(anchor, icon, Duration.Get(), std::move(plain)); break;
    case WorldUIShowType::Emotion: TSBridge::Emotion(anchor, icon, Duration.Get(), std::move(plain), ShowBg); break;
    case WorldUIShowType::None: break;
  }
}

bt::TaskStatus ShowHunterWorldUiAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  return circleEnd ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void ShowHunterFaintAction::OnStart() {
  engine::GameObject* actor = GetActor();
  HunterActor* hunter = actor != nullptr ? actor->GetComponent<HunterActor>() : nullptr;
  m_Failed = hunter == nullptr;
  if (m_Failed) {
    engine::Debug::LogError("ShowHunterFaintAction: HunterActor missing on " +
                            engine::Object::ToString(actor != nullptr ? actor : OwnerObject()) +
                            (Comment().empty() ? "" : " (" + Comment() + ")"));
    return;
  }
  // Reached only with a valid hunter; the call is made once per start, and OnUpdate does not wait
  // for the faint to play out.
  hunter->OnFaintDelay(0);
}

bt::TaskStatus ShowHunterFaintAction::OnUpdate() {
  return m_Failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success;
}

void RegisterHunterWorldUiTasks() {
  using bt::TaskFactory;
  using S = ShowHunterWorldUiAction;
  // Field names are separate strings, so renaming a member leaves the registered name as it was.
  // circleEnd is registered too, but OnStart resets it, so a loaded value has no effect on a run.
  TaskFactory::Register<S, BTActionBase>("ShowHunterWorldUiAction")
      .Field("Duration", &S::Duration)
      .Field("worldUIShowType", &S::worldUIShowType)
      .Field("worldUIIconType", &S::worldUIIconType)
      .Field("ShowBg", &S::ShowBg)
      .Field("offset", &S::offset)
      .Field("hatPath", &S::hatPath)
      .Field("pointPath", &S::pointPath)
      .Field("circleIconPointPath", &S::circleIconPointPath)
      .Field("progressPointPath", &S::progressPointPath)
      .Field("circleEnd", &S::circleEnd);
  TaskFactory::Register<ShowHunterFaintAction, BTActionBase>("ShowHunterFaintAction");
}

}  // namespace HuntSim
