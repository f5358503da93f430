#include "ui/Bindings.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/events/PointerEventData.h"
#include "platform/script/Binder.h"
#include "ui/camera/CameraMoverAndZoomer.h"
#include "ui/screen/UIAdapter.h"
#include "ui/world/BuildAreaInfo.h"

namespace HuntGame {
namespace {

using engine::Ref;
using engine::Transform;
using engine::Vector3;
using script::Class;
using script::Handle;
using C = CameraMoverAndZoomer;

void BindCamera(script::BindingTable& table) {
  Class<C>(table, "HuntGame.CameraMoverAndZoomer", Handle)
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return Ref<C>(C::instance()); })
      .Property("cam", [](C& self) { return Ref<engine::Camera>(self.cam()); })
      .Property("getAnimator", [](C& self) { return Ref<engine::Animator>(self.getAnimator()); })
      .StaticProperty(
          "expStatic", [] { return C::expStatic; }, [](float v) { C::expStatic = v; })
      .StaticProperty(
          "SpeedRate", [] { return C::SpeedRate; }, [](float v) { C::SpeedRate = v; })
      .StaticProperty("LookAtPoint", [] { return C::LookAtPoint; })
      .Field("runCameraClamOrthographicSize", &C::runCameraClamOrthographicSize)
      .Field("defaultSize", &C::defaultSize)
      .Field("cameraSizeMin", &C::cameraSizeMin)
      .Field("cameraSizeMax", &C::cameraSizeMax)
      .Field("cameraSizeMinScaling", &C::cameraSizeMinScaling)
      .Field("cameraAutoScaleBackDuration", &C::cameraAutoScaleBackDuration)
      .Field("cameraMoveSpeedMul", &C::cameraMoveSpeedMul)
      .Field("inertiaTime", &C::inertiaTime)
      .Field("exp", &C::exp)
      .Field("followingTarget", &C::followingTarget)
      .Function("GetCamera", [] { return Ref<engine::Camera>(C::GetCamera()); })
      .Function("GetDefaultSize", &C::GetDefaultSize)
      .Method("GetCamSize", [](C& self) { return self.GetCamSize(); })
      .Function("SetMoveRange", &C::SetMoveRange)
      .Method("GetLookAtPoint", [](C& self) { return Ref<Transform>(self.GetLookAtPoint()); })
      .Function("GetCameraLookAtPos", [] { return Ref<Transform>(C::GetCameraLookAtPos()); })
      .Method("GetLookAtV3", [](C& self, float h) { return self.GetLookAtV3(h); })
      .Method("GetLookAtV3H0", [](C& self) { return self.GetLookAtV3H0(); })
      .Function("FollowTarget",
                [](Ref<Transform> dest, float speed, float targetSize, bool alwaysLookAt, bool autoStop) {
                  return C::FollowTarget(dest.Get(), speed, targetSize, alwaysLookAt, autoStop);
                })
      .Function("MoveToTarget",
                [](Ref<Transform> dest, float time, float targetSize, bool alwaysLookAt, bool autoStop) {
                  C::MoveToTarget(dest.Get(), time, targetSize, alwaysLookAt, autoStop);
                })
      .Method("FollowTarget",
              [](C& self, Ref<Transform> target, float snap, Vector3 offset, float targetSize, float duration,
                 float autoStop) { self.FollowTarget(target.Get(), snap, offset, targetSize, duration, autoStop); })
      .Method("FollowTarget",
              [](C& self, Ref<Transform> target, float snap, float duration, float autoStop) {
                self.FollowTarget(target.Get(), snap, duration, autoStop);
              })
      .Method("FollowTargetAsymptotic",
              [](C& self, Ref<Transform> target, float snap, float duration, float autoStop) {
                self.FollowTargetAsymptotic(target.Get(), snap, duration, autoStop);
              })
      .Method("FollowTargetoffset",
              [](C& self, Ref<Transform> target, float snap, Vector3 offset, float duration, float autoStop) {
                self.FollowTargetoffset(target.Get(), snap, offset, duration, autoStop);
              })
      .Function("FollowTargetWithOffset",
                [](Ref<Transform> target, float snap, Vector3 offset, float autoStop) {
                  C::FollowTargetWithOffset(target.Get(), snap, offset, autoStop);
                })
      .Function("StopFollow", &C::StopFollow)
      .Method("StopFollowTarget", [](C& self) { self.StopFollowTarget(); })
      .Method("AllowNotFollow", [](C& self) { self.AllowNotFollow(); })
      // The pointer event is not read.
      .Method("OnBeginDrag", [](C& self) { self.BeginDrag(); })
      .Method("OnDrag", [](C& self) { self.Drag(); })
      .Method("OnEndDrag", [](C& self) { self.EndDrag(); })
      .Method("OnPointerClick",
              [](C& self, std::shared_ptr<engine::PointerEventData> data) {
                if (data) self.OnPointerClick(*data);
              })
      .Method("Set", [](C& self, float speedMul, float inertia, float inertiaExp) {
        self.Set(speedMul, inertia, inertiaExp);
      })
      .Function("KeepOutCarmera", &C::KeepOutCarmera)
      .Function("NotKeepOutCarmera", &C::NotKeepOutCarmera);
}

void BindScreen(script::BindingTable& table) {
  Class<UIAdapter>(table, "HuntGame.UIAdapter", Handle)
      .Base<engine::Component>()
      .StaticProperty("Instance", [] { return UIAdapter::Instance; })
      .Field("InitDone", &UIAdapter::InitDone)
      .Method("GetDefaultWidth", [](const UIAdapter& self) { return self.GetDefaultWidth(); })
      .Method("GetDefaultHeight", [](const UIAdapter& self) { return self.GetDefaultHeight(); })
      .Method("GetAnchor", [](const UIAdapter& self) { return self.GetAnchor(); })
      .Method("SetResolutionMul", [](UIAdapter& self, float mul) { self.SetResolutionMul(mul); })
      .Method("GetWorldUiScale", [](const UIAdapter& self) { return self.GetWorldUiScale(); });
}

void BindWorldMarkers(script::BindingTable& table) {
  Class<BuildAreaInfo>(table, "HuntGame.BuildAreaInfo", Handle)
      .Base<engine::Component>()
      .Field("area", &BuildAreaInfo::area)
      .Field("serial", &BuildAreaInfo::serial)
      .Field("targetSize", &BuildAreaInfo::targetSize)
      .Function("GetAreaInfo",
                [](const std::string& area, int serial) { return Ref<BuildAreaInfo>(BuildAreaInfo::GetAreaInfo(area, serial)); })
      .Function("GetAreaInfo", [](const std::string& key) { return Ref<BuildAreaInfo>(BuildAreaInfo::GetAreaInfo(key)); })
      .Method("Focus", [](BuildAreaInfo& self) { return Ref<Transform>(self.Focus()); })
      .Method("PlayAnimation", [](BuildAreaInfo& self, bool play) { self.PlayAnimation(play); })
      .Method("ArrowActive", [](BuildAreaInfo& self, bool active) { self.ArrowActive(active); })
      .Method("PlusActive", [](BuildAreaInfo& self, bool active) { self.PlusActive(active); })
      .Method("Active", [](BuildAreaInfo& self, bool active) { self.Active(active); });

  Class<AudioAreaRange>(table, "HuntGame.AudioAreaRange", Handle)
      .Base<engine::Component>()
      .Function("GetRange", [](const std::string& key) { return Ref<AudioAreaRange>(AudioAreaRange::GetRange(key)); })
      .Field("Category", &AudioAreaRange::Category)
      .Field("Serial", &AudioAreaRange::Serial)
      .Field("RangeTransforms", &AudioAreaRange::RangeTransforms)
      .Field("Range", &AudioAreaRange::Range);
}

}  // namespace

void RegisterUiBindings(script::BindingTable& table) {
  BindCamera(table);
  BindScreen(table);
  BindWorldMarkers(table);
}

}  // namespace HuntGame
