#pragma once
// The sound of a special facility: play and stop, a linear pitch glide, the scripts' shared mute flag and
// spread distances, and how far the facility shows from the middle of the screen.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/packages/Tween.h"

namespace engine {
class AudioSource;
}

namespace HuntGame {

class SpecFacilityAuidoControl : public engine::Behaviour {
  ENGINE_COMPONENT(SpecFacilityAuidoControl, engine::Behaviour)

  SpecFacilityAuidoControl() = default;
  SpecFacilityAuidoControl(const SpecFacilityAuidoControl& other)
      : engine::Behaviour(other), spreadDistanceMin(other.spreadDistanceMin), spreadDistanceMax(other.spreadDistanceMax) {}

  // Kept by the scripts for every facility at once.
  static inline bool Mute = false;

  float spreadDistanceMin = 1;
  float spreadDistanceMax = 10;

  // The source on this object, looked up on first use; null when there is none.
  engine::AudioSource* Source();

  void Start() override;
  void OnDestroy() override;

  void Play();
  void Stop();
  // Sets the pitch to `start`, then glides it linearly to `end` over `time` seconds; a new glide replaces
  // one still running.
  void PitchTransition(float start, float end, float time);
  // World distance, at the camera's near side, between the facility's screen point and the screen centre;
  // 0 without a game camera.
  float GetDistanceToCam();

  bool isPlaying() const { return _IsPlaying; }

 private:
  engine::Ref<engine::AudioSource> _Source;
  bool _IsPlaying = false;
  engine::Vector3 _ScreenCenter{};
  pkg::Tween _Pitch;
};

}  // namespace HuntGame
