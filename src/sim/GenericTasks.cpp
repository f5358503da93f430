/*
 * Fills, tests and registers the small behaviour-tree tasks. The copying tasks do all their work
 * in OnStart, and those that read the record pair it with an OnUpdate that only reports whether
 * there is one. The two waits and the clock test prepare their state in OnStart and answer from it
 * in OnUpdate, so a start has to come before the first update. IntMapLookupAction gathers its
 * table at start and searches it on update. RegisterGenericTasks ties the names used for types and
 * fields to the members here.
 */
#include "sim/GenericTasks.h"

#include <algorithm>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundRegistry.h"

namespace HuntSim {
namespace {

// Shared answer of the record-reading tasks. It looks at the record alone: a search that found
// nothing, or a record whose actor is gone, still ends in Success.
bt::TaskStatus NeedsRecord(BTActionBase& task) {
  return task.Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Argument order is the one std::lower_bound expects, entry first and key second. Insertion and
// lookup both use it, which keeps them agreed on how dict is sorted.
bool KeyBelow(const std::pair<int, int>& entry, int key) { return entry.first < key; }

engine::GameObject* ActorObject(const BehaviorInfo& info) {
  HuntActor* actor = info.player.Get();
  return actor != nullptr ? actor->gameObject() : nullptr;
}

}  // namespace

void GetGameObjectAction::OnStart() {
  engine::GameObject* go = engine::GameObject::Find(TargetNode.Get());
  // Set before the null check so that a miss clears Target, while position and rotation keep their
  // earlier values.
  Target.Set(go);
  if (go == nullptr) return;
  TargetPos.Set(go->transform()->position());
  TargetRotation.Set(go->transform()->rotation());
}

void GetObjByUid::OnStart() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return;
  const int wanted = uid.Get();
  const HuntGroundRegistry::InfoPtr found = HuntGroundRegistry::FindBehavoirInfo(
      info->HuntGroundId, [wanted](const HuntGroundRegistry::InfoPtr& b) { return b->UID == wanted; },
      HgState::Acting);
  // No match and a match without an actor both store null. OnUpdate succeeds in either case, so a
  // tree that depends on the object has to test obj itself.
  obj.Set(found ? ActorObject(*found) : nullptr);
}

bt::TaskStatus GetObjByUid::OnUpdate() { return NeedsRecord(*this); }

void GetPosAction::OnStart() {
  if (engine::GameObject* go = GetWorldObject(TargetNode.Get())) TargetPos.Set(go->transform()->position());
}

void GetPosFromObjAction::OnStart() {
  // The first Get reads the shared variable, the second resolves the reference it holds. With no
  // object there, TargetPos keeps its earlier value.
  if (engine::GameObject* go = TargetNode.Get().Get()) TargetPos.Set(go->transform()->position());
}

void GetPositionAction::OnStart() {
  if (engine::GameObject* go = inObj.Get().Get()) {
    outPos.Set(go->transform()->position());
    return;
  }
  // Reached only when inObj resolves to nothing. A path of "Ground{0}/Gate" with HuntGroundId 3
  // looks for "Ground3/Gate".
  const std::string formatted = framework::Log::Format(path, HuntGroundId);
  if (engine::GameObject* go = engine::GameObject::Find(formatted)) outPos.Set(go->transform()->position());
}

void GetSelfObj::OnStart() {
  BehaviorInfo* info = Info();
  if (info == nullptr) return;
  // The UID is written even if the actor has no object; obj is then set to null.
  uid.Set(info->UID);
  obj.Set(ActorObject(*info));
}

bt::TaskStatus GetSelfObj::OnUpdate() { return NeedsRecord(*this); }

void GetTransformAction::OnStart() {
  // Shares the transform itself and not a copy of its pose, so later readers see where the object
  // is by then.
  if (engine::GameObject* go = GetWorldObject(TargetNode.Get())) Target.Set(go->transform());
}

void GetCurrentHuntgroundId::OnStart() {
  if (BehaviorInfo* info = Info()) HuntgroundId.Set(info->HuntGroundId);
}

bt::TaskStatus GetCurrentHuntgroundId::OnUpdate() { return NeedsRecord(*this); }

void GetSceneObjectNameAction::OnStart() {
  // Assigned in place: the variable's buffer is reused run after run.
  if (engine::GameObject* go = target.Get().Get()) name.variable().value = go->name;
}

void ToTransform::OnStart() {
  bt::Action::OnStart();
  if (engine::GameObject* go = from.Get().Get()) to.Set(go->transform());
}

// Read on each update, so a flag that changes while the task is in use is noticed.
bt::TaskStatus CheckTFAction::OnUpdate() { return tf.Get() ? bt::TaskStatus::Success : bt::TaskStatus::Failure; }

void WaitSec::OnStart() { begin = static_cast<float>(engine::Time::time()); }

bt::TaskStatus WaitSec::OnUpdate() {
  // With begin at 10 and waitSec 2, a clock of exactly 12 is still Running. A waitSec of 0 also
  // waits until the clock has moved past begin.
  return static_cast<float>(engine::Time::time()) - begin > waitSec ? bt::TaskStatus::Success
                                                                    : bt::TaskStatus::Running;
}

// Without the reset a second run would count the time of the first.
void DelayWaitAction::OnStart() { _Acc = 0; }

bt::TaskStatus DelayWaitAction::OnUpdate() {
  // The frame is added before the test: with delay 1 and frames of 0.4 the sums are 0.4, 0.8 and
  // 1.2, so the third update succeeds. A delay of 0 succeeds on the first one.
  _Acc += unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  return _Acc >= static_cast<float>(delay) ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void CheckTimeAction::OnStart() {
  double clock = 0;
  switch (TimeType) {
    case CheckTimeType::Time: clock = engine::Time::time(); break;
    case CheckTimeType::FixedTime: clock = engine::Time::fixedTime(); break;
    case CheckTimeType::RealTimeSinceStartup: clock = engine::Time::realtimeSinceStartup(); break;
  }
  // Narrowed to float first, so that both sides of the comparison have the same precision.
  // Equality satisfies either comparison.
  const float now = static_cast<float>(clock);
  switch (CheckType) {
    case CheckCompareType::MoreEqThan: result = now >= ComparedTime.Get(); break;
    case CheckCompareType::LessEqThan: result = now <= ComparedTime.Get(); break;
  }
}

// The verdict was fixed at start and does not follow the clock. With the defaults, a clock of 12
// against 10 makes result true and returns SatisfyDo, which is Failure.
bt::TaskStatus CheckTimeAction::OnUpdate() { return result ? SatisfyDo : NoSatisfyDo; }

void IntMapLookupAction::OnStart() {
  // Three values without keys get the keys 0, 1 and 2. The list is no longer empty after that, so
  // values added later get no key from here.
  if (keys.empty()) {
    keys.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) keys.emplace_back(static_cast<int>(i));
  }
  // Warns once per task object, since OnStart may run many times. With 3 keys and 5 values the
  // last two values are ignored.
  if (keys.size() != values.size() && !m_WarnedUnequal) {
    m_WarnedUnequal = true;
    engine::Debug::LogWarning("IntMapLookupAction: " + std::to_string(keys.size()) + " keys and " +
                              std::to_string(values.size()) + " values; only the first " +
                              std::to_string(std::min(keys.size(), values.size())) + " pairs are used");
  }
  const std::size_t n = std::min(keys.size(), values.size());
  // An empty settled list means that no pass has settled yet, that the last one met a shared key,
  // or that there were no pairs; the full pass then runs.
  if (!m_SettledKeys.empty() && m_SettledKeys.size() == n) {
    std::size_t same = 0;
    while (same < n && keys[same].Ptr() == m_SettledKeys[same]) ++same;
    if (same == n) return;
  }
  m_SettledKeys.clear();
  bool ownKeys = true;
  for (std::size_t i = 0; i < n; ++i) {
    const int key = keys[i].Get();
    // One shared key is enough to rule out the shortcut, because its value may differ at the next
    // start and then adds a further entry.
    ownKeys = ownKeys && !keys[i].IsShared();
    // The position found is also where a new key belongs, so dict stays sorted. Keys 4, 2, 4 with
    // values 10, 20, 30 give (2,20), (4,10); the second 4 is skipped.
    const auto it = std::lower_bound(dict.begin(), dict.end(), key, KeyBelow);
    if (it == dict.end() || it->first != key) dict.insert(it, {key, values[i].Get()});
  }
  if (ownKeys)
    for (std::size_t i = 0; i < n; ++i) m_SettledKeys.push_back(keys[i].Ptr());
}

bt::TaskStatus IntMapLookupAction::OnUpdate() {
  const int key = input.Get();
  const auto it = std::lower_bound(dict.begin(), dict.end(), key, KeyBelow);
  // The search stops at the first key not below the wanted one, so equality must be checked:
  // looking for 3 among 2 and 4 lands on 4 and fails, leaving ouput as it was.
  if (it == dict.end() || it->first != key) return bt::TaskStatus::Failure;
  ouput.Set(it->second);
  return bt::TaskStatus::Success;
}

// The strings repeat the member spellings exactly, "ouput" included. The second template argument
// is the direct base of the task, which is bt::Action for those that do not derive from
// BTActionBase.
void RegisterGenericTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<GetGameObjectAction, BTActionBase>("GetGameObjectAction")
      .Field("TargetNode", &GetGameObjectAction::TargetNode)
      .Field("Target", &GetGameObjectAction::Target)
      .Field("TargetPos", &GetGameObjectAction::TargetPos)
      .Field("TargetRotation", &GetGameObjectAction::TargetRotation);
  TaskFactory::Register<GetObjByUid, BTActionBase>("GetObjByUid")
      .Field("uid", &GetObjByUid::uid)
      .Field("obj", &GetObjByUid::obj);
  TaskFactory::Register<GetPosAction, BTActionBase>("GetPosAction")
      .Field("TargetNode", &GetPosAction::TargetNode)
      .Field("TargetPos", &GetPosAction::TargetPos);
  TaskFactory::Register<GetPosFromObjAction, BTActionBase>("GetPosFromObjAction")
      .Field("TargetNode", &GetPosFromObjAction::TargetNode)
      .Field("TargetPos", &GetPosFromObjAction::TargetPos);
  TaskFactory::Register<GetPositionAction, BTActionBase>("GetPositionAction")
      .Field("inObj", &GetPositionAction::inObj)
      .Field("path", &GetPositionAction::path)
      .Field("HuntGroundId", &GetPositionAction::HuntGroundId)
      .Field("outPos", &GetPositionAction::outPos);
  TaskFactory::Register<GetSelfObj, BTActionBase>("GetSelfObj")
      .Field("uid", &GetSelfObj::uid)
      .Field("obj", &GetSelfObj::obj);
  TaskFactory::Register<GetTransformAction, BTActionBase>("GetTransformAction")
      .Field("TargetNode", &GetTransformAction::TargetNode)
      .Field("Target", &GetTransformAction::Target);
  TaskFactory::Register<GetCurrentHuntgroundId, BTActionBase>("GetCurrentHuntgroundId")
      .Field("HuntgroundId", &GetCurrentHuntgroundId::HuntgroundId);
  TaskFactory::Register<GetSceneObjectNameAction, bt::Action>("GetSceneObjectNameAction")
      .Field("target", &GetSceneObjectNameAction::target)
      .Field("name", &GetSceneObjectNameAction::name);
  TaskFactory::Register<ToTransform, bt::Action>("ToTransform")
      .Field("from", &ToTransform::from)
      .Field("to", &ToTransform::to);
  TaskFactory::Register<CheckTFAction, BTActionBase>("CheckTFAction").Field("tf", &CheckTFAction::tf);
  TaskFactory::Register<WaitSec, BTActionBase>("WaitSec")
      .Field("waitSec", &WaitSec::waitSec)
      .Field("begin", &WaitSec::begin);
  // _Acc is registered as a field, yet OnStart zeroes it, so a loaded value has no effect on the
  // wait.
  TaskFactory::Register<DelayWaitAction, BTActionBase>("DelayWaitAction")
      .Field("delay", &DelayWaitAction::delay)
      .Field("unscaled", &DelayWaitAction::unscaled)
      .Field("_Acc", &DelayWaitAction::_Acc);
  TaskFactory::Register<CheckTimeAction, BTActionBase>("CheckTimeAction")
      .Field("TimeType", &CheckTimeAction::TimeType)
      .Field("CheckType", &CheckTimeAction::CheckType)
      .Field("ComparedTime", &CheckTimeAction::ComparedTime)
      .Field("NoSatisfyDo", &CheckTimeAction::NoSatisfyDo)
      .Field("SatisfyDo", &CheckTimeAction::SatisfyDo)
      .Field("result", &CheckTimeAction::result);
  // dict is run state that starts empty: assets do not carry it.
  TaskFactory::Register<IntMapLookupAction, bt::Action>("IntMapLookupAction")
      .Field("keys", &IntMapLookupAction::keys)
      .Field("values", &IntMapLookupAction::values)
      .Field("input", &IntMapLookupAction::input)
      .Field("ouput", &IntMapLookupAction::ouput);
}

}  // namespace HuntSim
