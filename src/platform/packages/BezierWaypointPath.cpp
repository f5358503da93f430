/*
 * Samples the curves between waypoints into one list of points and notes where each waypoint falls
 * in it. CalculatePath refreshes the waypoints through the base class, then refills both lists.
 * They are a snapshot, so a moved waypoint or handle shows after the next rebuild.
 */
#include "platform/packages/BezierWaypointPath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace pkg {
namespace {

engine::Vector3 Handle(engine::Transform* waypoint, std::string_view name) {
  engine::Transform* h = waypoint->Find(name);
  return h != nullptr ? h->position() : waypoint->position();
}

engine::Vector3 Cubic(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                      const engine::Vector3& p3, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void BezierWaypointPath::Rebuild() { CalculatePath(); }

int BezierWaypointPath::SegmentSteps(int index) const {
  float d = detail;
  if (customDetail && index >= 0 && index < static_cast<int>(segmentDetail.size()))
    d = segmentDetail[static_cast<std::size_t>(index)];
  // NaN and values below 1 sample the segment once: its straight chord.
  if (!(d >= 1.0f)) return 1;
  // The cap comes before the cast, so infinity gives 10000 steps; 2.1 gives 3.
  return static_cast<int>(std::ceil(std::min(d, 10000.0f)));
}

void BezierWaypointPath::CalculatePath() {
  // The qualified call is needed: a virtual one would come straight back here without end.
  WaypointPath::Rebuild();
  m_Points.clear();
  m_WaypointPoints.clear();
  std::vector<engine::Transform*> live;
  int fromIndex = -1;
  for (std::size_t i = 0; i < m_Waypoints.size(); ++i) {
    engine::Transform* t = m_Waypoints[i].Get();
    if (t == nullptr) {
      // The placeholder keeps this list parallel to m_Waypoints; the curve runs on from the last
      // live waypoint.
      m_WaypointPoints.push_back(-1);
      continue;
    }
    if (live.empty()) {
      m_Points.push_back(t->position());
    } else {
      engine::Transform* from = live.back();
      const engine::Vector3 p0 = from->position(), p1 = Handle(from, "Right"), p2 = Handle(t, "Left"),
                            p3 = t->position();
      const int steps = SegmentSteps(fromIndex);
      // Starts at 1 because the segment's start is already stored. Two waypoints with 5 steps give
      // points 0 to 5 and waypoint indices 0 and 5.
      for (int s = 1; s < steps; ++s) m_Points.push_back(Cubic(p0, p1, p2, p3, static_cast<float>(s) / steps));
      m_Points.push_back(p3);
    }
    live.push_back(t);
    fromIndex = static_cast<int>(i);
    m_WaypointPoints.push_back(static_cast<int>(m_Points.size()) - 1);
  }
}

}  // namespace pkg
