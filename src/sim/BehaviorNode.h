#pragma once
// The component below the manager that serves one behaviour type: it owns the scene objects of its running
// behaviours and keeps a pool of finished ones per tree asset.
#include <map>
#include <memory>
#include <string>

#include "platform/bt/TreeAsset.h"
#include "platform/engine/Component.h"
#include "sim/Behavior.h"

namespace HuntSim {

class BehaviorNode : public engine::Behaviour {
  ENGINE_COMPONENT(BehaviorNode, engine::Behaviour)

  BehaviorNode() = default;
  BehaviorNode(const BehaviorNode& other) : engine::Behaviour(other), BehaviorType(other.BehaviorType) {}

  std::string BehaviorType;
  // Last in, first out; keyed by asset identity.
  std::map<bt::TreeAssetPtr, std::shared_ptr<BehaviorStack>> behaviorPool;
  // Manual pooling: only RecycleBehavior pools. Nothing in the program sets it.
  static inline bool manualRecycle = false;

  BehaviorRef StartBehavior(const bt::TreeAssetPtr& tree, std::shared_ptr<BehaviorInfo> info);
  // Pops a pooled behaviour of the tree (ReInit) or makes one (Init). The actor's `behavior` and `slot`
  // (when given) are set to the new run before its first tick. Answers the run this call started.
  BehaviorRef CreateBehavior(const bt::TreeAssetPtr& tree, std::shared_ptr<BehaviorInfo> info,
                             BehaviorRef* slot = nullptr);
  // Manual mode only: names the behaviour for recycling and pools it, finished or not.
  void RecycleBehavior(const bt::TreeAssetPtr& tree, Behavior* behavior);
  // Finish (no revert) on the Behavior of every child, pooled ones included.
  void StopBehavior();

  static void ResetStatics() { manualRecycle = false; }

 private:
  std::shared_ptr<BehaviorStack> StackOf(const bt::TreeAssetPtr& tree);
};

}  // namespace HuntSim
