#pragma once
// The bases of the program's action and condition tasks: they find the task's Behavior and record, let a
// task end its whole behaviour, and resolve scene objects that the tree names by node type and path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace HuntSim {

class Behavior;
class BehaviorNode;
class BehaviorInfo;

enum class ENodeType : std::int32_t { UpgradeNode = 0, PointsNode = 1, Actor = 2, World = 3 };
std::string ENodeTypeName(ENodeType type);

struct ObjectParam {
  ENodeType Type = ENodeType::UpgradeNode;
  bt::SharedString Param;
};

// Lives exactly as long as its task, for script wrappers to watch; a copy gets a token of its own.
class TaskLife {
 public:
  TaskLife() = default;
  TaskLife(const TaskLife&) : TaskLife() {}
  TaskLife& operator=(const TaskLife&) { return *this; }
  const std::shared_ptr<void>& Token() const { return m_Token; }

 private:
  std::shared_ptr<void> m_Token = std::make_shared<char>(0);
};

// Scene lookups both bases share.
struct SceneLookup {
  // The platform's lookup of an active object by name or path; else the part before the first "/" names a
  // root of the active scene (active or not) and the rest a path below it.
  static engine::GameObject* FindGameObject(std::string_view path);
  // The first root of the active scene with that name, active or not.
  static engine::GameObject* FindRootGameObject(std::string_view path);
};

// Marks a field that the task's tree reads every tick, and its object's handle, so that the tree fetches them
// ahead of its tick (bt::TreeComponent::HintHot).
void HintHot(const bt::Task& task, const engine::Object& object, const void* field);
// The same for where Info() reads: the behaviour's record and its reference to it. Once per run is enough.
void HintRecord(const bt::Task& task, Behavior* behavior);

class BTActionBase : public bt::Action {
 public:
  // The Behavior on the tree's object, cached; missing: "错误,缺少Behavior组件".
  HuntSim::Behavior* Behavior();
  // The nearest BehaviorNode on the tree's object or above; missing: "错误,缺少BehaviorNode组件".
  HuntSim::BehaviorNode* BehaviorNode();
  // The behaviour's record, or null.
  BehaviorInfo* Info();
  // The first call finishes the behaviour (no revert); later calls do nothing.
  void ForceFinish();
  engine::GameObject* GetObject(const ObjectParam& param);
  // World: GetWorldObject; Actor: the actor's object; the node types: nothing.
  engine::GameObject* GetObjectNode(ENodeType type, const std::string& para);
  engine::GameObject* GetActor();
  engine::GameObject* GetUpgradeNode() { return nullptr; }
  engine::GameObject* GetPointsNode() { return nullptr; }
  // A miss logs the task's comment + "GetWorldActorNode为空,参数:" + param.
  engine::GameObject* GetWorldObject(const std::string& param);
  static engine::GameObject* FindGameObject(std::string_view path) { return SceneLookup::FindGameObject(path); }
  static engine::GameObject* FindRootGameObject(std::string_view path) { return SceneLookup::FindRootGameObject(path); }

  // Script wrappers of a tree's task throw once it is gone.
  const std::shared_ptr<void>& Life() const { return m_Life.Token(); }

  engine::Ref<HuntSim::Behavior> _behavior;
  engine::Ref<HuntSim::BehaviorNode> _behaviorNode;
  bool _isForceFinished = false;

 private:
  TaskLife m_Life;
};

class BTConditionalBase : public bt::Conditional {
 public:
  HuntSim::Behavior* Behavior();
  HuntSim::BehaviorNode* BehaviorNode();
  BehaviorInfo* Info();
  void ForceFinish();
  engine::GameObject* GetObject(const ObjectParam& param);
  // World: GetWorldObject; every other type: nothing.
  engine::GameObject* GetObjectNode(ENodeType type, const std::string& para);
  engine::GameObject* GetWorldObject(const std::string& param);
  static engine::GameObject* FindGameObject(std::string_view path) { return SceneLookup::FindGameObject(path); }
  static engine::GameObject* FindRootGameObject(std::string_view path) { return SceneLookup::FindRootGameObject(path); }

  // Script wrappers of a tree's task throw once it is gone.
  const std::shared_ptr<void>& Life() const { return m_Life.Token(); }

  engine::Ref<HuntSim::Behavior> _behavior;
  engine::Ref<HuntSim::BehaviorNode> _behaviorNode;
  bool _isForceFinished = false;

 private:
  TaskLife m_Life;
};

}  // namespace HuntSim
