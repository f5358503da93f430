#pragma once
// Glue tasks of the tree assets: they copy the actor's identity, its ground, scene objects, positions and
// transforms into shared variables, look a number up in a small table, wait, and test a flag or a clock.
// Tasks that read the behaviour's record write nothing and fail when it has none.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TaskStatus.h"
#include "sim/TaskBases.h"

namespace HuntSim {

enum class CheckTimeType : std::int32_t { Time = 0, FixedTime = 1, RealTimeSinceStartup = 2 };
enum class CheckCompareType : std::int32_t { MoreEqThan = 0, LessEqThan = 1 };

// Target := the active object named by TargetNode (cleared on a miss); its pose only when found.
class GetGameObjectAction : public BTActionBase {
 public:
  bt::SharedString TargetNode;
  bt::SharedSceneObject Target;
  bt::SharedVector3 TargetPos;
  bt::SharedQuaternion TargetRotation;
  void OnStart() override;
};

// obj := the object of the ground's first acting record with that UID; a miss clears obj.
class GetObjByUid : public BTActionBase {
 public:
  bt::SharedInt uid;
  bt::SharedSceneObject obj;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetPosAction : public BTActionBase {
 public:
  bt::SharedString TargetNode;
  bt::SharedVector3 TargetPos;
  void OnStart() override;
};

class GetPosFromObjAction : public BTActionBase {
 public:
  bt::SharedSceneObject TargetNode;
  bt::SharedVector3 TargetPos;
  void OnStart() override;
};

// inObj's position; without one, the object that path (with {0} = HuntGroundId, this task's own setting)
// names. A miss keeps outPos.
class GetPositionAction : public BTActionBase {
 public:
  bt::SharedSceneObject inObj;
  std::string path;
  int HuntGroundId = 0;
  bt::SharedVector3 outPos;
  void OnStart() override;
};

class GetSelfObj : public BTActionBase {
 public:
  bt::SharedInt uid;
  bt::SharedSceneObject obj;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetTransformAction : public BTActionBase {
 public:
  bt::SharedString TargetNode;
  bt::SharedTransform Target;
  void OnStart() override;
};

class GetCurrentHuntgroundId : public BTActionBase {
 public:
  bt::SharedInt HuntgroundId;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class GetSceneObjectNameAction : public bt::Action {
 public:
  bt::SharedSceneObject target;
  bt::SharedString name;
  void OnStart() override;
};

class ToTransform : public bt::Action {
 public:
  bt::SharedSceneObject from;
  bt::SharedTransform to;
  void OnStart() override;
};

class CheckTFAction : public BTActionBase {
 public:
  bt::SharedBool tf;
  bt::TaskStatus OnUpdate() override;
};

// Success once strictly more than waitSec of scaled time has passed since the start.
class WaitSec : public BTActionBase {
 public:
  float waitSec = 0;
  float begin = 0;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// Sums frame times (real ones when unscaled) and succeeds once the sum reaches delay.
class DelayWaitAction : public BTActionBase {
 public:
  int delay = 0;
  bool unscaled = false;
  float _Acc = 0;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// Compares the named clock with ComparedTime once, at start. The defaults answer Failure when the
// comparison holds, as the assets expect.
class CheckTimeAction : public BTActionBase {
 public:
  CheckTimeType TimeType = CheckTimeType::Time;
  CheckCompareType CheckType = CheckCompareType::MoreEqThan;
  bt::SharedFloat ComparedTime;
  bt::TaskStatus NoSatisfyDo = bt::TaskStatus::Success;
  bt::TaskStatus SatisfyDo = bt::TaskStatus::Failure;
  bool result = false;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// keys[i] → values[i], gathered into dict, which is never cleared: the first value stored for a key wins
// for the life of the task. Empty keys are replaced by 0, 1, 2 … once.
class IntMapLookupAction : public bt::Action {
 public:
  std::vector<bt::SharedInt> keys;
  std::vector<bt::SharedInt> values;
  // Sorted by key: a flat map, as the tables are small and read every tick.
  std::vector<std::pair<int, int>> dict;
  bt::SharedInt input;
  bt::SharedInt ouput;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_WarnedUnequal = false;
  // The key variables of the last pass, when all were the task's own (no tree variable): while the list
  // holds the same ones, their values are in dict and a pass adds nothing.
  // Held, so that a new variable cannot take an old one's address.
  std::vector<std::shared_ptr<bt::Variable<int>>> m_SettledKeys;
};

void RegisterGenericTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::CheckTimeType> {
  static constexpr std::pair<std::string_view, HuntSim::CheckTimeType> values[] = {
      {"Time", HuntSim::CheckTimeType::Time},
      {"FixedTime", HuntSim::CheckTimeType::FixedTime},
      {"RealTimeSinceStartup", HuntSim::CheckTimeType::RealTimeSinceStartup}};
};

template <>
struct bt::EnumNames<HuntSim::CheckCompareType> {
  static constexpr std::pair<std::string_view, HuntSim::CheckCompareType> values[] = {
      {"MoreEqThan", HuntSim::CheckCompareType::MoreEqThan},
      {"LessEqThan", HuntSim::CheckCompareType::LessEqThan}};
};
