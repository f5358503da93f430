#include "platform/packages/Bindings.h"

#include <vector>

#include "platform/engine/Transform.h"
#include "platform/packages/BezierWaypointPath.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"

namespace pkg {

using engine::Ref;
using script::ByValue;
using script::Class;
using script::Defaults;
using script::Handle;

void RegisterPackageBindings(script::BindingTable& table) {
  script::RegisterEventClass(table);

  script::Enum<EPathMode>(table, "pkg.EPathMode").Value("None", EPathMode::None).Value("ToPath", EPathMode::ToPath);

  Class<WaypointPath>(table, "pkg.WaypointPath", Handle)
      .Base<engine::Component>()
      .Property("waypoints",
                [](const WaypointPath& p) {
                  std::vector<Ref<engine::Transform>> out(p.waypoints().begin(), p.waypoints().end());
                  return out;
                })
      .Method("Rebuild", &WaypointPath::Rebuild)
      .Function("Get", [](std::string name) { return Ref<WaypointPath>(WaypointPaths::Get(name)); });

  Class<BezierWaypointPath>(table, "pkg.BezierWaypointPath", Handle)
      .Base<WaypointPath>()
      .Field("segmentDetail", &BezierWaypointPath::segmentDetail)
      .Field("detail", &BezierWaypointPath::detail)
      .Field("customDetail", &BezierWaypointPath::customDetail)
      .Method("CalculatePath", &BezierWaypointPath::CalculatePath);

  Class<SplineMove>(table, "pkg.SplineMove", Handle)
      .Base<engine::Component>()
      .Field("speed", &SplineMove::speed)
      .Field("startPoint", &SplineMove::startPoint)
      .Field("moveToPath", &SplineMove::moveToPath)
      .Field("pathMode", &SplineMove::pathMode)
      .Field("pathContainer", &SplineMove::pathContainer)
      .Property("currentPoint", [](const SplineMove& m) { return m.currentPoint; })
      // One event object per waypoint, each finding its event again by index.
      .Property("events",
                [](SplineMove& m) {
                  std::vector<script::EventRef> out;
                  out.reserve(m.events.size());
                  for (std::size_t i = 0; i < m.events.size(); ++i)
                    out.push_back(script::EventRef::Of<>([ref = Ref<SplineMove>(&m), i]() -> engine::Event<>* {
                      SplineMove* s = ref.Get();
                      return s != nullptr && i < s->events.size() ? &s->events[i] : nullptr;
                    }));
                  return out;
                })
      .Method("SetPath", [](SplineMove& m, Ref<WaypointPath> path) { m.SetPath(path.Get()); })
      .Method("StartMove", &SplineMove::StartMove)
      .Method("Stop", &SplineMove::Stop)
      .Method("Pause", &SplineMove::Pause, Defaults(0.0f))
      .Method("Resume", &SplineMove::Resume)
      .Method("ChangeSpeed", &SplineMove::ChangeSpeed)
      .Method("IsMoving", &SplineMove::IsMoving)
      .Method("IsPaused", &SplineMove::IsPaused);
}

}  // namespace pkg
