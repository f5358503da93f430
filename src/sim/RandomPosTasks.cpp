/*
 * Draws each position in OnStart, so it is in its shared variable before the first tick answers.
 * Where OnUpdate is overridden here, it checks only that a BehaviorInfo exists: success does not
 * prove that a position was written, and the output may still hold its former value. Two tasks
 * look for the navigation mesh within 5 units of the drawn point and fall back to the raw point
 * when there is none.
 */
#include "sim/RandomPosTasks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMesh.h"
#include "sim/BehaviorInfo.h"
#include "sim/MoveTasks.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

void GetRandomPoseInCircle::OnStart() {
  // Zero stands for "no centre set", so a centre at the world origin is also replaced by the
  // actor's position.
  if (CenterPoint.Get() == engine::Vector3::zero())
    if (engine::GameObject* actor = GetActor()) CenterPoint.Set(actor->transform()->position());
  if (!finder) finder = FindNavPathFinder();
  NavPathFinder* points = finder.Get();
  BehaviorInfo* info = Info();
  if (points == nullptr || info == nullptr) return;
  const float range = Range.Get();
  // A range of 10 passes 8 as the last argument, which confines the draw to the outer ring;
  // insideCircle passes 0 and opens the whole disc.
  ResultPos.Set(points->GetRandomPoseInCircleOfHg(info->HuntGroundId, type, CenterPoint.Get(), range,
                                                  insideCircle ? 0.0f : range * 0.8f));
}

bt::TaskStatus GetRandomPoseInCircle::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

// Without this reset the actor's position from this run would look like a set centre in the next
// one.
void GetRandomPoseInCircle::OnRunComplete() { CenterPoint.Set(engine::Vector3::zero()); }

void GetRandomPosInRangeAction::OnStart() {
  const float r = engine::Random::Range(rangeMin.Get(), rangeMax.Get());
  const float a = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
  // The bearing is measured from +z towards +x: r = 2 with a quarter turn adds (2, 0, 0). The
  // height of inPos is kept.
  outPos.Set(inPos.Get() + engine::Vector3(r * std::sin(a), 0, r * std::cos(a)));
}

void GetDestinationAction::OnStart() {
  BehaviorInfo* info = Info();
  engine::GameObject* rootObject = info != nullptr ? GetWorldObject(Points.Get()) : nullptr;
  if (rootObject == nullptr) return;
  engine::Transform* root = rootObject->transform();
  const int hg = info->HuntGroundId;
  // The ground id doubles as the child index under the root, so the order of the groups matters.
  if (hg < 0 || hg >= root->childCount()) {
    engine::Debug::Log("猎场id超出路径范围");
    return;
  }
  engine::Transform* group = root->GetChild(hg);
  const int n = group->childCount();
  if (n == 0) {
    engine::Debug::LogWarning("GetDestinationAction: no points for ground " + std::to_string(hg));
    return;
  }
  // Redraws until the index differs from the last one, so a point is not used twice running. With
  // a single point that could never end, hence the n > 1 test.
  int index = engine::Random::Range(0, n);
  while (n > 1 && index == lastIndex) index = engine::Random::Range(0, n);
  lastIndex = index;
  const engine::Vector2 u = engine::Random::insideUnitCircle();
  // The disc offset lies in the ground plane: u = (0.5, -0.25) with radius 4 adds (2, 0, -1).
  engine::Vector3 p = group->GetChild(index)->position() +
                      engine::Vector3(u.x * PointRadius.Get(), 0, u.y * PointRadius.Get());
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(p, hit, 5.0f, engine::NavMesh::AllAreas)) p = hit.position;
  Destination.Set(p);
}

bt::TaskStatus GetDestinationAction::OnUpdate() {
  return Info() != nullptr ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
}

void GetRandomNavPosAction::OnStart() {
  const engine::Vector3 center = CenterPoint.Get();
  const float range = Range.Get();
  engine::Vector3 p;
  switch (randomType) {
    case HuntSim::RandomPosType::InCircle: {
      const engine::Vector2 u = engine::Random::insideUnitCircle();
      p = center + engine::Vector3(u.x * range, 0, u.y * range);
      break;
    }
    case HuntSim::RandomPosType::OutLineCircle: {
      // A zero range has no non-zero x to draw.
      if (range == 0.0f) {
        p = center;
        break;
      }
      float x = 0;
      // Redraws an exact 0; the zero range handled above would keep this loop going for ever.
      do x = engine::Random::Range(-range, range);
      while (x == 0.0f);
      // Solves the circle for z: range 5 and x = 3 give z = 4. The root is not negative, so the
      // points lie on the +z half. The max guards against a slightly negative difference from
      // rounding.
      p = center + engine::Vector3(x, 0, std::sqrt(std::max(0.0f, range * range - x * x)));
      break;
    }
  }
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(p, hit, 5.0f, engine::NavMesh::AllAreas)) {
    ResultPoint.Set(hit.position);
    return;
  }
  // The raw point is still written after the error, so a following task gets a position that may
  // be off the mesh.
  engine::Debug::LogError("NavMesh采样失败 ： " + p.ToString());
  ResultPoint.Set(p);
}

void RegisterRandomPosTasks() {
  bt::TaskFactory::Register<GetRandomPoseInCircle, BTActionBase>("GetRandomPoseInCircle")
      .Field("CenterPoint", &GetRandomPoseInCircle::CenterPoint)
      .Field("Range", &GetRandomPoseInCircle::Range)
      .Field("ResultPos", &GetRandomPoseInCircle::ResultPos)
      .Field("insideCircle", &GetRandomPoseInCircle::insideCircle)
      .Field("type", &GetRandomPoseInCircle::type);
  bt::TaskFactory::Register<GetRandomPosInRangeAction, BTActionBase>("GetRandomPosInRangeAction")
      .Field("inPos", &GetRandomPosInRangeAction::inPos)
      .Field("rangeMin", &GetRandomPosInRangeAction::rangeMin)
      .Field("rangeMax", &GetRandomPosInRangeAction::rangeMax)
      .Field("outPos", &GetRandomPosInRangeAction::outPos);
  bt::TaskFactory::Register<GetDestinationAction, BTActionBase>("GetDestinationAction")
      .Field("Points", &GetDestinationAction::Points)
      .Field("PointRadius", &GetDestinationAction::PointRadius)
      .Field("Destination", &GetDestinationAction::Destination)
      .Field("IsHurt", &GetDestinationAction::IsHurt);
  bt::TaskFactory::Register<GetRandomNavPosAction, bt::Action>("GetRandomNavPosAction")
      .Field("CenterPoint", &GetRandomNavPosAction::CenterPoint)
      .Field("Range", &GetRandomNavPosAction::Range)
      .Field("randomType", &GetRandomNavPosAction::randomType)
      .Field("ResultPoint", &GetRandomNavPosAction::ResultPoint);
}

}  // namespace HuntSim
