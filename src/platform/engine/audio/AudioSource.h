#pragma once
// An audio source as a record: no clip and no sound. A played source plays until it is stopped.
#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource, Behaviour)

  AudioSource() = default;

  void Play() { m_State = EState::Playing; ++m_PlayCount; }
  void Stop() { m_State = EState::Stopped; }
  // Play resumes a paused source.
  void Pause() {
    if (m_State == EState::Playing) m_State = EState::Paused;
  }
  void UnPause() {
    if (m_State == EState::Paused) m_State = EState::Playing;
  }
  bool isPlaying() const { return m_State == EState::Playing; }
  int playCount() const { return m_PlayCount; }

  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;

  // A disabled source stops.
  void OnDisable() override { m_State = EState::Stopped; }

  static void RegisterType();

 private:
  enum class EState { Stopped, Playing, Paused };
  EState m_State = EState::Stopped;
  int m_PlayCount = 0;
};

}  // namespace engine
