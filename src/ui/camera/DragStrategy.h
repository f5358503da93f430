#pragma once
// The camera's motion strategies. The controller owns one at a time and replaces it on every gesture and
// follow; a strategy reaches the controller through CameraMoverAndZoomer::instance(). All times are unscaled.
#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

// The move-range polygon: shared with the controller's range object, never copied per strategy.
using CameraRange = std::shared_ptr<const std::vector<engine::Vector3>>;

// The plain strategy: eases the orthographic size back into [camMin, camMax].
class DragStrategy {
 public:
  // "Far in the future": a scale-back or auto-stop that never comes by itself.
  static constexpr float kFarFuture = FLT_MAX / 2;

  virtual ~DragStrategy() = default;

  // The follows that the controller steps without dispatch (final classes, so the tag is exact).
  enum class StepKind : std::uint8_t { Virtual, Follow, FollowLinear };
  StepKind stepKind() const { return m_StepKind; }

  float whRate = 0.5625f;
  float hwRate = 1.7778f;
  float wsRate = 0.49f;
  float hsRate = 0.872f;
  engine::Ref<engine::Camera> camera;
  CameraRange range;
  float camMin = 0;
  float camMax = 0;
  float scaleBackStartTime = 0;
  float scaleBackDuration = 0;

  virtual void Init(engine::Camera* camera, CameraRange range, float camMin, float camMax, float scaleBackDuration,
                    float val1, float val2);
  virtual void OnBeginDrag() {}
  virtual void OnDrag() {}
  virtual void OnEndDrag() {}
  // The per-frame step.
  virtual void Update() {}
  // The after-frame step: the size scale-back.
  virtual void LateUpdate();
  virtual float GetMinScale(float startTime, float duration, float startMin, float finalMin) {
    return PlainMinScale(startTime, duration, startMin, finalMin);
  }
  virtual float GetCamMinThisFrame() { return PlainCamMinThisFrame(); }

  engine::Vector3 GetConvertedXzMousePos(const engine::Vector3& screenPosition) const;

  // Winding-number test over the horizontal plane; an empty polygon is never inside.
  static bool IsInsideOfRange(std::span<const engine::Vector3> range, const engine::Vector3& pos, bool limitMax,
                              float maxAngle);
  // The signed angle in degrees about world up; zero counts as positive.
  static float SA(const engine::Vector3& u, const engine::Vector3& v);

  static float Now() { return static_cast<float>(engine::Time::unscaledTime()); }

  // The world pose without the matrix work: a root's world pose is its local pose, the same values
  // Transform::position()/rotation() answer, which recompute a whole matrix after every move.
  static engine::Vector3 WorldPosition(const engine::Transform* t) {
    return t->parent() == nullptr ? t->localPosition() : t->position();
  }
  static engine::Quaternion WorldRotation(const engine::Transform* t) {
    return t->parent() == nullptr ? t->localRotation() : t->rotation();
  }

 protected:
  // The base steps, callable without a virtual call by strategies that do not override them.
  static float PlainMinScale(float startTime, float duration, float startMin, float finalMin) {
    return engine::Mathf::Lerp(startMin, finalMin, (Now() - startTime) / duration);
  }
  float PlainCamMinThisFrame() const {
    engine::Camera* cam = camera.Get();
    const float size = cam != nullptr ? cam->orthographicSize : camMin;
    return std::min(size, camMin);
  }
  std::span<const engine::Vector3> Polygon() const {
    return range ? std::span<const engine::Vector3>(*range) : std::span<const engine::Vector3>();
  }
  StepKind m_StepKind = StepKind::Virtual;
};

class SingleFingerDragStrategy : public DragStrategy {
 public:
  engine::Vector3 lastFrameTouchViewportPos;
  float beginIntertiaTime = 0;
  float endInertiaTime = 0;
  engine::Vector3 interpolativeTouchViewSpeed;
  float beginDragTime = 0;
  float endDragTime = FLT_MAX;
  engine::Vector3 lastInRangeCamPos;

  void Init(engine::Camera* camera, CameraRange range, float camMin, float camMax, float scaleBackDuration, float val1,
            float val2) override;
  void OnBeginDrag() override;
  void OnDrag() override {}
  void OnEndDrag() override;
  void LateUpdate() override;

  // The slid position for a target T outside the polygon from base B, or P when no edge is crossed or reached.
  static engine::Vector3 Slide(std::span<const engine::Vector3> range, const engine::Vector3& B,
                               const engine::Vector3& T, const engine::Vector3& P);

 private:
  engine::Vector3 TouchViewport() const;
};

class TwoFingerDragStrategy : public DragStrategy {
 public:
  float beginCameraSize = 0;
  float beginConvertedViewportDiff = 0;
  float cameraSizeMinScaling = 0;

  void Init(engine::Camera* camera, CameraRange range, float camMin, float camMax, float scaleBackDuration, float val1,
            float val2) override;
  void OnBeginDrag() override;
  void OnDrag() override;
  void OnEndDrag() override;
  float GetCamMinThisFrame() override;

 private:
  float FingerDistance() const;
};

// Auto-stop shared by the follows. Each follow keeps its own copy of these fields.
class FollowStrategyBase : public DragStrategy {
 public:
  float remainCamSnapTime = 0;
  float camSnapTime = 0;
  float autoStopFollowTime = 0;
  float autoStopFollow = 0;
  engine::Ref<engine::Transform> target;

  virtual void InitWithTarget(engine::Transform* target, float camSnapTime);
  void Init(engine::Camera* camera, CameraRange range, float camMin, float camMax, float scaleBackDuration, float val1,
            float val2) override;
  // The base scale-back, with its steps fixed so that the per-frame call needs no virtual dispatch.
  void LateUpdate() override;
  // LateUpdate's body, inline for the controller (ui/camera/FollowSteps.h).
  inline void ScaleBackStep();
  float GetMinScale(float startTime, float duration, float startMin, float finalMin) final {
    return PlainMinScale(startTime, duration, startMin, finalMin);
  }
  float GetCamMinThisFrame() final { return PlainCamMinThisFrame(); }

 protected:
  // Runs the auto-stop; false when the step ends there (target gone or inactive).
  bool AutoStop() {
    engine::Transform* t = target.Get();
    // A follow without an end (and one already stopped) needs no clock read: no time reaches kFarFuture.
    if (t == nullptr || (autoStopFollowTime < kFarFuture && Now() >= autoStopFollowTime)) RunAutoStop(t);
    return t != nullptr && t->gameObject()->activeInHierarchy();
  }
  // The camera's transform, looked up once per camera (a component's transform never changes).
  engine::Transform* CameraTransform(engine::Camera* cam) {
    if (m_TransformOf != camera.Identity() || m_CameraTransform == nullptr) {
      m_CameraTransform = cam->transform();
      m_TransformOf = camera.Identity();
    }
    return m_CameraTransform;
  }
  // The camera's normalised forward, recomputed only when its rotation changed (compared bit for bit, so the
  // value is the one a fresh computation gives).
  [[gnu::always_inline]] const engine::Vector3& ViewDirection(const engine::Transform* t) {
    const engine::Quaternion q = WorldRotation(t);
    if (std::memcmp(&q, &m_ViewRotation, sizeof q) != 0 || !m_HasView) {
      m_ViewRotation = q;
      m_View = (q * engine::Vector3::forward()).normalized();
      m_HasView = true;
    }
    return m_View;
  }
  // The camera goal on the view line through `targetPos` at working height h; false (logged once) without a
  // polygon, whose first corner gives h.
  // The polygon is immutable and set only by Init, so its height is read there once.
  bool WorkingHeight(float& h) {
    if (m_HasWorkingHeight) {
      h = m_WorkingHeight;
      return true;
    }
    ReportEmptyRange();
    return false;
  }
  bool m_ReportedEmptyRange = false;

  // A follow's lookups, kept from one step to the next while nothing they rest on can have changed: no
  // hierarchy change anywhere (a destroy, an activation or a reparent each count), the same target and
  // camera handles, both transforms at the root, and the camera's transform written by nobody since this
  // follow's own write (so its rotation, and the view direction, are as they were).
  struct Prepared {
    std::uint64_t hierarchy = 0;
    std::uint64_t targetId = 0;
    std::uint64_t cameraId = 0;
    std::uint64_t cameraStamp = 0;
    engine::Transform* target = nullptr;
    engine::Transform* cameraTransform = nullptr;
    bool valid = false;
  };
  Prepared m_Prepared;
  bool PreparedFollow() const {
    return m_Prepared.valid && m_Prepared.hierarchy == engine::Transform::hierarchyChanges() &&
           m_Prepared.cameraId == camera.Identity() && m_Prepared.targetId == target.Identity() &&
           m_Prepared.cameraStamp == m_Prepared.cameraTransform->stamp();
  }
  const engine::Vector3& PreparedView() const { return m_View; }
  float PreparedHeight() const { return m_WorkingHeight; }
  // After a full step that wrote the camera through t: keeps what the next step may reuse.
  void Prepare(engine::Transform* t) {
    engine::Transform* g = target.Get();
    m_Prepared.valid = g != nullptr && g->parent() == nullptr && t->parent() == nullptr && m_HasView;
    m_Prepared.hierarchy = engine::Transform::hierarchyChanges();
    m_Prepared.targetId = target.Identity();
    m_Prepared.cameraId = camera.Identity();
    m_Prepared.cameraStamp = t->stamp();
    m_Prepared.target = g;
    m_Prepared.cameraTransform = t;
  }

 private:
  void RunAutoStop(engine::Transform* t);
  void ReportEmptyRange();
  engine::Transform* m_CameraTransform = nullptr;
  std::uint64_t m_TransformOf = 0;
  float m_WorkingHeight = 0;
  bool m_HasWorkingHeight = false;
  engine::Quaternion m_ViewRotation;
  engine::Vector3 m_View;
  bool m_HasView = false;
};

class FollowTargetStrategy final : public FollowStrategyBase {
 public:
  FollowTargetStrategy() { m_StepKind = StepKind::Follow; }
  void Update() override;
};

class FollowTargetLinearStrategy final : public FollowStrategyBase {
 public:
  FollowTargetLinearStrategy() { m_StepKind = StepKind::FollowLinear; }
  engine::Vector3 cameraBeginPos;
  void Init(engine::Camera* camera, CameraRange range, float camMin, float camMax, float scaleBackDuration, float val1,
            float val2) override;
  void Update() override;
  // Update's body, inline for the controller (ui/camera/FollowSteps.h): the prepared step, else FullStep.
  inline void Step();
  void FullStep();

 private:
  inline void Place(engine::Transform* t, const engine::Vector3& g, const engine::Vector3& view, float h);
};

class FollowTargetStrategyOffset : public FollowStrategyBase {
 public:
  engine::Vector3 offset;
  float _Acc = 0;
  float _Evaluate = 0;
  std::optional<engine::Vector3> _Original;
  std::optional<float> _OriginalSize;

  void InitWithTarget(engine::Transform* target, float camSnapTime) override;
  void InitWithTarget(engine::Transform* target, float camSnapTime, const engine::Vector3& offset);
  void Update() override;
  void LateUpdate() override;
};

}  // namespace HuntGame
