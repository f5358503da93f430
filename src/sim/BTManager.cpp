/*
 * Turns names into running behaviour trees: a type name picks a node from the child objects, an
 * asset name picks a tree from the cache, and the node creates the behaviour from both. Awake must
 * have filled the node map before a start can succeed. StartBehavior takes both names from its
 * caller, while the Hg2 pair reads one name from the record, uses it as node type and as tree
 * name, and keeps the resulting run in the record's slot for that state.
 */
#include "sim/BTManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/BehaviorTreeAsset.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntSim {
namespace {

// A record carries this name for a state in which nothing is to run; the Hg2 methods return on it
// before the node lookup, so it logs no error.
const std::string kNoNeed = "NoNeedStartBehavior";

std::string NotFound(const std::string& name, const BehaviorInfo& info, HgState state) {
  return "找不到要开启的行为:" + name + ", 猎场=" + std::to_string(info.HuntGroundId) + ", UID=" +
         std::to_string(info.UID) + ", actorType=" + info.actorType + ", hgState=" + HgStateName(state);
}

}  // namespace

BTManager* BTManager::Instance() {
  // The cache holds a Ref, so a manager that has been destroyed reads as null and the search runs
  // again. A search that finds nothing stores null, and the next call searches once more.
  if (BTManager* m = _instance.Get()) return m;
  BTManager* found = engine::FindObjectOfType<BTManager>();
  _instance = found;
  if (found == nullptr) engine::Debug::LogError("场景中不存在BTManager");
  return found;
}

void BTManager::Awake() {
  InitNodes();
  InitBehaviorItems();
}

void BTManager::InitNodes() {
  for (BehaviorNode* node : gameObject()->GetComponentsInChildren<BehaviorNode>()) {
    // The first node found for a type keeps it; a later one with the same type is logged and stays
    // unreachable through NodeOf.
    if (_behaviorNodeDic.count(node->BehaviorType) != 0) {
      engine::Debug::LogError("重复的行为树节点,tpye:" + node->BehaviorType);
      continue;
    }
    _behaviorNodeDic[node->BehaviorType] = node;
  }
}

BehaviorNode* BTManager::NodeOf(const std::string& type) const {
  auto it = _behaviorNodeDic.find(type);
  return it == _behaviorNodeDic.end() ? nullptr : it->second.Get();
}

bt::TreeAssetPtr BTManager::GetBehaviorItem(const std::string& name) {
  auto it = BehaviorItems.find(name);
  if (it == BehaviorItems.end()) {
    const std::string path = HuntGame::AssetUtility::GetBehaviorTreeAsset(name);
    const auto loaded = HuntGame::ResourceLoader::LoadAsset<ExternalBehaviorTree>(path);
    bt::TreeAssetPtr asset = loaded ? loaded->tree() : nullptr;
    if (asset) engine::Debug::LogError("Behavior tree loaded -> " + asset->Name());
    it = BehaviorItems.emplace(name, std::move(asset)).first;
  }
  return it->second;
}

BehaviorRef BTManager::StartBehavior(const std::string& type, const std::string& behaviorName,
                                     std::shared_ptr<BehaviorInfo> info, const std::function<void()>& onfinish) {
  // The checks run in order and the first that fails chooses the message. The success path returns
  // from inside the chain, so whatever reaches the end of it is a failure.
  std::string message;
  if (type.empty() || behaviorName.empty()) {
    message = "开始行为错误,type或behaviorName为空";
  } else if (BehaviorNode* node = NodeOf(type); node == nullptr) {
    message = "开始行为错误,不存在的行为类型:" + type;
  } else if (bt::TreeAssetPtr tree = GetBehaviorItem(behaviorName)) {
    return node->CreateBehavior(tree, std::move(info));
  } else {
    message = "开始行为错误,不存在的行为树:" + behaviorName;
  }
  engine::Debug::LogError(message);
  if (onfinish) onfinish();
  return {};
}

void BTManager::StopBehavior(const std::string& type) {
  if (BehaviorNode* node = NodeOf(type)) {
    node->StopBehavior();
  } else {
    engine::Debug::LogError("开始行为错误,不存在的行为类型:" + type);
  }
}

void BTManager::StartHg2Behavior(const std::shared_ptr<BehaviorInfo>& info, HgState hgState) {
  if (!info) return;
  std::string name;
  if (hgState == HgState::Acting) {
    name = info->behaviorTypeActing;
  } else if (hgState == HgState::Preparing) {
    name = info->behaviorTypePreparing;
  } else {
    engine::Debug::LogError("无法找到要开启的行为, 猎场=" + std::to_string(info->HuntGroundId) + ", 演员类型=" +
                            info->actorType + ", 猎场状态=" + HgStateName(hgState));
    return;
  }
  if (name == kNoNeed) return;
  BehaviorNode* node = NodeOf(name);
  if (node == nullptr) {
    engine::Debug::LogError(NotFound(name, *info, hgState));
    return;
  }
  bt::TreeAssetPtr tree = GetBehaviorItem(name);
  if (!tree) return;
  // The address of the record's own slot goes along, chosen by state, because RecycleHg2Behavior
  // later looks in that same slot for the run to take back.
  node->CreateBehavior(tree, info, hgState == HgState::Acting ? &info->behaviorActing : &info->behaviorPreparing);
}

void BTManager::RecycleHg2Behavior(const std::shared_ptr<BehaviorInfo>& info, HgState hgState) {
  if (!info) return;
  BehaviorRef* slot = nullptr;
  std::string name;
  if (hgState == HgState::Acting) {
    slot = &info->behaviorActing;
    name = info->behaviorTypeActing;
  } else if (hgState == HgState::Preparing) {
    slot = &info->behaviorPreparing;
    name = info->behaviorTypePreparing;
  } else {
    engine::Debug::LogError("无法找到要回收的行为, 猎场=" + std::to_string(info->HuntGroundId) + ", 演员类型=" +
                            info->actorType + ", 猎场状态=" + HgStateName(hgState));
    return;
  }
  // The slot is copied and emptied before the name is looked at, so the exits below all leave it
  // empty and a second recycle for the same state finds no run.
  const BehaviorRef taken = *slot;
  *slot = BehaviorRef();
  if (name == kNoNeed) return;
  if (!name.empty()) {
    if (BehaviorNode* node = NodeOf(name)) {
      bt::TreeAssetPtr tree = GetBehaviorItem(name);
      // Get returns null if the behaviour is gone or has since begun a newer run, so an old record
      // cannot recycle a run that belongs to another one.
      if (Behavior* b = taken.Get()) node->RecycleBehavior(tree, b);
      return;
    }
  }
  engine::Debug::LogError(NotFound(name, *info, hgState));
}

// Forgets the cached manager; the next Instance call searches the scenes again.
void BTManager::ResetStatics() { _instance = nullptr; }

}  // namespace HuntSim
