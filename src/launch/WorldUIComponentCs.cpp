/*
 * Keeps a UI label over a point of the world, with a time-dependent offset and scale animations
 * for opening and closing. OnEnable stamps the animation times and looks up a camera; LateUpdate
 * then advances the clock, projects the point to the screen and writes position, rotation and
 * scale. Losing a followed target stops the updates until isContinue is set again, as OnEnable
 * does.
 */
#include "launch/WorldUIComponentCs.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "ui/UIAdapter.h"
#include "util/TweenFuns.h"

namespace HuntGame {

namespace {

using engine::Vector3;

// One target each for the whole process: a label holds a copy, so no label allocates for its offset.
const script::Delegate<Vector3(float)>& NoExtra() {
  static const script::Delegate<Vector3(float)> fn([](float) { return Vector3::zero(); },
                                                   "WorldUIComponentCs.translationIncrementExtra");
  return fn;
}
const script::Delegate<Vector3(float)>& Rise() {
  // Eases the height from 0 to 2 world units while the fraction runs from 0 to 1.
  static const script::Delegate<Vector3(float)> fn(
      [](float fraction) { return Vector3(0, 2.0f * TweenFuns::Sine::easeOut(fraction, 0, 1, 1), 0); },
      "WorldUIComponentCs.translationIncrementExtra");
  return fn;
}

float Now() { return static_cast<float>(engine::Time::time()); }

}  // namespace

WorldUIComponentCs::WorldUIComponentCs() : translationIncrementExtra(NoExtra()) {}

void WorldUIComponentCs::RegisterType() {
  engine::ComponentTypes::Register<WorldUIComponentCs>("HuntGame.WorldUIComponentCs")
      .Field("isFpsCamera", &WorldUIComponentCs::isFpsCamera)
      .Field("isFpsCameraInt", &WorldUIComponentCs::isFpsCameraInt)
      .Field("speed", &WorldUIComponentCs::speed)
      .Field("followType", &WorldUIComponentCs::followType)
      .Field("TranslationIncrement", &WorldUIComponentCs::TranslationIncrement)
      .Field("time", &WorldUIComponentCs::time)
      .Field("curTime", &WorldUIComponentCs::curTime)
      .Field("isLookLikeRotateWorld", &WorldUIComponentCs::isLookLikeRotateWorld)
      .Field("LookLikeRotateWorldLrp", &WorldUIComponentCs::LookLikeRotateWorldLrp)
      .Field("isContinue", &WorldUIComponentCs::isContinue)
      .Field("OpenBegin", &WorldUIComponentCs::OpenBegin)
      .Field("CloseBegin", &WorldUIComponentCs::CloseBegin)
      .Field("ABigTime", &WorldUIComponentCs::ABigTime);
}

// Keeps a camera once found. Either lookup may leave it null, and LateUpdate then tries again each
// frame; a label with isFpsCamera set does not fall back to the main camera.
void WorldUIComponentCs::RefreshCam() {
  if (_camera) return;
  if (isFpsCamera) {
    engine::GameObject* scene = engine::GameObject::Find("ShootingGameScene");
    engine::Transform* child = scene != nullptr ? scene->transform()->Find("CAMERA/CamPar/Camera") : nullptr;
    _camera = child != nullptr ? child->gameObject()->GetComponent<engine::Camera>() : nullptr;
  } else {
    _camera = engine::Camera::main();
  }
}

void WorldUIComponentCs::SetTranslationIncrementExtra(std::string_view type) {
  if (type == "MoneyUI" || type == "LevelUpImgUi" || type == "AddAttackUi" || type == "AimUI") {
    translationIncrementExtra = Rise();
    return;
  }
  engine::Debug::LogWarning("未知 WorldUI Type: " + std::string(type) + ", SetTranslationIncrementExtra = (0,0,0)");
  translationIncrementExtra = NoExtra();
}

// A time of 0 or less counts as finished, which also avoids dividing by zero; 0.5 of 2 gives 0.25.
float WorldUIComponentCs::RunningFraction() const { return time > 0 ? curTime / time : 1.0f; }

Vector3 WorldUIComponentCs::TranslationIncrementExtra() const { return translationIncrementExtra(RunningFraction()); }

float WorldUIComponentCs::GetCameraOrthographicSize() const {
  // Without a camera only the scope-scene size is left.
  const float size = _camera ? _camera.Get()->orthographicSize : 0.0f;
  // The 0 or 1 flag selects one term: the camera's size or the fixed 37. OnEnable copies it from
  // isFpsCamera, so a later change of the bool alone has no effect here.
  return size * static_cast<float>(1 - isFpsCameraInt) + 37.0f * static_cast<float>(isFpsCameraInt);
}

Vector3 WorldUIComponentCs::GetAnimScale() const {
  const float now = Now();
  // The opening window is tested first, so a close begun inside it shows only once the opening is
  // over. Both windows exclude their end, which keeps t below 1.
  if (OpenBegin <= now && now < OpenBegin + OpenDuration()) {
    const float t = (now - OpenBegin) / OpenDuration();
    return {TweenFuns::Elastic::easeOut(t, 0, 1, 1), TweenFuns::Bounce::easeOut(t, 0, 1, 1), 1};
  }
  if (CloseBegin <= now && now < CloseBegin + CloseDuration()) {
    const float t = (now - CloseBegin) / CloseDuration();
    // A back ease-in first dips below 0, so the label swells a little past full size before it
    // shrinks.
    const float s = 1 - TweenFuns::Back::easeIn(t, 0, 1, 1);
    return {s, s, 1};
  }
  if (now < OpenBegin) return {0, 0, 1};
  // Also reached when the closing window has passed: the scale is 1 again, and nothing here hides
  // the label.
  return Vector3::one();
}

void WorldUIComponentCs::PlayCloseAnim() { CloseBegin = Now(); }

void WorldUIComponentCs::OnEnable() {
  OpenBegin = Now();
  isContinue = true;
  // Parks the close start at ABigTime, so a stamp from an earlier close cannot replay;
  // PlayCloseAnim overwrites it.
  CloseBegin = ABigTime;
  isFpsCameraInt = isFpsCamera ? 1 : 0;
  LookLikeRotateWorldLrp = isLookLikeRotateWorld ? 1.0f : 0.0f;
  RefreshCam();
}

void WorldUIComponentCs::LateUpdate() {
  if (!isContinue) return;
  engine::Transform* followed = target.Get();
  if (followType == followTarget && followed == nullptr) {
    // Cleared before the event, so it is raised once and a handler that sets the flag again is not
    // overruled.
    isContinue = false;
    if (onTargetNullEvent.IsSet()) onTargetNullEvent();
    return;
  }
  // The clamp holds the clock at time, so the offset rests at its final value; a negative speed
  // would run it back to 0.
  curTime = engine::Mathf::Clamp(curTime + engine::Time::deltaTime() * speed, 0.0f, time);

  if (!_camera) RefreshCam();
  const engine::Camera* cam = _camera.Get();
  if (cam == nullptr) return;

  // Any other follow type starts from the world origin, which makes TranslationIncrement the world
  // position itself.
  const Vector3 point = (followType == followTarget ? followed->position() : Vector3::zero()) + TranslationIncrement +
                        TranslationIncrementExtra();
  const Vector3 screen = cam->WorldToScreenPoint(point);
  engine::Transform* self = transform();
  self->SetPosition(Vector3(screen.x, screen.y, 0));

  // The world orientation the label imitates, seen from the camera.
  const engine::Quaternion camRotation = cam->transform()->rotation();
  const Vector3 right = camRotation * Vector3::right();
  const Vector3 up = camRotation * Vector3::up();
  const Vector3 forward = camRotation * Vector3::forward();
  const engine::Matrix4x4 camBasis(engine::Vector4(right), engine::Vector4(up), engine::Vector4(forward),
                                   engine::Vector4(0, 0, 0, 1));
  // The inverse basis turns world directions into camera ones; only directions pass through it, so
  // the camera's position plays no part.
  const engine::Matrix4x4 toCamera = camBasis.inverse();
  const Vector3 lookForward = toCamera.MultiplyVector(isLookLikeRotateMatrix.MultiplyVector(Vector3::forward()));
  const Vector3 lookUp = toCamera.MultiplyVector(isLookLikeRotateMatrix.MultiplyVector(Vector3::up()));
  const engine::Quaternion look = engine::Quaternion::LookRotation(lookForward, lookUp);
  // The factor is set to 0 or 1 in OnEnable: 0 keeps the label's own rotation, 1 takes the
  // computed one.
  self->SetRotation(engine::Quaternion::Lerp(self->rotation(), look, LookLikeRotateWorldLrp));

  // A missing adapter counts as scale 1 rather than failing every label.
  const float uiScale = UIAdapter::Instance ? UIAdapter::Instance.Get()->GetWorldUiScale() : 1.0f;
  // Dividing by the camera size makes the label follow the zoom: twice the orthographic size gives
  // half the scale.
  const float size = ScaleNormalCamSize() / GetCameraOrthographicSize() * uiScale * GetExtraScale();
  const Vector3 anim = GetAnimScale();
  self->SetLocalScale(Vector3(size * anim.x, size * anim.y, size * anim.z));
}

}  // namespace HuntGame
