#pragma once
// The waypoint path package's paths: the waypoints are the path object's children, in order. Each path
// registers under its object's name in WaypointPaths, per engine. Movers follow Points(): the waypoints
// joined by straight lines here, sampled curves in the bezier path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace pkg {

class WaypointPath : public engine::Behaviour {
  ENGINE_COMPONENT(WaypointPath, engine::Behaviour)

 public:
  WaypointPath() = default;
  WaypointPath(const WaypointPath& other) : engine::Behaviour(other) {}

  void Awake() override;
  void OnDestroy() override;

  // The waypoint list again, from the children in their current order.
  virtual void Rebuild();
  const std::vector<engine::Ref<engine::Transform>>& waypoints() const { return m_Waypoints; }
  int waypointCount() const { return static_cast<int>(m_Waypoints.size()); }
  // Null for an index out of range or a destroyed waypoint.
  engine::Transform* GetWaypoint(int index) const;

  // The world points a mover passes through, and for each waypoint the index of its point there.
  virtual std::vector<engine::Vector3> Points() const;
  virtual std::vector<int> WaypointPointIndices() const;

 protected:
  std::vector<engine::Ref<engine::Transform>> m_Waypoints;
};

// Paths by their object's name, for this engine.
class WaypointPaths {
 public:
  // A second path under a name logs a warning and keeps the first; false then.
  static bool Add(WaypointPath* path);
  static void Remove(WaypointPath* path);
  // Null when no living path has the name.
  static WaypointPath* Get(std::string_view name);
};

}  // namespace pkg
