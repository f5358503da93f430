#pragma once
// Runs another tree as a child behaviour of the same record and waits for it. The child reports through the
// record, whose SubFinish this task takes over while it starts; it shares the root's snapshot agent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TreeAsset.h"
#include "sim/BehaviorRef.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class SubBehaviorAction : public BTActionBase {
 public:
  bt::TreeRef ExternalBehavior;
  // A setting of the trees and scripts; the running task does not read it.
  bt::SharedFloat InterVal;
  int _subNum = 0;
  int _subFinishCount = 0;
  std::vector<BehaviorRef> subBeahviors;
  // One child behaviour per tree, kept for reuse.
  std::map<bt::TreeAssetPtr, engine::Ref<HuntSim::Behavior>> subBehaviorCache;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnConditionalAbort() override;
  void OnFinish(const std::string& cr);
  // Sub-behaviours nest at most 32 deep; a deeper one is refused, logged with the chain of tree names, and
  // the task fails.
  void CreateSubBehavior(const bt::TreeAssetPtr& tree, const std::shared_ptr<BehaviorInfo>& info);
  // Finishes (no revert) every child of this run that exists and is not finished.
  void InnerInterrupt();
  void DoInterrupt();

 private:
  // The child would have nested too deep: the task fails.
  bool m_Refused = false;
};

}  // namespace HuntSim
