#pragma once
// The general walk task (over the mesh through the actor's IMove, or straight frame by frame) and the small
// agent tasks that go with it. Callbacks handed to movers count only for the run that gave them.
#include <cstdint>
#include <string>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "sim/TaskBases.h"

namespace engine {
class Animator;
class Component;
class NavMeshAgent;
}  // namespace engine

namespace HuntSim {

class BehaviorInfo;
class IMove;
class NavPathFinder;

enum class EPathFindingType : std::int32_t { Direct = 0, Navmesh = 1, DirectNoTowards = 2 };

// What a task tells movers and logs: its comment, else its type name.
std::string TaskDisplayName(const bt::Task& task);
// The ground's speed multiplier for the record's ground (1 without a record).
float GroundSpeedMul(const BehaviorInfo* info);
// The point finder at "Game1NavMesh/NavPathFinder", or null.
NavPathFinder* FindNavPathFinder();

class MoveAction : public BTActionBase {
 public:
  bt::SharedSceneObject ActorSelf;
  bt::SharedVector3 Destination;
  HuntSim::EPathFindingType EPathFindingType = HuntSim::EPathFindingType::Direct;
  bt::SharedFloat MoveSpeed = 5.0f;
  bt::SharedFloat AniamtorSpeed = 1.0f;
  bt::SharedFloat MoveTime = -1.0f;
  bt::SharedString MoveStartAnimName = std::string("Walk");
  bt::SharedString MoveEndAnimName = std::string("Idle");
  bt::SharedString MoveEndAnimNameOfFlyAnimal = std::string("Land");
  bool sampleNavMeshPoint = false;
  float OffsetR = 0.0f;
  bool IgnoreZ = false;
  float offset = 0.0f;
  float checkArrivedInterval = 0.0f;
  bool IsSetPriority = true;
  bool IsReturnTimeOut = false;
  float TimeOut = 30.0f;
  bt::SharedBool WasReturnedTimeOut;
  engine::Ref<engine::GameObject> _actorSelf;
  // The component implementing IMove; a handle, so that a destroyed mover reads null.
  engine::Ref<engine::Component> _navMeshAgent;
  bool _navMoveArrived = false;
  bool _isMoveStart = false;
  float timer = 0.0f;
  engine::Ref<NavPathFinder> finder;
  engine::Vector3 _targetPos;
  engine::Ref<engine::Animator> animator;
  engine::Vector3 lastCheckPos;
  float lastCheckTime = 0.0f;
  float CheckInterval = 5.0f;
  float threshold = 1.0f;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // The behaviour-complete hook.
  void OnRunComplete() override;
  void OnBehaviorComplete() { OnRunComplete(); }

  // False when a mesh move has no mover.
  bool OnMoveStart();
  void OnMoveEnd();
  void NavMoveHandler();
  void DirectMoveHandler();
  void DirectNoTowardsMoveHandler();
  IMove* Mover() const;

 private:
  std::uint32_t m_Run = 0;
};

class StopMove : public BTActionBase {
 public:
  engine::Ref<engine::Component> _navMeshAgent;
  engine::Ref<engine::Animator> animator;
  void OnStart() override;
  void OnRunComplete() override;
};

class SetAutoBrakingAction : public BTActionBase {
 public:
  bool AutoBraking = false;
  void OnStart() override;
};

// Both only look up an animal's agent; OriPriority is carried, not used.
class SetAgentPriority : public BTActionBase {
 public:
  bt::SharedInt OriPriority;
  engine::Ref<engine::NavMeshAgent> agent;
  void OnStart() override;
  void OnRunComplete() override;
};

class RecyleAgentPriority : public BTActionBase {
 public:
  bt::SharedInt OriPriority;
  engine::Ref<engine::NavMeshAgent> agent;
  void OnStart() override;
  void OnRunComplete() override;
};

void RegisterMoveTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::EPathFindingType> {
  static constexpr std::pair<std::string_view, HuntSim::EPathFindingType> values[] = {
      {"Direct", HuntSim::EPathFindingType::Direct},
      {"Navmesh", HuntSim::EPathFindingType::Navmesh},
      {"DirectNoTowards", HuntSim::EPathFindingType::DirectNoTowards}};
};
