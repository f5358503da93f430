/*
 * Gives action and condition tasks a common way to reach their behaviour, its record, their node
 * and scene objects. Both bases forward to the same helpers, each passing its own cached reference
 * and finish flag. An object parameter goes through ObjectOf back to the task's GetObjectNode,
 * which picks the lookup by node type. A lookup that fails returns null, so callers have to check.
 */
#include "sim/TaskBases.h"

#include "platform/bt/TreeComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntActor.h"

namespace HuntSim {
namespace {

// Searches the owner object only. A cached behaviour that was destroyed reads as null and is
// searched for again; a failed search is not remembered, so each further call searches and logs
// again.
HuntSim::Behavior* FindBehavior(bt::Task& task, engine::Ref<HuntSim::Behavior>& cache) {
  if (HuntSim::Behavior* b = cache.Get()) return b;
  engine::GameObject* go = task.OwnerObject();
  HuntSim::Behavior* found = go ? go->GetComponent<HuntSim::Behavior>() : nullptr;
  cache = found;
  if (found == nullptr) engine::Debug::LogError("错误,缺少Behavior组件");
  return found;
}

// Unlike FindBehavior, this also searches the owner's parents.
HuntSim::BehaviorNode* FindNode(bt::Task& task, engine::Ref<HuntSim::BehaviorNode>& cache) {
  if (HuntSim::BehaviorNode* n = cache.Get()) return n;
  engine::GameObject* go = task.OwnerObject();
  HuntSim::BehaviorNode* found = go ? go->GetComponentInParent<HuntSim::BehaviorNode>(true) : nullptr;
  cache = found;
  if (found == nullptr) engine::Debug::LogError("错误,缺少BehaviorNode组件");
  return found;
}

BehaviorInfo* InfoOf(HuntSim::Behavior* b) { return b != nullptr ? b->PeekInfo() : nullptr; }

void Finish(HuntSim::Behavior* b, bool& forced) {
  if (forced) return;
  // Set before the call, so a finish that leads back into ForceFinish returns at once.
  forced = true;
  if (b != nullptr) b->Finish(false);
}

engine::GameObject* WorldObject(const bt::Task& task, const std::string& param) {
  engine::GameObject* go = SceneLookup::FindGameObject(param);
  if (go == nullptr) engine::Debug::LogError(task.Comment() + "GetWorldActorNode为空,参数:" + param);
  return go;
}

// Written as a template so that each base's own GetObjectNode is used. A failure logs two lines,
// one with the node type and value, one with the tree's name, which is empty when there is no
// tree.
template <class Base>
engine::GameObject* ObjectOf(Base& task, const ObjectParam& param) {
  const std::string& value = param.Param.Get();
  engine::GameObject* go = task.GetObjectNode(param.Type, value);
  if (go == nullptr) {
    engine::Debug::LogError("行为节点为空,参数:" + ENodeTypeName(param.Type) + "," + value);
    HuntSim::Behavior* b = task.Behavior();
    const std::string tree = b != nullptr && b->ExternalBehavior() ? b->ExternalBehavior()->Name() : std::string();
    engine::Debug::LogError("行为节点为空,行为树:" + tree);
  }
  return go;
}

}  // namespace

void HintHot(const bt::Task& task, const engine::Object& object, const void* field) {
  bt::TreeComponent* tree = task.Owner();
  if (tree == nullptr) return;
  tree->HintHot(field);
  // Hints the object's entry in the handle table as well as the field itself.
  tree->HintHot(&engine::detail::g_Handles[object.HandleSlot()]);
}

void HintRecord(const bt::Task& task, HuntSim::Behavior* b) {
  BehaviorInfo* info = InfoOf(b);
  // InfoOf gives null for a null behaviour, so this check also guards the dereference of b below.
  if (info == nullptr) return;
  HintHot(task, *b, b->InfoLine());
  if (bt::TreeComponent* tree = task.Owner()) tree->HintHot(info);
}

std::string ENodeTypeName(ENodeType type) {
  switch (type) {
    case ENodeType::UpgradeNode: return "UpgradeNode";
    case ENodeType::PointsNode: return "PointsNode";
    case ENodeType::Actor: return "Actor";
    case ENodeType::World: return "World";
  }
  // Reached by values outside the enum; a stored 9 gives "9".
  return std::to_string(static_cast<int>(type));
}

// Tries the engine's own search first, then splits at the first slash. For "Map/Door/Lock" it
// looks for a root named "Map" and searches "Door/Lock" below it. A path with no slash, or with a
// leading one, is taken whole as a root name.
engine::GameObject* SceneLookup::FindGameObject(std::string_view path) {
  if (engine::GameObject* go = engine::GameObject::Find(path)) return go;
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0) return FindRootGameObject(path);
  engine::GameObject* root = FindRootGameObject(path.substr(0, slash));
  if (root == nullptr) return nullptr;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t != nullptr ? t->gameObject() : nullptr;
}

engine::GameObject* SceneLookup::FindRootGameObject(std::string_view path) {
  engine::Engine* e = engine::Engine::Current();
  if (e == nullptr) return nullptr;
  // With several live roots of the same name, the first in the scene's list wins.
  for (engine::GameObject* root : e->activeScene()->GetRootGameObjects())
    if (root->IsAlive() && root->name == path) return root;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// BTActionBase

HuntSim::Behavior* BTActionBase::Behavior() { return FindBehavior(*this, _behavior); }
HuntSim::BehaviorNode* BTActionBase::BehaviorNode() { return FindNode(*this, _behaviorNode); }
BehaviorInfo* BTActionBase::Info() { return InfoOf(Behavior()); }
void BTActionBase::ForceFinish() {
  // Tested here too, so a repeated call skips the behaviour lookup and the error it may log.
  if (_isForceFinished) return;
  Finish(Behavior(), _isForceFinished);
}
engine::GameObject* BTActionBase::GetObject(const ObjectParam& param) { return ObjectOf(*this, param); }

engine::GameObject* BTActionBase::GetObjectNode(ENodeType type, const std::string& para) {
  switch (type) {
    case ENodeType::World: return GetWorldObject(para);
    case ENodeType::Actor: return GetActor();
    // UpgradeNode and PointsNode resolve to nothing here, which GetObject then logs as an error.
    default: return nullptr;
  }
}

// The actor is the record's player; a missing behaviour, record or player gives null.
engine::GameObject* BTActionBase::GetActor() {
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  return actor != nullptr ? actor->gameObject() : nullptr;
}

engine::GameObject* BTActionBase::GetWorldObject(const std::string& param) { return WorldObject(*this, param); }

// ---------------------------------------------------------------------------------------------
// BTConditionalBase

HuntSim::Behavior* BTConditionalBase::Behavior() { return FindBehavior(*this, _behavior); }
HuntSim::BehaviorNode* BTConditionalBase::BehaviorNode() { return FindNode(*this, _behaviorNode); }
BehaviorInfo* BTConditionalBase::Info() { return InfoOf(Behavior()); }
void BTConditionalBase::ForceFinish() {
  if (_isForceFinished) return;
  Finish(Behavior(), _isForceFinished);
}
engine::GameObject* BTConditionalBase::GetObject(const ObjectParam& param) { return ObjectOf(*this, param); }

engine::GameObject* BTConditionalBase::GetObjectNode(ENodeType type, const std::string& para) {
  // Conditions resolve World alone, so an Actor parameter that an action could use gives null
  // here.
  return type == ENodeType::World ? GetWorldObject(para) : nullptr;
}

engine::GameObject* BTConditionalBase::GetWorldObject(const std::string& param) { return WorldObject(*this, param); }

}  // namespace HuntSim
