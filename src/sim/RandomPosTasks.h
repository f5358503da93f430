#pragma once
// Tasks that pick a position at start for a following move task: a walkable point of the ground's point set
// in a ring, a point at a random distance and bearing, one of the ground's destination points, and a point in
// a disc or on a half circle put on the mesh. Each answers on its first tick.
#include <cstdint>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TaskStatus.h"
#include "platform/engine/Ref.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class NavPathFinder;

enum class RandomPosType : std::int32_t { InCircle = 0, OutLineCircle = 1 };

// Without a finder nothing changes.
class GetRandomPoseInCircle : public BTActionBase {
 public:
  bt::SharedVector3 CenterPoint;
  bt::SharedFloat Range;
  bt::SharedVector3 ResultPos;
  bool insideCircle = false;
  engine::Ref<NavPathFinder> finder;
  int type = 4;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  // The next run centres on the actor again unless the tree sets a centre.
  void OnRunComplete() override;
};

class GetRandomPosInRangeAction : public BTActionBase {
 public:
  bt::SharedVector3 inPos;
  bt::SharedFloat rangeMin = 1.0f;
  bt::SharedFloat rangeMax = 3.0f;
  bt::SharedVector3 outPos;
  void OnStart() override;
};

// Points names the root of one group per ground; a group without points warns and changes nothing.
class GetDestinationAction : public BTActionBase {
 public:
  bt::SharedString Points;
  bt::SharedFloat PointRadius;
  bt::SharedVector3 Destination;
  bool IsHurt = false;
  int lastIndex = 0;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

// OutLineCircle with Range 0 takes the centre and draws nothing.
class GetRandomNavPosAction : public bt::Action {
 public:
  bt::SharedVector3 CenterPoint;
  bt::SharedFloat Range;
  HuntSim::RandomPosType randomType = HuntSim::RandomPosType::InCircle;
  bt::SharedVector3 ResultPoint;
  void OnStart() override;
};

void RegisterRandomPosTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::RandomPosType> {
  static constexpr std::pair<std::string_view, HuntSim::RandomPosType> values[] = {
      {"InCircle", HuntSim::RandomPosType::InCircle}, {"OutLineCircle", HuntSim::RandomPosType::OutLineCircle}};
};
