#include "sim/BehaviorNode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/HuntActor.h"

namespace HuntSim {

std::shared_ptr<BehaviorStack> BehaviorNode::StackOf(const bt::TreeAssetPtr& tree) {
  std::shared_ptr<BehaviorStack>& stack = behaviorPool[tree];
  if (!stack) stack = std::make_shared<BehaviorStack>();
  return stack;
}

BehaviorRef BehaviorNode::StartBehavior(const bt::TreeAssetPtr& tree, std::shared_ptr<BehaviorInfo> info) {
  return CreateBehavior(tree, std::move(info));
}

BehaviorRef BehaviorNode::CreateBehavior(const bt::TreeAssetPtr& tree, std::shared_ptr<BehaviorInfo> info) {
  std::shared_ptr<BehaviorStack> stack = StackOf(tree);
  Behavior* behavior = nullptr;
  while (!stack->empty() && behavior == nullptr) {
    behavior = stack->back().Get();
    stack->pop_back();
  }
  const std::shared_ptr<BehaviorInfo> record = info;
  if (behavior == nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Behavior");
    go->transform()->SetParent(transform(), false);
    behavior = go->AddComponent<Behavior>();
    behavior->Init(tree, std::move(info), manualRecycle ? nullptr : stack);
  } else {
    behavior->ReInit(std::move(info));
  }
  // The first tick may already have finished the run: the reference is to the run this call started.
  const BehaviorRef ref = behavior->IsAlive() ? BehaviorRef(behavior) : BehaviorRef();
  if (record) {
    if (HuntActor* actor = record->player.Get()) actor->behavior = ref;
  }
  return ref;
}

void BehaviorNode::RecycleBehavior(const bt::TreeAssetPtr& tree, Behavior* behavior) {
  if (!manualRecycle || behavior == nullptr) return;
  behavior->RecycleName();
  StackOf(tree)->push_back(engine::Ref<Behavior>(behavior));
}

void BehaviorNode::StopBehavior() {
  for (int i = 0; i < transform()->childCount(); ++i)
    if (auto* b = transform()->GetChild(i)->gameObject()->GetComponent<Behavior>()) b->Finish(false);
}

}  // namespace HuntSim
