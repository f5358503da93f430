#pragma once
// A particle system as a record: its play state, its main settings and every call in order. Nothing is
// simulated; a non-looping system stops `duration` seconds of play after Play (pauses do not count).
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

namespace detail {
class RenderState;
}

class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem, Behaviour)

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    // Counts play time in unscaled time.
    bool useUnscaledTime = false;
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other) : Behaviour(other), m_Main(other.m_Main) {}

  MainModule& main() { return m_Main; }
  const MainModule& main() const { return m_Main; }

  // With children, every particle system below is told too, each recording its own call.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return m_State == EState::Playing; }
  bool isPaused() const { return m_State == EState::Paused; }
  bool isStopped() const { return m_State == EState::Stopped; }
  // Seconds played since the last start.
  float time() const { return static_cast<float>(m_Elapsed); }

  // "Play", "Stop", "Pause", "Clear", in call order.
  const std::vector<std::string>& calls() const { return m_Calls; }
  void ClearCalls() { m_Calls.clear(); }

  // Starts without a recorded call when playOnAwake; disabling stops it.
  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();

 private:
  friend class detail::RenderState;
  enum class EState { Stopped, Playing, Paused };

  template <class F>
  void ForEach(bool withChildren, F&& f);
  void Start(bool recorded);
  double Now() const;
  // Counts the time since the last step; false once the system is no longer playing.
  bool Step();

  MainModule m_Main;
  EState m_State = EState::Stopped;
  double m_Elapsed = 0;
  double m_Last = 0;
  std::vector<std::string> m_Calls;
};

}  // namespace engine
