/*
 * Draws hunting ground layouts as gizmos. The Show methods append a group to one of three lists,
 * and OnDrawGizmos walks those lists each time it runs. Bird and massacre groups keep references
 * found when they were added and are skipped while a point is missing. Animal position groups keep
 * only numbers and look their points up at each draw.
 */
#include "sim/HuntGroundGizmoDrawer.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "util/Vector3Extension.h"

namespace HuntSim {
namespace {

using engine::Gizmos;
using engine::Vector3;

// The point at path, or nothing with the info log.
engine::Ref<engine::GameObject> Point(const std::string& path, bool& complete) {
  // A miss is returned as an empty reference, which the group stores and AllThere catches at
  // drawing time. The flag is only ever lowered, so several lookups can share it.
  engine::Ref<engine::GameObject> found = BehaviorPointFinder::instance().FindPoint(path);
  if (found.Get() == nullptr) {
    engine::Debug::Log("找不到: " + path);
    complete = false;
  }
  return found;
}

// Has to pass before At is used on the same points, because At dereferences without a check.
bool AllThere(std::initializer_list<const engine::Ref<engine::GameObject>*> points) {
  for (const auto* p : points)
    if (p->Get() == nullptr) return false;
  return true;
}

Vector3 At(const engine::Ref<engine::GameObject>& go) { return go.Get()->transform()->position(); }

}  // namespace

// Ground 3 gives "HuntVer2BehaviorPoses/HuntGround3"; callers append the rest of the path.
std::string HuntGroundGizmoDrawer::PoseRoot(int hg) { return "HuntVer2BehaviorPoses/HuntGround" + std::to_string(hg); }

void HuntGroundGizmoDrawer::ShowHgBirdBodyDropToArea(int willShow) {
  const std::string root = PoseRoot(willShow) + "/AnimalDropRanges/";
  bool complete = true;
  BirdHuntingAreaGroup group;
  group.HuntGround = willShow;
  group.O = Point(root + "O", complete);
  group.X = Point(root + "X", complete);
  group.Z = Point(root + "Z", complete);
  showBirdBodyDropTo.push_back(group);
}

void HuntGroundGizmoDrawer::ShowHgMassacreTrack(int willShow) {
  const std::string root = PoseRoot(willShow) + "/Sectors/";
  bool complete = true;
  MassacreTrackGroup group;
  group.HuntGround = willShow;
  group.centerPoint = Point(root + "CenterPoint", complete);
  group.centerDist = Point(root + "CenterDist", complete);
  for (int i = 0; i < 6; ++i) group.sectors[static_cast<std::size_t>(i)] = Point(root + "Sector" + std::to_string(i), complete);
  group.EscapeMaxDist = Point(root + "EscapeMaxDist", complete);
  showMassacreTracks.push_back(group);
}

void HuntGroundGizmoDrawer::ShowAnimalGeneratePos(int willShow, int batch, int preBatchCount) {
  showAnimalGeneratePoses.push_back({willShow, batch, preBatchCount});
}

void HuntGroundGizmoDrawer::OnDrawGizmos() {
  for (std::size_t i = 0; i < showBirdBodyDropTo.size(); ++i) DrawBirdBodyDropTo(static_cast<int>(i));
  for (std::size_t i = 0; i < showMassacreTracks.size(); ++i) DrawMassacreTrack(static_cast<int>(i));
  // The switch covers the animal positions only; the other two lists are drawn regardless.
  if (!showAnimalGenPos) return;
  for (std::size_t i = 0; i < showAnimalGeneratePoses.size(); ++i) DrawAnimalGeneratePos(static_cast<int>(i));
}

void HuntGroundGizmoDrawer::DrawBirdBodyDropTo(int index) {
  const BirdHuntingAreaGroup& g = showBirdBodyDropTo.at(static_cast<std::size_t>(index));
  if (!AllThere({&g.O, &g.X, &g.Z})) return;
  const Vector3 o = At(g.O), x = At(g.X), z = At(g.Z);
  // Fourth corner of the parallelogram spanned from o: with o (0,0,0), x (4,0,0) and z (0,0,3) it
  // is (4,0,3).
  const Vector3 w = x + z - o;
  const Vector3 h = Vector3::up() * 10.0f;
  Gizmos::color = engine::Color::yellow();
  Gizmos::DrawSphere(o, 1);
  Gizmos::DrawLine(o, x);
  Gizmos::DrawLine(o, z);
  Gizmos::DrawLine(o + h, x + h);
  Gizmos::DrawLine(o + h, z + h);
  Gizmos::color = engine::Color::red();
  Gizmos::DrawLine(x, w);
  Gizmos::DrawLine(z, w);
  Gizmos::DrawLine(x + h, w + h);
  Gizmos::DrawLine(z + h, w + h);
  for (const Vector3& corner : {o, x, z, w}) Gizmos::DrawLine(corner, corner + h);
}

void HuntGroundGizmoDrawer::DrawMassacreTrack(int index) {
  const MassacreTrackGroup& g = showMassacreTracks.at(static_cast<std::size_t>(index));
  if (!AllThere({&g.centerPoint, &g.centerDist, &g.EscapeMaxDist, &g.sectors[0], &g.sectors[1], &g.sectors[2],
                 &g.sectors[3], &g.sectors[4], &g.sectors[5]}))
    return;
  const Vector3 c = At(g.centerPoint);
  const float r = Vector3::Distance(c, At(g.centerDist));
  Gizmos::color = engine::Color::green();
  Gizmos::DrawSphere(c, 1);
  Gizmos::DrawWireSphere(c, r);
  Gizmos::color = engine::Color::red();
  Gizmos::DrawWireSphere(c, Vector3::Distance(c, At(g.EscapeMaxDist)));
  for (std::size_t j = 0; j < 6; ++j) {
    const Vector3 s = At(g.sectors[j]);
    const Vector3 v = s - c;
    Gizmos::color = engine::Color::blue();
    // Starts on the inner circle in the sector's direction: with r 10 and a sector 25 away, the
    // line covers distances 10 to 25.
    Gizmos::DrawLine(c + v.normalized() * r, s);
    // Sector 0 has no predecessor, so the chain runs from 0 to 5 and is not closed.
    if (j == 0) continue;
    const Vector3 p = At(g.sectors[j - 1]);
    Gizmos::color = engine::Color::yellow();
    Gizmos::DrawLine(p, s);
    const float a = Vector3::SignedAngle(v, p - c, Vector3::up());
    // An arc is drawn only if the turn from this sector to the previous one is positive about the
    // up axis. This also keeps the division by a below away from zero.
    if (a <= 0) continue;
    const float fromDist = v.magnitude();
    const float toDist = (p - c).magnitude();
    // Gives the point u degrees from this sector towards the previous one, with the distance
    // blended along the way: for a of 60 and distances 20 and 40, u of 30 lies at distance 30.
    const auto pointAt = [&](float u) {
      const Vector3 dir = HuntGame::Vector3Extension::RotateBy(v, u, Vector3::up()).normalized();
      return c + dir * engine::Mathf::LerpUnclamped(fromDist, toDist, u / a);
    };
    Gizmos::color = engine::Color::blue();
    // Steps of 3 degrees. The first piece starts at -3, just outside the arc, which is why the
    // blend must be unclamped. For a of 10, t takes 0, 3, 6 and 9.
    for (float t = 0; t < a; t += 3) Gizmos::DrawLine(pointAt(t - 3), pointAt(t));
  }
}

void HuntGroundGizmoDrawer::DrawAnimalGeneratePos(int index) {
  const AnimalGeneratePosGroup& g = showAnimalGeneratePoses.at(static_cast<std::size_t>(index));
  Gizmos::color = engine::Color::yellow();
  const std::string root = PoseRoot(g.HuntGround) + "/AnimalGeneratePoses";
  for (int i = 0; i < g.batchTotal; ++i) {
    // The batch number is part of the folder name only when there are several: one batch uses
    // "AnimalGeneratePoses/", three use "AnimalGeneratePoses0/" to "AnimalGeneratePoses2/".
    const std::string batch = root + (g.batchTotal < 2 ? std::string() : std::to_string(i)) + "/";
    Vector3 previous;
    for (int j = 0; j < g.preBatchCount; ++j) {
      const std::string path = batch + std::to_string(j);
      engine::GameObject* point = BehaviorPointFinder::instance().FindPoint(path).Get();
      if (point == nullptr) {
        engine::Debug::Log("找不到: " + path);
        // The first gap ends this batch, and the next batch is still drawn.
        break;
      }
      const Vector3 at = point->transform()->position();
      Gizmos::DrawSphere(at, 0.5f);
      // The first point has no predecessor. As previous is declared per batch, no line joins two
      // batches.
      if (j >= 1) {
        Gizmos::DrawSphere(previous, 0.5f);
        Gizmos::DrawLine(previous, at);
      }
      previous = at;
    }
  }
}

}  // namespace HuntSim
