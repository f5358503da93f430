#pragma once
// A world label: screen-space UI that stays over a point of the 3D world. Each LateUpdate (after the targets
// moved, before the layout) it projects its point, places itself there, optionally turns as if it lay in the
// world and scales itself by the camera's zoom, the adapter's world-UI scale, GetExtraScale and its open or
// close animation. Labels belong under a root overlay canvas, where world units are screen pixels.
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class WorldUIComponentCs : public engine::Behaviour {
  ENGINE_COMPONENT(WorldUIComponentCs, engine::Behaviour)

  WorldUIComponentCs();
  WorldUIComponentCs(const WorldUIComponentCs&) = default;

  static void RegisterType();

  static inline int followTarget = 0;
  static inline int followPos = 1;

  bool isFpsCamera = false;
  int isFpsCameraInt = 0;
  engine::Ref<engine::Camera> _camera;
  float speed = 1;
  engine::Ref<engine::Transform> target;
  int followType = followTarget;
  engine::Vector3 TranslationIncrement = engine::Vector3::zero();
  float time = 1;
  float curTime = 0;
  bool isLookLikeRotateWorld = false;
  float LookLikeRotateWorldLrp = 0;
  engine::Matrix4x4 isLookLikeRotateMatrix = engine::Matrix4x4::identity();
  script::Delegate<void()> onTargetNullEvent;
  bool isContinue = false;
  // Called with the running fraction; shared targets, so setting one never allocates per label.
  script::Delegate<engine::Vector3(float)> translationIncrementExtra;
  float OpenBegin = 1000000;
  float CloseBegin = 1000000;
  float ABigTime = 1000000;

  static float OpenDuration() { return 0.75f; }
  static float CloseDuration() { return 0.4f; }
  static float ScaleNormalCamSize() { return 18.0f; }

  void RefreshCam();
  // "MoneyUI", "LevelUpImgUi", "AddAttackUi" and "AimUI" rise 2 units over the running time; any other
  // type (empty for null) warns and gets no extra offset.
  void SetTranslationIncrementExtra(std::string_view type);
  engine::Vector3 TranslationIncrementExtra() const;
  float GetCameraOrthographicSize() const;
  engine::Vector3 GetAnimScale() const;
  void PlayCloseAnim();
  virtual float GetExtraScale() { return 1.0f; }

  // curTime / time; a running time of length 0 or less counts as run through.
  float RunningFraction() const;

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace HuntGame
