/*
 * Drives one audio source, found on first use and kept in a Ref, through Play, Stop and a pitch
 * tween. A missing source is tolerated throughout: the sound calls then do nothing, though
 * _IsPlaying still records the last Play or Stop. GetDistanceToCam needs Start to have run, since
 * it measures from the screen centre stored there.
 */
#include "ui/facility/SpecFacilityAuidoControl.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "ui/camera/CameraMoverAndZoomer.h"

namespace HuntGame {

engine::AudioSource* SpecFacilityAuidoControl::Source() {
  if (_Source.Get() == nullptr) _Source = gameObject()->GetComponent<engine::AudioSource>();
  return _Source.Get();
}

void SpecFacilityAuidoControl::Start() {
  _IsPlaying = false;
  // In pixels: a 1920x1080 screen gives (960, 540, 0).
  _ScreenCenter = engine::Vector3(static_cast<float>(engine::Screen::width()) * 0.5f,
                                  static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f);
}

void SpecFacilityAuidoControl::OnDestroy() {
  // The flag is static, so destroying one facility clears it for the others too.
  Mute = false;
  _Pitch.Kill();
}

void SpecFacilityAuidoControl::Play() {
  if (engine::AudioSource* source = Source()) source->Play();
  _IsPlaying = true;
}

void SpecFacilityAuidoControl::Stop() {
  if (engine::AudioSource* source = Source()) source->Stop();
  _IsPlaying = false;
}

void SpecFacilityAuidoControl::PitchTransition(float start, float end, float time) {
  engine::AudioSource* source = Source();
  if (source == nullptr) return;
  // The old glide goes first; otherwise two tweens would write the pitch at once.
  _Pitch.Kill();
  source->pitch = start;
  // The tween can outlive the source, so its callbacks go through a Ref and test it each time.
  const engine::Ref<engine::AudioSource> held(source);
  _Pitch = pkg::Tweens::To(
               [held] { return held.Get() != nullptr ? held.Get()->pitch : 0.0f; },
               [held](float v) {
                 if (engine::AudioSource* s = held.Get()) s->pitch = v;
               },
               end, time)
               .SetEase(pkg::Ease::Linear)
               .SetTarget(source);
}

float SpecFacilityAuidoControl::GetDistanceToCam() {
  engine::Camera* cam = CameraMoverAndZoomer::GetCamera();
  if (cam == nullptr) return 0.0f;
  const engine::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
  // Zeroing z drops the facility's depth, so only its offset on the screen counts.
  const engine::Vector3 at = cam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
  const engine::Vector3 centre = cam->ScreenToWorldPoint(_ScreenCenter);
  return engine::Vector3::Distance(at, centre);
}

}  // namespace HuntGame
