#pragma once
// The animator: the state each layer plays (by name hash) and its normalised time, stepped in the Animators
// phase. With a controller it keeps parameters, takes instant transitions, raises the clips' timed events and
// drives state behaviours; without one any state name plays and lasts 1 s. Nothing is animated.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/StateBehaviour.h"

namespace engine {

template <class T>
class SteppedList;

namespace detail {
class AnimatorSystem;

// A short list kept inside its owner while it has at most N items, so a step reads no extra heap line.
template <class T, std::size_t N>
class InlineList {
 public:
  InlineList() = default;
  InlineList(const InlineList& other) { *this = other; }
  InlineList& operator=(const InlineList& other) {
    for (std::size_t i = 0; i < N; ++i) m_Inline[i] = other.m_Inline[i];
    m_Heap = other.m_Heap;
    m_Size = other.m_Size;
    return *this;
  }
  std::size_t size() const { return m_Size; }
  bool empty() const { return m_Size == 0; }
  T* data() { return m_Size <= N ? m_Inline : m_Heap.data(); }
  const T* data() const { return m_Size <= N ? m_Inline : m_Heap.data(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + m_Size; }
  void clear() {
    m_Heap.clear();
    m_Size = 0;
  }
  void resize(std::size_t n, const T& value = T()) {
    if (n <= N) {
      if (m_Size > N) {
        for (std::size_t i = 0; i < n; ++i) m_Inline[i] = m_Heap[i];
        m_Heap.clear();
      } else {
        for (std::size_t i = m_Size; i < n; ++i) m_Inline[i] = value;
      }
    } else {
      if (m_Size <= N) m_Heap.assign(m_Inline, m_Inline + m_Size);
      m_Heap.resize(n, value);
    }
    m_Size = n;
  }
  void assign(std::size_t n, const T& value) {
    clear();
    resize(n, value);
  }
  void push_back(const T& value) {
    const T copy = value;
    resize(m_Size + 1, copy);
  }

 private:
  T m_Inline[N]{};
  std::vector<T> m_Heap;
  std::size_t m_Size = 0;
};
}  // namespace detail

// Components that take animation events ("Shot" placed in a clip) implement this.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
  // A clip's event with its parameters; by default the name alone.
  virtual void OnAnimationEvent(const AnimationEvent& event) { OnAnimationEvent(std::string_view(event.functionName)); }
};

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;     // of "layer.state"; 0 without a controller
  float length = 0.0f;      // seconds: the clip's length over the state's speed
  float normalizedTime = 0.0f;  // grows past 1, looping or not
  float speed = 0.0f;       // the state's
  bool loop = false;

  bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  // Copies the controller, the states and the parameters; behaviour instances and queued calls stay behind.
  Animator(const Animator& other);
  ~Animator() override;

  float speed = 1.0f;

  // 32-bit FNV-1a of the name, so a name maps to the same hash in every run.
  static int StringToHash(std::string_view name);

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_Controller; }
  // Every layer to its default state and every parameter to its default; nullptr returns to the plain animator.
  void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

  // Layer -1 means layer 0. A normalized time of kKeepTime keeps the layer's time when the state is the same
  // and starts a new state at 0. With a controller, an unknown state logs a warning and changes nothing.
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  // A layer never played answers hash 0.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  // Parameters by name or hash. An unknown one, or one of another type, logs a warning: a setter then does
  // nothing and a getter answers the type's zero.
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;

  // Every layer to its default state at time 0 and every parameter to its default.
  void Rebind();

  // Calls OnAnimationEvent(name) on every component of this object that takes animation events.
  void RaiseEvent(std::string_view name);
  void RaiseEvent(const AnimationEvent& event);

  // One step of `dt` scaled seconds; the Animators phase calls it for every enabled animator.
  void Step(float dt);

  // Every Play, in order, for tests.
  struct PlayRecord {
    int hash;
    int layer;
    float normalizedTime;
  };
  const std::vector<PlayRecord>& plays() const { return m_Plays; }

  // This animator's instances of a state's behaviours, made at first use; empty before.
  std::vector<StateBehaviour*> GetBehaviours(int layer, std::string_view stateName) const;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterType();

 private:
  friend class detail::AnimatorSystem;
  friend class SteppedList<Animator>;

  struct Layer {
    int state = -1;  // in the controller's layer; -1 without a controller
    int shortNameHash = 0;
    float normalizedTime = 0.0f;
    bool fresh = false;  // just entered: an event at time 0 fires in the first step
    std::uint32_t serial = 0;  // counts state changes, so a step notices one made by an event receiver
    // The state's entry and clip in the bound controller, which m_Controller keeps alive.
    const AnimatorState* spec = nullptr;
    const AnimationClip* clip = nullptr;
    float rate = 0.0f;       // normalised time per second at speed 1
    float nextEvent = 0.0f;  // loop + normalised time of the next event to fire
    std::uint32_t eventsRevision = 0;
  };
  union Value {
    float f;
    int i;
    bool b;
  };
  struct Call {
    bool enter;
    int layer;
    int state;
    AnimatorStateInfo info;
  };
  struct Instances {
    int layer;
    int state;
    std::vector<std::unique_ptr<StateBehaviour>> list;
  };

  static Value DefaultOf(const AnimatorControllerParameter& p);
  void Bind();
  void EnsureBound() const;
  AnimatorStateInfo InfoOf(int layer) const;
  void EnterState(int layer, int state, float normalizedTime);
  void QueueCall(bool enter, int layer);
  void DeliverCalls();
  std::vector<std::unique_ptr<StateBehaviour>>& InstancesFor(int layer, int state);
  // False when a receiver destroyed, disabled or rebound the animator.
  bool FireEvents(int layer, const AnimationClip& clip, float from, float to, bool includeFrom);
  bool RaiseClipEvent(int layer, const AnimationEvent& event);
  void CheckTransitions(int layer);
  bool Holds(const AnimatorCondition& c) const;
  // The parameter's index, or -1 after the warning.
  int Parameter(int id, AnimatorControllerParameterType type, const char* operation) const;
  int Parameter(std::string_view name, AnimatorControllerParameterType type, const char* operation) const;
  void Set(int index, AnimatorControllerParameterType type, Value v);

  std::shared_ptr<AnimatorController> m_Controller;
  const AnimatorController* m_Bound = nullptr;
  detail::InlineList<Layer, 2> m_Layers;
  detail::InlineList<Value, 8> m_Values;
  std::vector<Call> m_Pending;
  std::vector<Call> m_Delivering;
  std::vector<Instances> m_Instances;
  std::vector<PlayRecord> m_Plays;
  SteppedList<Animator>* m_System = nullptr;
  std::size_t m_SystemIndex = 0;
  std::uint32_t m_FiringSerial = 0;
};

}  // namespace engine
