#pragma once
// The least animator: the state each layer plays (by name hash), the playback speed, and animation events
// raised by hand, which reach every component of the object that takes them. Nothing is animated.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Components that take animation events ("Shot" placed in a clip) implement this.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

struct AnimatorStateInfo {
  int shortNameHash = 0;
  float normalizedTime = 0;
};

class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  Animator(const Animator& other) : Behaviour(other), speed(other.speed), m_Layers(other.m_Layers) {}

  float speed = 1.0f;

  // 32-bit FNV-1a of the name, so a name maps to the same hash in every run.
  static int StringToHash(std::string_view name);

  // Layer -1 means layer 0. A normalized time of kKeepTime keeps the layer's time when the state is the same
  // and starts a new state at 0.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  // A layer never played answers hash 0.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // Calls OnAnimationEvent(name) on every component of this object that takes animation events.
  void RaiseEvent(std::string_view name);

  // Every Play, in order, for tests.
  struct PlayRecord {
    int hash;
    int layer;
    float normalizedTime;
  };
  const std::vector<PlayRecord>& plays() const { return m_Plays; }

 private:
  std::vector<AnimatorStateInfo> m_Layers;
  std::vector<PlayRecord> m_Plays;
};

}  // namespace engine
