/*
 * Scene helpers for trying out movement by hand. Some react to the Space key or a mouse click by
 * sampling a point or sending an agent to the spot hit. Another drives a car along a list of
 * waypoint paths, where StartPath begins the chain and a listener on each path's last waypoint
 * calls MoveEnd to start the next. The last fills or empties the slots of a queue hierarchy.
 */
#include "sim/NavTestComponents.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/packages/WaypointPath.h"
#include "sim/IMove.h"
#include "sim/NavMeshSampler.h"

namespace HuntSim {

void NavMoveSampleTest::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  NavMeshSampler* sampler = NavMeshSampler::Instance();
  if (sampler == nullptr) return;
  const engine::Vector3 p = sampler->GetRandomNavPointOnCircle(transform()->position(), 5);
  engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube)->transform()->SetPosition(p);
}

// Leaves out the three child references, which would otherwise still name the children of the
// copied object; Start looks them up under the new one.
PathFinderTest::PathFinderTest(const PathFinderTest& other)
    : Behaviour(other),
      hgid(other.hgid),
      radius(other.radius),
      agent(other.agent),
      finder(other.finder),
      target(other.target) {}

void PathFinderTest::Start() {
  auto child = [this](const char* name) { return engine::Ref<engine::Transform>(transform()->Find(name)); };
  AvailablePoint = child("AvailablePoint");
  RandomPose = child("RandomPose");
  AnglePoint = child("AnglePoint");
}

void PathFinderTest::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  engine::NavMeshAgent* a = agent.Get();
  NavPathFinder* f = finder.Get();
  engine::Transform* away = target.Get();
  engine::Transform* point = AnglePoint.Get();
  if (a == nullptr || f == nullptr || away == nullptr || point == nullptr) return;
  const engine::Vector3 at = a->transform()->position();
  // The direction runs from the target to the agent, so the point lies on the far side from the
  // target. With radius 10 the ring spans 8 to 10, and if nothing fits the marker lands on the
  // agent itself.
  point->SetPosition(f->GetSafeAnglePosInCircleOfHg(hgid, NavPathFinder::HumanType, at, radius, radius * 0.8f,
                                                    at - away->position(), 30));
}

// The reference is stored as a Component and cast back to IMove on each use; an empty reference
// gives null, which Update checks.
IMove* MoveToClickPoint::moveAgent() const {
  return dynamic_cast<IMove*>(moveAgentComponent.Get());
}

void MoveToClickPoint::Start() {
  agent = engine::Ref<engine::NavMeshAgent>(gameObject()->GetComponent<engine::NavMeshAgent>());
  moveAgentComponent = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(IMove::Of(gameObject())));
}

void MoveToClickPoint::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* cam = engine::Camera::main();
  if (cam == nullptr) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, 500)) return;
  engine::Debug::DrawLine(cam->transform()->position(), hit.point, engine::Color::red());
  if (IMove* mover = moveAgent())
    mover->MoveTo(hit.point, "点击", [] { engine::Debug::LogError("到达点击"); }, 0);
}

void SWSPathTest::SetStart() {
  pkg::SplineMove* mover = car.Get();
  pkg::WaypointPath* path = pathNames.empty() ? nullptr : pkg::WaypointPaths::Get(pathNames.front());
  engine::Transform* first = path != nullptr ? path->GetWaypoint(0) : nullptr;
  if (mover == nullptr || first == nullptr) return;
  mover->transform()->SetPosition(first->position());
  mover->transform()->SetRotation(first->rotation());
}

void SWSPathTest::StartPath() {
  pkg::SplineMove* mover = car.Get();
  if (mover == nullptr) return;
  // MoveEnd begins the next path from inside the car's event, so the event list must never move then.
  std::size_t most = mover->events.size();
  for (const std::string& name : pathNames)
    if (pkg::WaypointPath* path = pkg::WaypointPaths::Get(name))
      most = std::max(most, static_cast<std::size_t>(path->waypointCount()));
  // The list only grows: with 5 events and paths of 4, 9 and 6 waypoints it becomes 9 long.
  if (mover->events.size() < most) mover->events.resize(most);
  curIndex = 0;
  BeginPath();
}

// Levels the car by zeroing its roll, keeping pitch and yaw, before the next path begins. After
// the last path curIndex equals the number of names, and BeginPath returns without starting
// anything.
void SWSPathTest::MoveEnd() {
  ++curIndex;
  if (pkg::SplineMove* mover = car.Get()) {
    const engine::Vector3 e = mover->transform()->eulerAngles();
    mover->transform()->SetEulerAngles(engine::Vector3(e.x, e.y, 0));
  }
  BeginPath();
}

void SWSPathTest::BeginPath() {
  pkg::SplineMove* mover = car.Get();
  if (mover == nullptr || curIndex < 0 || curIndex >= static_cast<int>(pathNames.size())) return;
  pkg::WaypointPath* path = pkg::WaypointPaths::Get(pathNames[static_cast<std::size_t>(curIndex)]);
  // A missing or empty path ends the chain here; later names are not tried. The zero check also
  // protects the waypointCount() - 1 below, which would become a huge index.
  if (path == nullptr || path->waypointCount() == 0) {
    engine::Debug::LogError("SWSPathTest: no path " + pathNames[static_cast<std::size_t>(curIndex)]);
    return;
  }
  if (curIndex < static_cast<int>(orientations.size())) mover->pathMode = orientations[static_cast<std::size_t>(curIndex)];
  // Without this, a listener from an earlier path would fire too soon: one left on event 3 by a
  // path of 4 waypoints would end a path of 9 at its fourth.
  for (auto& e : mover->events) e.RemoveAllListeners();
  const auto last = static_cast<std::size_t>(path->waypointCount() - 1);
  if (mover->events.size() <= last) mover->events.resize(last + 1);
  mover->events[last].AddListener([self = engine::Ref<SWSPathTest>(this)] {
    if (SWSPathTest* test = self.Get()) test->MoveEnd();
  });
  mover->SetPath(path);
}

// The slots are the root's great-grandchildren: 2 children with 3 each, holding 4 each, make 24.
// With active set each slot gets a new instance of the template; otherwise each slot is emptied.
void QueueEditorHelper::Show(engine::Transform* root, bool active) {
  if (root == nullptr) return;
  std::vector<engine::Transform*> slots;
  for (int a = 0; a < root->childCount(); ++a) {
    engine::Transform* ta = root->GetChild(a);
    for (int b = 0; b < ta->childCount(); ++b) {
      engine::Transform* tb = ta->GetChild(b);
      for (int c = 0; c < tb->childCount(); ++c) slots.push_back(tb->GetChild(c));
    }
  }
  for (engine::Transform* slot : slots) {
    if (active) {
      if (queueTemplate == nullptr) {
        engine::Debug::LogError("排队对象为空");
        return;
      }
      engine::GameObject* made = engine::Instantiate(*queueTemplate, slot);
      made->transform()->SetLocalPosition(engine::Vector3::zero());
      made->transform()->SetRotation(engine::Quaternion::LookRotation(slot->forward()));
    } else {
      // Counts down because DestroyImmediate removes the child at once and shifts the later ones,
      // so counting up would skip some.
      for (int i = slot->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(slot->GetChild(i)->gameObject());
    }
  }
}

}  // namespace HuntSim
