#include "ui/UiTypes.h"

#include "ui/camera/CameraMoverAndZoomer.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"
#include "ui/screen/UIAdapter.h"
#include "ui/world/BuildAreaInfo.h"
#include "ui/world/PathHelper.h"

namespace HuntGame {

void RegisterUiTypes() {
  engine::ComponentTypes::Register<UIAdapter>("HuntGame.UIAdapter")
      .Field("worldUiScale", &UIAdapter::worldUiScale)
      .Field("_TargetDpi", &UIAdapter::_TargetDpi);
  engine::ComponentTypes::Register<CanvasScalerAutoMatch>("HuntGame.CanvasScalerAutoMatch")
      .Field("minWH", &CanvasScalerAutoMatch::minWH)
      .Field("maxWH", &CanvasScalerAutoMatch::maxWH)
      .Field("ipadThreshold", &CanvasScalerAutoMatch::ipadThreshold);
  engine::ComponentTypes::Register<SetUnscaledTime>("HuntGame.SetUnscaledTime");
  engine::ComponentTypes::Register<BuildAreaInfo>("HuntGame.BuildAreaInfo")
      .Field("area", &BuildAreaInfo::area)
      .Field("serial", &BuildAreaInfo::serial)
      .Field("targetSize", &BuildAreaInfo::targetSize);
  engine::ComponentTypes::Register<UpgradePrefabLevel>("HuntGame.UpgradePrefabLevel")
      .Field("_unlockPersonPoint", &UpgradePrefabLevel::_unlockPersonPoint)
      .Field("_upgradeEffectPoint", &UpgradePrefabLevel::_upgradeEffectPoint)
      .Field("_unlockEffectPoint", &UpgradePrefabLevel::_unlockEffectPoint)
      .Field("_areaUnlockPoint", &UpgradePrefabLevel::_areaUnlockPoint)
      .Field("_childUpgradeUnlockPoint", &UpgradePrefabLevel::_childUpgradeUnlockPoint)
      .Field("_Level", &UpgradePrefabLevel::_Level);
  engine::ComponentTypes::Register<AudioAreaRange>("HuntGame.AudioAreaRange")
      .Field("Category", &AudioAreaRange::Category)
      .Field("Serial", &AudioAreaRange::Serial)
      .Field("RangeTransforms", &AudioAreaRange::RangeTransforms);
  engine::ComponentTypes::Register<PathHelper>("HuntGame.PathHelper").Field("拐点数据", &PathHelper::turns);
  engine::ComponentTypes::Register<RayManager>("HuntGame.RayManager");
  engine::ComponentTypes::Register<RayPriority>("HuntGame.RayPriority").Field("Priority", &RayPriority::Priority);
  engine::ComponentTypes::Register<CameraMoverAndZoomer>("HuntGame.CameraMoverAndZoomer")
      .Field("_camera", &CameraMoverAndZoomer::_camera)
      .Field("defaultSize", &CameraMoverAndZoomer::defaultSize)
      .Field("cameraSizeMin", &CameraMoverAndZoomer::cameraSizeMin)
      .Field("cameraSizeMax", &CameraMoverAndZoomer::cameraSizeMax)
      .Field("cameraSizeMinScaling", &CameraMoverAndZoomer::cameraSizeMinScaling)
      .Field("cameraAutoScaleBackDuration", &CameraMoverAndZoomer::cameraAutoScaleBackDuration)
      .Field("cameraMoveSpeedMul", &CameraMoverAndZoomer::cameraMoveSpeedMul)
      .Field("inertiaTime", &CameraMoverAndZoomer::inertiaTime)
      .Field("exp", &CameraMoverAndZoomer::exp)
      .Field("rangeObjProto", &CameraMoverAndZoomer::rangeObjProto)
      .Field("runCameraClamOrthographicSize", &CameraMoverAndZoomer::runCameraClamOrthographicSize);
  engine::ComponentTypes::Register<CameraMoveRange>("HuntGame.CameraMoveRange");
  engine::ComponentTypes::Register<FollowMainCameraSize>("HuntGame.FollowMainCameraSize");
  // Scene files set up their own cameras.
  engine::ComponentTypes::Register<engine::Camera>("engine.Camera")
      .Field("orthographic", &engine::Camera::orthographic)
      .Field("orthographicSize", &engine::Camera::orthographicSize)
      .Field("fieldOfView", &engine::Camera::fieldOfView);
}

}  // namespace HuntGame
