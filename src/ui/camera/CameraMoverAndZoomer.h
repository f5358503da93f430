#pragma once
// The single controller of the game's orthographic camera. It holds no motion of its own: gestures, the
// per-frame and the after-frame steps go to its current strategy, which a gesture or a follow replaces.
// It sits on the input surface, a full-screen raycast target on layer "Default" (on "UI" every world tap
// would count as over the UI).
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/events/EventInterfaces.h"
#include "ui/camera/CameraMoveRange.h"
#include "ui/camera/DragStrategy.h"

namespace engine {
class Animator;
}

namespace HuntGame {

class CameraMoverAndZoomer : public engine::Behaviour,
                             public engine::IPointerClickHandler,
                             public engine::IBeginDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IDragHandler {
  ENGINE_COMPONENT(CameraMoverAndZoomer, engine::Behaviour)

  CameraMoverAndZoomer();

  static inline engine::Ref<engine::Transform> LookAtPoint;
  static inline float SpeedRate = 1;
  static inline float expStatic = 2;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Animator> anim;
  float defaultSize = 60;
  float cameraSizeMin = 42;
  float cameraSizeMax = 56;
  float cameraSizeMinScaling = 27;
  float cameraAutoScaleBackDuration = 0.5f;
  float cameraMoveSpeedMul = -2.1f;
  float inertiaTime = 5;
  float exp = 2;
  engine::Ref<CameraMoveRange> rangeObjProto;
  engine::Ref<CameraMoveRange> rangeObj;
  bool runCameraClamOrthographicSize = true;
  bool followingTarget = false;
  std::shared_ptr<DragStrategy> currentStrategy;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The registered controller; nullptr, after the error "CameraMoverAndZoomer in null", when there is none.
  static CameraMoverAndZoomer* instance() {
    CameraMoverAndZoomer* controller = _instance.Get();
    if (controller == nullptr) ReportMissing();
    return controller;
  }
  static void ResetStatics();

  engine::Camera* cam();
  engine::Animator* getAnimator();
  // An empty polygon without a range object.
  CameraRange range() const;

  static engine::Camera* GetCamera();
  static float GetDefaultSize();
  float GetCamSize();
  static void SetMoveRange(int level);
  engine::Transform* GetLookAtPoint();
  static engine::Transform* GetCameraLookAtPos();
  engine::Vector3 GetLookAtV3(float h);
  engine::Vector3 GetLookAtV3H0() { return GetLookAtV3(0); }

  // Speed-based fly; answers its time in seconds (at least 0.5).
  static float FollowTarget(engine::Transform* dest, float speed, float targetSize, bool alwaysLookAt, bool autoStop);
  static void MoveToTarget(engine::Transform* dest, float time, float targetSize, bool alwaysLookAt, bool autoStop);
  void FollowTarget(engine::Transform* target, float camSnapTime, const engine::Vector3& offset, float targetSize,
                    float autoStopFollowDuration, float autoStopFollow);
  void FollowTarget(engine::Transform* target, float camSnapTime, float autoStopFollowDuration, float autoStopFollow);
  void FollowTargetAsymptotic(engine::Transform* target, float camSnapTime, float autoStopFollowDuration,
                              float autoStopFollow);
  void FollowTargetoffset(engine::Transform* target, float camSnapTime, const engine::Vector3& offset,
                          float autoStopFollowDuration, float autoStopFollow);
  static void FollowTargetWithOffset(engine::Transform* target, float camSnapTime, const engine::Vector3& offset,
                                     float autoStopFollow);
  static void StopFollow();
  void StopFollowTarget() { StopFollowImmediately(); }
  void StopFollowImmediately();
  void AllowNotFollow() { followingTarget = false; }

  // Gesture routing; the event is not read, so scripts may call these without one.
  void BeginDrag();
  void Drag();
  void EndDrag();
  void OnBeginDrag(engine::PointerEventData&) override { BeginDrag(); }
  void OnDrag(engine::PointerEventData&) override { Drag(); }
  void OnEndDrag(engine::PointerEventData&) override { EndDrag(); }
  // Passes the click on to the world-space UI under the pointer.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void Set(float speedMul, float inertiaTime, float inertiaExp);
  static void KeepOutCarmera();
  static void NotKeepOutCarmera();

 private:
  static void ReportMissing();
  void Install(std::shared_ptr<DragStrategy> strategy);
  // Every change of strategy goes here: one replaced inside its own step is kept until the step returns,
  // so the steps need not copy the shared pointer (two atomic operations) every frame.
  void Replace(std::shared_ptr<DragStrategy> strategy);
  struct StepScope {
    explicit StepScope(CameraMoverAndZoomer& c) : controller(c) { ++controller.m_Stepping; }
    ~StepScope() {
      if (--controller.m_Stepping == 0 && !controller.m_Retired.empty()) controller.ReleaseRetired();
    }
    CameraMoverAndZoomer& controller;
  };
  // Out of line: rare, and inlined it would weigh on every step.
  [[gnu::noinline, gnu::cold]] void ReleaseRetired();
  int m_Stepping = 0;
  std::vector<std::shared_ptr<DragStrategy>> m_Retired;
  static inline engine::Ref<CameraMoverAndZoomer> _instance;
};

}  // namespace HuntGame
