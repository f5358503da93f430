/*
 * Runs a tree in a child behaviour and stays running until that child reports its finish. OnStart
 * installs the finish callback in the shared record before it creates or restarts the child, and
 * OnUpdate only compares the finish count with the expected number. An abort or interrupt finishes
 * the children that are still running.
 */
#include "sim/SubBehaviorAction.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "sim/Behavior.h"

namespace HuntSim {
namespace {

// A tree that names itself as its sub-behaviour would otherwise recurse in its first tick until the stack
// is gone.
constexpr int kMaxSubBehaviorDepth = 32;

std::string TreeName(const bt::TreeAssetPtr& tree) { return tree ? tree->Name() : std::string(); }

}  // namespace

void SubBehaviorAction::OnStart() {
  // One child is expected per run. The counters are reset before it starts, so a finish reported
  // during the start still counts.
  _subNum = 1;
  subBeahviors.clear();
  _subFinishCount = 0;
  m_Refused = false;
  HuntSim::Behavior* own = Behavior();
  std::shared_ptr<BehaviorInfo> info = own != nullptr ? own->Info() : nullptr;
  if (!info) return;
  // The callback holds a handle instead of this, so a finish that arrives after the task is gone
  // is ignored.
  info->SubFinish = FinishCallback([task = Handle()](std::string cr) {
    if (auto* self = task.As<SubBehaviorAction>()) self->OnFinish(cr);
  });
  CreateSubBehavior(ExternalBehavior.Get(), info);
}

void SubBehaviorAction::CreateSubBehavior(const bt::TreeAssetPtr& tree, const std::shared_ptr<BehaviorInfo>& info) {
  if (!tree) {
    engine::Debug::LogError(Comment() + "SubBehaviorAction: no tree named \"" + ExternalBehavior.Name() + "\"");
    return;
  }
  HuntSim::Behavior* parent = Behavior();
  // A root behaviour's child has depth 1, and each sub-behaviour on the way up adds one. Depth 32
  // still runs; 33 is refused.
  int depth = 1;
  for (HuntSim::Behavior* b = parent; b != nullptr && b->IsSubBehavior(); b = b->Parent.Get()) ++depth;
  if (depth > kMaxSubBehaviorDepth) {
    // Root first, the refused tree last.
    std::string names = TreeName(tree);
    for (HuntSim::Behavior* b = parent; b != nullptr; b = b->Parent.Get())
      names = TreeName(b->ExternalBehavior()) + " > " + names;
    engine::Debug::LogError("SubBehavior nesting deeper than " + std::to_string(kMaxSubBehaviorDepth) + ": " + names);
    m_Refused = true;
    return;
  }
  HuntSim::Behavior* child = nullptr;
  // A cached child that has since been destroyed reads as null, so a new one is built and takes
  // over its cache entry.
  if (auto it = subBehaviorCache.find(tree); it != subBehaviorCache.end()) child = it->second.Get();
  if (child != nullptr) {
    child->SubReInit(info);
  } else {
    engine::GameObject* go = engine::GameObject::Create("SubBehavior");
    go->transform()->SetParent(OwnerObject()->transform(), false);
    child = go->AddComponent<HuntSim::Behavior>();
    child->SubInit(parent, tree, info);
    subBehaviorCache[tree] = child;
  }
  // Only a child that is still alive after its start is remembered for a later interrupt.
  if (child->IsAlive()) subBeahviors.push_back(child->Current());
}

// Counts a finish whatever its result text says.
void SubBehaviorAction::OnFinish(const std::string&) { ++_subFinishCount; }

bt::TaskStatus SubBehaviorAction::OnUpdate() {
  // Checked first, because a refused child never reports and the count would stay short.
  if (m_Refused) return bt::TaskStatus::Failure;
  return _subFinishCount < _subNum ? bt::TaskStatus::Running : bt::TaskStatus::Success;
}

void SubBehaviorAction::OnConditionalAbort() { InnerInterrupt(); }

void SubBehaviorAction::InnerInterrupt() {
  // A finish reports into this task and may start more children.
  const std::vector<BehaviorRef> children = subBeahviors;
  for (const BehaviorRef& ref : children)
    if (HuntSim::Behavior* b = ref.Get(); b != nullptr && !b->IsFinished()) b->Finish(false);
}

void SubBehaviorAction::DoInterrupt() { InnerInterrupt(); }

}  // namespace HuntSim
