#pragma once
// Components the developers place in test scenes or use while laying scenes out: they try the navigation
// operations by key or click, chain waypoint paths for a vehicle, fill queue slots, carry a drawing radius.
// No tree or script of the game uses them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/packages/SplineMove.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

class IMove;

// Space: a cube at a reachable point 5 m around this object.
class NavMoveSampleTest : public engine::Behaviour {
  ENGINE_COMPONENT(NavMoveSampleTest, engine::Behaviour)

  NavMoveSampleTest() = default;
  NavMoveSampleTest(const NavMoveSampleTest& other) : Behaviour(other) {}
  void Update() override;
};

// Space: AnglePoint goes to the safe cone point away from `target`.
class PathFinderTest : public engine::Behaviour {
  ENGINE_COMPONENT(PathFinderTest, engine::Behaviour)

  int hgid = 0;
  float radius = 3.0f;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<NavPathFinder> finder;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> AvailablePoint;
  engine::Ref<engine::Transform> RandomPose;
  engine::Ref<engine::Transform> AnglePoint;
  engine::Vector3 resultPoint;
  engine::Vector3 resultPoint1;

  PathFinderTest() = default;
  PathFinderTest(const PathFinderTest& other);
  void Start() override;
  void Update() override;
};

// A click moves this object's mover to the point under the pointer.
class MoveToClickPoint : public engine::Behaviour {
  ENGINE_COMPONENT(MoveToClickPoint, engine::Behaviour)

  engine::Ref<engine::NavMeshAgent> agent;
  // The component behind moveAgent, so a destroyed mover reads as none.
  engine::Ref<engine::Component> moveAgentComponent;
  IMove* moveAgent() const;

  MoveToClickPoint() = default;
  MoveToClickPoint(const MoveToClickPoint& other) : Behaviour(other) {}
  void Start() override;
  void Update() override;
};

// Drives `car` along the named paths one after another.
class SWSPathTest : public engine::Behaviour {
  ENGINE_COMPONENT(SWSPathTest, engine::Behaviour)

  engine::Ref<pkg::SplineMove> car;
  std::vector<std::string> pathNames;
  std::vector<pkg::EPathMode> orientations;
  int curIndex = 0;

  SWSPathTest() = default;
  SWSPathTest(const SWSPathTest& other)
      : Behaviour(other), car(other.car), pathNames(other.pathNames), orientations(other.orientations) {}

  void SetStart();
  void StartPath();
  void MoveEnd();

 private:
  void BeginPath();
};

class QueueEditorHelper : public engine::Behaviour {
  ENGINE_COMPONENT(QueueEditorHelper, engine::Behaviour)

  std::shared_ptr<engine::ObjectTemplate> queueTemplate;

  QueueEditorHelper() = default;
  QueueEditorHelper(const QueueEditorHelper& other) : Behaviour(other), queueTemplate(other.queueTemplate) {}

  // Fills (active) or empties every slot three levels below root.
  void Show(engine::Transform* root, bool active);
};

class PointsRadiusEditor : public engine::Behaviour {
  ENGINE_COMPONENT(PointsRadiusEditor, engine::Behaviour)

  float Radius = 0.0f;
  std::vector<engine::Ref<engine::Transform>> children;

  PointsRadiusEditor() = default;
  PointsRadiusEditor(const PointsRadiusEditor& other)
      : Behaviour(other), Radius(other.Radius), children(other.children) {}
};

}  // namespace HuntSim
