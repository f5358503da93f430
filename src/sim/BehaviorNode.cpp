/*
 * Starts runs of behaviour trees and reuses pooled Behavior objects where it can. There is one
 * shared stack per tree: Init hands it to a new Behavior as the place to return to, and
 * CreateBehavior pops from it. In manual mode Init gets no stack and RecycleBehavior does the
 * pushing.
 */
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

BehaviorRef BehaviorNode::CreateBehavior(const bt::TreeAssetPtr& tree, std::shared_ptr<BehaviorInfo> info,
                                         BehaviorRef* slot) {
  std::shared_ptr<BehaviorStack> stack = StackOf(tree);
  Behavior* behavior = nullptr;
  // A pooled handle whose object was destroyed reads null and is dropped, so the loop runs until a
  // live one turns up or the stack is empty.
  while (!stack->empty() && behavior == nullptr) {
    behavior = stack->back().Get();
    stack->pop_back();
  }
  // Named before the first tick, which may already interrupt, finish or restart the run through them.
  struct Naming {
    // Taken as a raw pointer before `info` is moved into Init or ReInit, which leaves the shared
    // pointer here empty.
    BehaviorInfo* record;
    BehaviorRef* slot;
    BehaviorRef run;
  } naming{info.get(), slot, {}};
  const Behavior::RunStarting starting = [&naming](const BehaviorRef& run) {
    naming.run = run;
    if (naming.slot != nullptr) *naming.slot = run;
    if (naming.record != nullptr)
      if (HuntActor* actor = naming.record->player.Get()) actor->behavior = run;
  };
  if (behavior == nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Behavior");
    go->transform()->SetParent(transform(), false);
    behavior = go->AddComponent<Behavior>();
    behavior->Init(tree, std::move(info), manualRecycle ? nullptr : stack, starting);
  } else {
    behavior->ReInit(std::move(info), starting);
  }
  // The reference noted at the start is returned, as the first tick may already have begun another
  // run.
  return naming.run;
}

void BehaviorNode::RecycleBehavior(const bt::TreeAssetPtr& tree, Behavior* behavior) {
  if (!manualRecycle || behavior == nullptr) return;
  behavior->RecycleName();
  behavior->ReleaseRecord();
  StackOf(tree)->push_back(engine::Ref<Behavior>(behavior));
}

void BehaviorNode::StopBehavior() {
  for (int i = 0; i < transform()->childCount(); ++i)
    if (auto* b = transform()->GetChild(i)->gameObject()->GetComponent<Behavior>()) b->Finish(false);
}

}  // namespace HuntSim
