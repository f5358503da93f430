/*
 * Moves an object along the points of a waypoint path and raises events at its waypoints. SetPath
 * or StartMove copies the path's points and picks the first one to reach; Update then spends speed
 * times frame time as a distance, crossing as many points as that covers. StartMove and Stop
 * change m_Run, which tells Update after an event that its walk was replaced or ended.
 */
#include "platform/packages/SplineMove.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/packages/WaypointPath.h"

namespace pkg {

void SplineMove::SetPath(WaypointPath* path) {
  Stop();
  pathContainer = path;
  StartMove();
}

void SplineMove::StartMove() {
  ++m_Run;
  m_Moving = false;
  m_Paused = false;
  WaypointPath* path = pathContainer.Get();
  if (path == nullptr) {
    engine::Debug::LogWarning("SplineMove on \"" + std::string(gameObject()->name) + "\" has no path to move on");
    return;
  }
  const std::vector<engine::Vector3> points = path->Points();
  const std::vector<int> indices = path->WaypointPointIndices();
  const int count = static_cast<int>(indices.size());
  if (points.empty() || count == 0) {
    engine::Debug::LogWarning("SplineMove on \"" + std::string(gameObject()->name) + "\": the path has no waypoints");
    return;
  }
  // Events set up beforehand keep their count; Raise skips waypoints beyond it.
  if (events.empty()) events.resize(static_cast<std::size_t>(count));

  m_Points = points;
  // The inverse of the index list, with -1 for points between waypoints; indices must lie below
  // the point count.
  m_PointWaypoint.assign(points.size(), -1);
  for (int w = 0; w < count; ++w)
    if (indices[static_cast<std::size_t>(w)] >= 0) m_PointWaypoint[static_cast<std::size_t>(indices[w])] = w;

  const int start = std::clamp(startPoint, 0, count - 1);
  int first = indices[static_cast<std::size_t>(start)];
  // A negative index means no point, so the next waypoint that has one is taken, else point 0.
  for (int w = start; first < 0 && w < count; ++w) first = indices[static_cast<std::size_t>(w)];
  if (first < 0) first = 0;
  currentPoint = start;
  m_Next = static_cast<std::size_t>(first);
  // Placed on the start point, the mover reaches it in its next Update.
  if (!moveToPath) transform()->SetPosition(m_Points[m_Next]);
  m_Moving = true;
}

void SplineMove::Stop() {
  ++m_Run;
  m_Moving = false;
  m_Paused = false;
}

void SplineMove::Pause(float seconds) {
  m_Paused = true;
  m_PauseLeft = seconds > 0 ? seconds : 0.0f;
}

void SplineMove::Resume() {
  m_Paused = false;
  m_PauseLeft = 0;
}

void SplineMove::Raise(int waypoint) {
  // Set first, so that a listener reads the waypoint just reached.
  currentPoint = waypoint;
  if (waypoint >= 0 && waypoint < static_cast<int>(events.size())) events[static_cast<std::size_t>(waypoint)].Invoke();
}

void SplineMove::Update() {
  if (!m_Moving) return;
  const float dt = engine::Time::deltaTime();
  if (m_Paused) {
    // Nothing left to count down means waiting for Resume.
    if (m_PauseLeft <= 0) return;
    m_PauseLeft -= dt;
    if (m_PauseLeft > 0) return;
    m_Paused = false;
    m_PauseLeft = 0;
    return;  // the frame that ends the pause does not move yet
  }
  engine::Transform* t = transform();
  engine::Vector3 pos = t->position();
  // At speed 5 and 0.1 s this is 0.5: a point 0.2 away leaves 0.3 for the next stretch. A negative
  // speed stands still.
  float budget = std::max(speed, 0.0f) * dt;
  const std::uint32_t run = m_Run;
  for (;;) {
    const engine::Vector3 to = m_Points[m_Next];
    const engine::Vector3 delta = to - pos;
    const float distance = delta.magnitude();
    if (distance > budget) {
      if (budget > 0) {
        pos = pos + delta * (budget / distance);
        if (pathMode == EPathMode::ToPath) t->SetRotation(engine::Quaternion::LookRotation(delta));
        t->SetPosition(pos);
      }
      return;
    }
    budget -= distance;
    pos = to;
    // A zero step has no direction to look along.
    if (pathMode == EPathMode::ToPath && distance > 0) t->SetRotation(engine::Quaternion::LookRotation(delta));
    t->SetPosition(pos);
    const bool last = m_Next + 1 >= m_Points.size();
    if (last) m_Moving = false;
    const int waypoint = m_PointWaypoint[m_Next];
    // Advanced before the event, so that a pause made there resumes towards the next point.
    if (!last) ++m_Next;
    if (waypoint >= 0) {
      Raise(waypoint);
      // A listener stopped, restarted, re-pathed or paused the mover, or destroyed it.
      if (m_Run != run || m_Paused || !m_Moving) return;
    }
    if (last) return;
  }
}

}  // namespace pkg
