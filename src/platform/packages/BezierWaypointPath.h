#pragma once
// A waypoint path of cubic curves: between waypoints i and i + 1 the curve runs from i through i's "Right"
// handle child and (i + 1)'s "Left" handle child to i + 1. A missing handle counts as its waypoint.
// Each segment is sampled in equal steps of the curve parameter: `detail` steps, or with `customDetail` the
// value in `segmentDetail` at the segment's first waypoint (rounded up, at least 1).
#include <vector>

#include "platform/packages/WaypointPath.h"

namespace pkg {

class BezierWaypointPath : public WaypointPath {
  ENGINE_COMPONENT(BezierWaypointPath, WaypointPath)

 public:
  BezierWaypointPath() = default;
  BezierWaypointPath(const BezierWaypointPath& other)
      : WaypointPath(other),
        segmentDetail(other.segmentDetail),
        detail(other.detail),
        customDetail(other.customDetail) {}

  // The waypoints from the children, then the sampled points.
  void CalculatePath();
  void Rebuild() override;

  std::vector<engine::Vector3> Points() const override { return m_Points; }
  std::vector<int> WaypointPointIndices() const override { return m_WaypointPoints; }
  // The steps used for the segment that starts at waypoint `index`.
  int SegmentSteps(int index) const;

  std::vector<float> segmentDetail;
  float detail = 5.0f;
  bool customDetail = false;

 private:
  std::vector<engine::Vector3> m_Points;
  std::vector<int> m_WaypointPoints;
};

}  // namespace pkg
