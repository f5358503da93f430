#pragma once
// The scene's behaviour manager: knows the behaviour nodes by type and the loaded tree assets by name, and
// starts behaviours by name for the hunting grounds and for program code.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/TreeAsset.h"
#include "platform/engine/Component.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorRef.h"
#include "sim/HuntGroundTypes.h"

namespace HuntSim {

class BTManager : public engine::Behaviour {
  ENGINE_COMPONENT(BTManager, engine::Behaviour)

  BTManager() = default;
  BTManager(const BTManager& other) : engine::Behaviour(other), BehaviorTypes(other.BehaviorTypes) {}

  // The cached manager, else the first active one in the loaded scenes; none logs "场景中不存在BTManager".
  static BTManager* Instance();

  std::vector<std::string> BehaviorTypes;
  // An entry may hold nothing: a failed load is cached and not retried.
  std::map<std::string, bt::TreeAssetPtr> BehaviorItems;
  std::map<std::string, engine::Ref<BehaviorNode>> _behaviorNodeDic;

  void Awake() override;
  void InitNodes();
  void InitBehaviorItems() {}

  // Loads synchronously through the resource loader at AssetUtility::GetBehaviorTreeAsset(name), once.
  bt::TreeAssetPtr GetBehaviorItem(const std::string& name);
  // onfinish runs (without an argument) only when nothing could start.
  BehaviorRef StartBehavior(const std::string& type, const std::string& behaviorName, std::shared_ptr<BehaviorInfo> info,
                            const std::function<void()>& onfinish = nullptr);
  void StopBehavior(const std::string& type);
  void StartHg2Behavior(const std::shared_ptr<BehaviorInfo>& info, HgState hgState);
  void RecycleHg2Behavior(const std::shared_ptr<BehaviorInfo>& info, HgState hgState);

  static void ResetStatics();

 private:
  BehaviorNode* NodeOf(const std::string& type) const;
  static inline engine::Ref<BTManager> _instance;
};

}  // namespace HuntSim
