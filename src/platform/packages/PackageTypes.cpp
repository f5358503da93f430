/*
 * Registers the packages' five component classes with the engine, each under a "pkg." name; four
 * of them also list fields by name and member pointer.
 */
#include "platform/packages/PackageTypes.h"

#include "platform/engine/Component.h"
#include "platform/packages/AimRig.h"
#include "platform/packages/BezierWaypointPath.h"
#include "platform/packages/OutlineHighlight.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"

namespace pkg {

void RegisterPackageTypes() {
  engine::ComponentTypes::Register<WaypointPath>("pkg.WaypointPath");
  engine::ComponentTypes::Register<BezierWaypointPath>("pkg.BezierWaypointPath")
      .Field("segmentDetail", &BezierWaypointPath::segmentDetail)
      .Field("detail", &BezierWaypointPath::detail)
      .Field("customDetail", &BezierWaypointPath::customDetail);
  // The events member is not among the registered fields.
  engine::ComponentTypes::Register<SplineMove>("pkg.SplineMove")
      .Field("speed", &SplineMove::speed)
      .Field("startPoint", &SplineMove::startPoint)
      .Field("moveToPath", &SplineMove::moveToPath)
      .Field("pathMode", &SplineMove::pathMode)
      .Field("pathContainer", &SplineMove::pathContainer);
  // The same name and field as in OutlineHighlight::RegisterType, so the two have to change
  // together.
  engine::ComponentTypes::Register<OutlineHighlight>("pkg.OutlineHighlight")
      .Field("highlighted", &OutlineHighlight::highlighted);
  engine::ComponentTypes::Register<AimRig>("pkg.AimRig")
      .Field("target", &AimRig::target)
      .Field("positionWeight", &AimRig::positionWeight);
}

}  // namespace pkg
