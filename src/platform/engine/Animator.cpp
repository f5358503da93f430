/*
 * Each engine has one stepping list of enabled animators, and its phase calls Step on each of
 * them. Step advances every layer's normalised time, raises the clip events passed on the way,
 * checks transitions, and last delivers the queued enter and exit calls to state behaviours. Play,
 * Rebind and transitions all change state through EnterState, which caches what a step needs and
 * bumps the layer's serial. Layers, values, instances and queued calls hold indices or pointers
 * into the bound controller, so methods that use them first make sure m_Bound matches
 * m_Controller. Event receivers run in the middle of a step and may replay, rebind, disable or
 * destroy the animator, so the step checks for that after each event.
 */
#include "platform/engine/Animator.h"

#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SteppedList.h"
#include "platform/engine/animation/AnimationJson.h"

namespace engine {

namespace detail {

// One per engine: the enabled animators in the order they were enabled, stepped in the Animators phase.
class AnimatorSystem final : public SteppedList<Animator> {
 public:
  explicit AnimatorSystem(Engine& engine) : SteppedList(engine, EFramePhase::Animators, "Animators") {}

  // Receivers of one event; reused so that a steady step allocates nothing. A receiver that raises an event
  // itself gets a list of its own.
  std::vector<Ref<Component>>* TakeScratch() { return m_ScratchBusy ? nullptr : (m_ScratchBusy = true, &m_Scratch); }
  // To be called by the one that got a non-null list from TakeScratch; a nested raise that was
  // refused must not call it, or the outer list would be handed out while still being walked.
  void ReturnScratch() { m_ScratchBusy = false; }

 private:
  void StepOne(Animator& animator, const TimeState& time) override { animator.Step(time.deltaTime); }

  std::vector<Ref<Component>> m_Scratch;
  bool m_ScratchBusy = false;
};

}  // namespace detail

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

namespace {

// Infinity makes "time >= nextEvent" false for every finite time, so a clip with no event left
// needs no flag of its own.
constexpr float kNever = std::numeric_limits<float>::infinity();

// floor for the usual non-negative times without a libm call.
float Floor(float t) { return t >= 0.0f && t < 8388608.0f ? static_cast<float>(static_cast<std::int32_t>(t)) : std::floor(t); }

// Where (loop + normalised time) the clip's first event after `from` lies; at `from` too when includeFrom.
float NextEventAt(const AnimationClip& clip, float from, bool includeFrom) {
  // The times must be ascending, since the first match is returned. A loop needs a second pass
  // when the rest of the current one is empty: with times 0.25 and 0.5 and from 2.75, pass 2 gives
  // 2.25 and 2.5, both behind, and pass 3 answers 3.25. Without looping the same clip answers
  // kNever from 0.5 on, unless includeFrom is set and from is exactly 0.5.
  const std::vector<float>& times = clip.normalizedEventTimes();
  const int passes = clip.isLooping() ? 2 : 1;
  float k = clip.isLooping() ? Floor(from) : 0.0f;
  for (int pass = 0; pass < passes; ++pass, k += 1.0f)
    for (const float t : times)
      if (k + t > from || (includeFrom && k + t == from)) return k + t;
  return kNever;
}

}  // namespace

// Accepts the state's short name or its full path. The test against 0 keeps a missing path from
// matching a name that happens to hash to 0.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == shortNameHash || (fullPathHash != 0 && hash == fullPathHash);
}

int Animator::StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) {
    // Through unsigned char, so a byte above 127 is not sign-extended and hashes the same whether
    // char is signed or not. The multiplication wraps modulo 2^32 by design of the hash.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // Hashes from 2^31 up come out negative: "a" gives 0xE40C292C, which is -468965076. A negative
  // id is therefore a normal one and must not be used as a "not found" mark.
  return static_cast<int>(h);
}

// m_Bound stays null in the copy, so with a controller the first EnsureBound sees a mismatch and
// binds. m_System stays null too: the copy joins the stepping list through its own OnEnable.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      m_Controller(other.m_Controller) {
  // A copy with a controller starts from its defaults, as any fresh animator does.
  if (m_Controller == nullptr) m_Layers = other.m_Layers;
}

// Covers an animator that dies while still listed; the list would otherwise step a dead object.
Animator::~Animator() {
  if (m_System != nullptr) m_System->Remove(*this);
}

// Binds before joining the list, so the default states are entered and their enter calls queued
// before the first step. Without a current engine the animator still binds but is not stepped.
// m_System doubles as the mark of being listed, which prevents adding it twice.
void Animator::OnEnable() {
  EnsureBound();
  if (m_System == nullptr)
    if (Engine* e = Engine::Current()) e->Service<detail::AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (m_System != nullptr) m_System->Remove(*this);
}

// Calls Bind directly, so passing the controller already in use restarts it as well.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  m_Controller = std::move(controller);
  m_Bound = nullptr;
  // Bind returns early for a null controller and leaves the layers alone, so without this line
  // they would keep pointers into the controller just released.
  m_Layers.clear();
  m_Instances.clear();
  Bind();
}

// Binding is lazy because m_Controller can change without SetRuntimeAnimatorController, as in a
// copy. Const getters come through here too, hence the cast.
void Animator::EnsureBound() const {
  if (m_Bound != m_Controller.get()) const_cast<Animator*>(this)->Bind();
}

// Writes the union member that matches the parameter's type, since readers choose the member by
// that type. Bool and Trigger both use b.
Animator::Value Animator::DefaultOf(const AnimatorControllerParameter& p) {
  Value v{};
  if (p.type == Type::Float) {
    v.f = p.defaultFloat;
  } else if (p.type == Type::Int) {
    v.i = p.defaultInt;
  } else {
    v.b = p.defaultBool;
  }
  return v;
}

// Starts over for the current controller. Unlike Rebind it throws away the behaviour instances and
// queues no exit calls for the states it drops. m_Values is filled in the order of parameters(),
// so one index serves both.
void Animator::Bind() {
  m_Bound = m_Controller.get();
  m_Values.clear();
  m_Instances.clear();
  m_Pending.clear();  // calls for another controller's states
  if (m_Bound == nullptr) return;  // the plain animator keeps whatever was played
  m_Layers.assign(m_Bound->layers().size(), Layer{});
  for (const AnimatorControllerParameter& p : m_Bound->parameters()) m_Values.push_back(DefaultOf(p));
  for (std::size_t l = 0; l < m_Layers.size(); ++l)
    EnterState(static_cast<int>(l), m_Bound->layers()[l].defaultState, 0.0f);
}

// Stays with the same controller: behaviour instances survive, and each layer gets an exit call
// for the old state followed by an enter call for the default one. Both wait for the end of the
// next Step.
void Animator::Rebind() {
  EnsureBound();
  if (m_Bound == nullptr) {
    // The number of layers stays, but each has hash 0 again and so reads as never played.
    for (Layer& layer : m_Layers) layer = Layer{};
    return;
  }
  for (std::size_t i = 0; i < m_Values.size(); ++i) m_Values[i] = DefaultOf(m_Bound->parameters()[i]);
  for (std::size_t l = 0; l < m_Layers.size(); ++l) {
    // Must come before EnterState, because the call records the layer's state and info as they are
    // now.
    QueueCall(false, static_cast<int>(l));
    EnterState(static_cast<int>(l), m_Bound->layers()[l].defaultState, 0.0f);
  }
}

// Needs a bound controller and valid indices; callers check both. It makes no exit call itself, so
// whoever leaves a state queues that first.
void Animator::EnterState(int layer, int state, float normalizedTime) {
  Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  l.state = state;
  l.spec = &m_Bound->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  // A negative clip index means the state has no clip; it then lasts 1 s and raises no clip
  // events.
  l.clip = l.spec->clip >= 0 ? m_Bound->animationClips()[static_cast<std::size_t>(l.spec->clip)].get() : nullptr;
  l.shortNameHash = l.spec->nameHash;
  l.normalizedTime = normalizedTime;
  l.fresh = true;
  ++l.serial;
  // A state at speed 2 with a 4 s clip gets 2 / 4 = 0.5, half a pass per second.
  l.rate = l.spec->speed / (l.clip != nullptr ? l.clip->length() : 1.0f);
  // Includes the entry time itself: entering at 0.5 a clip with events at 0.25 and 0.5 makes 0.5
  // the next one due.
  l.nextEvent = l.clip != nullptr ? NextEventAt(*l.clip, normalizedTime, true) : kNever;
  // Remembered so that Step notices when the clip's events have changed and nextEvent is stale.
  l.eventsRevision = l.clip != nullptr ? l.clip->revision() : 0;
  // Comes last, as the info stored with the call is read from the fields set above.
  QueueCall(true, layer);
}

// Takes a snapshot of the layer's info, since the layer may be in another state by the time the
// call is delivered. A state without behaviours queues nothing, so such animators skip delivery
// altogether.
void Animator::QueueCall(bool enter, int layer) {
  if (m_Bound == nullptr) return;
  const Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  if (l.state < 0) return;
  const AnimatorState& s = m_Bound->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
  if (s.behaviours.empty()) return;
  m_Pending.push_back({enter, layer, l.state, InfoOf(layer)});
}

// With a controller, a play that fails the checks is not recorded in m_Plays. Every negative layer
// is taken as 0.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  EnsureBound();
  if (layer < 0) layer = 0;
  if (m_Bound != nullptr) {
    const GameObject* go = gameObject();
    if (static_cast<std::size_t>(layer) >= m_Layers.size()) {
      Debug::LogWarning("Animator.Play: no layer " + std::to_string(layer) + " on \"" + (go ? go->name : "") + "\"");
      return;
    }
    const int state = m_Bound->layers()[static_cast<std::size_t>(layer)].FindState(stateNameHash);
    if (state < 0) {
      Debug::LogWarning("Animator.Play: no state " + std::to_string(stateNameHash) + " in layer " +
                        std::to_string(layer) + " on \"" + (go ? go->name : "") + "\"");
      return;
    }
    Layer& l = m_Layers[static_cast<std::size_t>(layer)];
    m_Plays.push_back({stateNameHash, layer, normalizedTime});
    // For a layer at 0.4 in state A, Play(A) ends here, keeping 0.4 and queueing no calls. Play(A,
    // 0, 0) goes on and re-enters A at 0, with an exit and an enter call.
    if (l.state == state && normalizedTime == kKeepTime) return;
    QueueCall(false, layer);
    EnterState(layer, state, normalizedTime == kKeepTime ? 0.0f : normalizedTime);
    return;
  }
  // Without a controller layers appear on demand. Those created below the requested one keep hash
  // 0.
  if (static_cast<std::size_t>(layer) >= m_Layers.size()) m_Layers.resize(static_cast<std::size_t>(layer) + 1);
  Layer& state = m_Layers[static_cast<std::size_t>(layer)];
  if (normalizedTime != kKeepTime) {
    state.normalizedTime = normalizedTime;
  } else if (state.shortNameHash != stateNameHash) {
    // The old hash is compared before it is overwritten below; the other way round, a new state
    // would inherit the time of the previous one.
    state.normalizedTime = 0;
  }
  state.shortNameHash = stateNameHash;
  m_Plays.push_back({stateNameHash, layer, normalizedTime});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

// Does not check the layer; callers pass a valid one.
AnimatorStateInfo Animator::InfoOf(int layer) const {
  AnimatorStateInfo info;
  const Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  info.shortNameHash = l.shortNameHash;
  info.normalizedTime = l.normalizedTime;
  if (m_Bound == nullptr || l.state < 0) {
    // Hash 0 marks a layer that was never played, which keeps length and speed at 0.
    if (l.shortNameHash != 0) {
      info.length = 1.0f;
      info.speed = 1.0f;
    }
    return info;
  }
  info.fullPathHash = l.spec->fullPathHash;
  info.speed = l.spec->speed;
  // A 3 s clip at state speed 1.5 answers 2 s. The animator's own speed is not counted in.
  info.length = (l.clip != nullptr ? l.clip->length() : 1.0f) / l.spec->speed;
  info.loop = l.clip != nullptr && l.clip->isLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size()) return {};
  return InfoOf(layer);
}

// ---------------------------------------------------------------------------------------------
// Parameters

namespace {
const char* TypeWord(Type t) {
  switch (t) {
    case Type::Float: return "Float";
    case Type::Int: return "Int";
    case Type::Bool: return "Bool";
    case Type::Trigger: return "Trigger";
  }
  return "?";
}
}  // namespace

// Setters and getters all pass through here, so an index it returns fits m_Values and the stored
// member matches the request. With no controller every id counts as unknown.
int Animator::Parameter(int id, Type type, const char* operation) const {
  EnsureBound();
  const GameObject* go = gameObject();
  const int index = m_Bound != nullptr ? m_Bound->FindParameter(id) : -1;
  if (index < 0) {
    Debug::LogWarning(std::string("Animator.") + operation + ": no parameter " + std::to_string(id) + " on \"" +
                      (go ? go->name : "") + "\"");
    return -1;
  }
  const AnimatorControllerParameter& p = m_Bound->parameters()[static_cast<std::size_t>(index)];
  // SetBool on a trigger passes because both sides are flags, while SetInteger on a Float
  // parameter warns and answers -1.
  const bool flag = type == Type::Bool || type == Type::Trigger;
  const bool isFlag = p.type == Type::Bool || p.type == Type::Trigger;
  // Bools and triggers share their storage, as the getters and setters of either may read the other.
  if (flag ? !isFlag : p.type != type) {
    Debug::LogWarning(std::string("Animator.") + operation + ": parameter \"" + p.name + "\" is a " +
                      TypeWord(p.type) + " on \"" + (go ? go->name : "") + "\"");
    return -1;
  }
  return index;
}

// Looks the name up first so that the warning can show the name instead of its hash; the overload
// by id then checks the type.
int Animator::Parameter(std::string_view name, Type type, const char* operation) const {
  EnsureBound();
  if (m_Bound == nullptr || m_Bound->FindParameter(StringToHash(name)) < 0) {
    const GameObject* go = gameObject();
    Debug::LogWarning(std::string("Animator.") + operation + ": no parameter \"" + std::string(name) + "\" on \"" +
                      (go ? go->name : "") + "\"");
    return -1;
  }
  return Parameter(StringToHash(name), type, operation);
}

// Ignores the -1 of a failed lookup, so setters need no check. The type was verified by Parameter.
void Animator::Set(int index, Type, Value v) {
  if (index >= 0) m_Values[static_cast<std::size_t>(index)] = v;
}

// Setters just store the value; transitions see it when a later check in Step reads m_Values.
void Animator::SetBool(std::string_view name, bool value) { Set(Parameter(name, Type::Bool, "SetBool"), Type::Bool, Value{.b = value}); }
void Animator::SetBool(int id, bool value) { Set(Parameter(id, Type::Bool, "SetBool"), Type::Bool, Value{.b = value}); }
void Animator::SetInteger(std::string_view name, int value) {
  const int index = Parameter(name, Type::Int, "SetInteger");
  Value v{};
  v.i = value;
  Set(index, Type::Int, v);
}
void Animator::SetInteger(int id, int value) {
  const int index = Parameter(id, Type::Int, "SetInteger");
  Value v{};
  v.i = value;
  Set(index, Type::Int, v);
}
void Animator::SetFloat(std::string_view name, float value) { Set(Parameter(name, Type::Float, "SetFloat"), Type::Float, Value{.f = value}); }
void Animator::SetFloat(int id, float value) { Set(Parameter(id, Type::Float, "SetFloat"), Type::Float, Value{.f = value}); }
// The flag stays set, over many steps if need be, until a transition that uses it is taken, it is
// reset, or the animator returns to its defaults. Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) { Set(Parameter(name, Type::Trigger, "SetTrigger"), Type::Trigger, Value{.b = true}); }
void Animator::SetTrigger(int id) { Set(Parameter(id, Type::Trigger, "SetTrigger"), Type::Trigger, Value{.b = true}); }
void Animator::ResetTrigger(std::string_view name) {
  Set(Parameter(name, Type::Trigger, "ResetTrigger"), Type::Trigger, Value{.b = false});
}
void Animator::ResetTrigger(int id) { Set(Parameter(id, Type::Trigger, "ResetTrigger"), Type::Trigger, Value{.b = false}); }

// Also tells whether a trigger is still waiting; reading does not consume it.
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, Type::Bool, "GetBool");
  return i >= 0 && m_Values[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(int id) const {
  const int i = Parameter(id, Type::Bool, "GetBool");
  return i >= 0 && m_Values[static_cast<std::size_t>(i)].b;
}
// A 0 may be the stored value or the answer to a failed lookup; the warning is the one difference.
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, Type::Int, "GetInteger");
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].i : 0;
}
int Animator::GetInteger(int id) const {
  const int i = Parameter(id, Type::Int, "GetInteger");
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, Type::Float, "GetFloat");
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].f : 0.0f;
}
float Animator::GetFloat(int id) const {
  const int i = Parameter(id, Type::Float, "GetFloat");
  return i >= 0 ? m_Values[static_cast<std::size_t>(i)].f : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Events

void Animator::RaiseEvent(std::string_view name) {
  // The remaining fields keep their defaults, and both forms reach receivers through the same
  // overload.
  AnimationEvent event;
  event.functionName = std::string(name);
  RaiseEvent(event);
}

void Animator::RaiseEvent(const AnimationEvent& event) {
  GameObject* go = gameObject();
  if (go == nullptr) return;
  // A receiver may add or remove components while it runs, so the receivers are taken first.
  std::vector<Ref<Component>> own;
  auto* system = static_cast<detail::AnimatorSystem*>(m_System);
  std::vector<Ref<Component>>* targets = system != nullptr ? system->TakeScratch() : nullptr;
  // From here a non-null system means this call holds the shared list and has to give it back at
  // the end.
  if (targets == nullptr) system = nullptr;
  if (targets == nullptr) targets = &own;
  targets->clear();
  for (const auto& c : go->components())
    if (dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) targets->emplace_back(c.get());
  for (std::size_t i = 0; i < targets->size(); ++i) {
    // Null when an earlier receiver destroyed this component, which is then skipped. Components
    // added during the event do not get it.
    Component* c = (*targets)[i].Get();
    if (c == nullptr) continue;
    auto* receiver = dynamic_cast<IAnimationEventReceiver*>(c);
    Engine::Guard("OnAnimationEvent", c, [&] { receiver->OnAnimationEvent(event); });
  }
  // Uses locals only: a receiver may have destroyed this animator, so m_System must not be read
  // again here.
  targets->clear();
  if (system != nullptr) system->ReturnScratch();
}

bool Animator::FireEvents(int layer, const AnimationClip& clip, float from, float to, bool includeFrom) {
  // Written as a negation so that a NaN time also leaves here.
  if (!(to > from)) return true;
  const std::vector<float>& times = clip.normalizedEventTimes();
  // Without looping the clip plays once and holds its end, so only its first pass has events.
  const bool looping = clip.isLooping();
  // The range is open at from unless includeFrom, and closed at to, so consecutive steps do not
  // fire an event twice. Looping from 0.8 to 2.3 with events at 0.25 and 0.75, pass 0 gives
  // nothing, pass 1 fires 1.25 and 1.75, and pass 2 fires 2.25 and stops at 2.75.
  const float first = looping ? Floor(from) : 0.0f;
  const float last = looping ? Floor(to) : 0.0f;
  for (float k = first; k <= last; k += 1.0f) {
    for (std::size_t e = 0; e < times.size(); ++e) {
      const float at = k + times[e];
      // Relies on ascending times; index e must also name the same event in times and in
      // clip.events().
      if (at > to) break;
      if (at < from || (at == from && !includeFrom)) continue;
      if (!RaiseClipEvent(layer, clip.events()[e])) return false;
      // The receiver changed the layer's state, so the old clip's remaining events are dropped.
      // The answer is still true because the animator itself can go on.
      if (m_Layers[static_cast<std::size_t>(layer)].serial != m_FiringSerial) return true;
    }
  }
  return true;
}

bool Animator::RaiseClipEvent(int layer, const AnimationEvent& event) {
  // Taken before the receivers run, so FireEvents can tell whether one of them entered a state.
  m_FiringSerial = m_Layers[static_cast<std::size_t>(layer)].serial;
  const AnimatorController* bound = m_Bound;
  // Watches for this animator's destruction. The result tests it first, as the members tested
  // after it may be read only while the object lives.
  const Ref<Animator> self(this);
  RaiseEvent(event);
  // A receiver that destroyed, disabled or rebound the animator ends its step; one that replayed the layer ends
  // the layer's events.
  return self.Get() != nullptr && isActiveAndEnabled() && m_Bound == bound && m_Bound == m_Controller.get();
}

// ---------------------------------------------------------------------------------------------
// Step

bool Animator::Holds(const AnimatorCondition& c) const {
  const AnimatorControllerParameter& p = m_Bound->parameters()[static_cast<std::size_t>(c.parameter)];
  const Value& v = m_Values[static_cast<std::size_t>(c.parameter)];
  // Ints are compared as floats, so an Int of 3 passes Greater with threshold 2.5. Above 2^24
  // neighbouring ints can merge: 16777217 compares as 16777216.
  const float number = p.type == Type::Float ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case Mode::If: return v.b;
    case Mode::IfNot: return !v.b;
    case Mode::Greater: return number > c.threshold;
    case Mode::Less: return number < c.threshold;
    case Mode::Equals: return number == c.threshold;
    case Mode::NotEqual: return number != c.threshold;
  }
  return false;
}

// Takes at most one transition per call. Any-state transitions go before the state's own, and
// within a list the first that passes wins, so their order is their priority.
void Animator::CheckTransitions(int layer) {
  const AnimatorControllerLayer& spec = m_Bound->layers()[static_cast<std::size_t>(layer)];
  Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  const AnimatorStateTransition* taken = nullptr;
  const auto check = [&](const std::vector<AnimatorStateTransition>& list) {
    for (const AnimatorStateTransition& t : list) {
      // The exit time is compared with the whole normalised time, not the part within the loop:
      // with exit time 0.75, a layer at 0.6 waits, and one at 1.1 passes.
      if (t.hasExitTime && l.normalizedTime < t.exitTime) continue;
      // All conditions must hold, so a transition without conditions passes as soon as its exit
      // time, if it has one, is reached.
      bool all = true;
      for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
      if (all) {
        taken = &t;
        return;
      }
    }
  };
  if (!spec.anyStateTransitions.empty()) check(spec.anyStateTransitions);
  if (taken == nullptr) check(l.spec->transitions);
  if (taken == nullptr) return;
  // Clears the triggers of the taken transition and leaves others waiting. Values are shared by
  // all layers and Step goes through layers in order, so a trigger used by layer 0 is already gone
  // when layer 1 is checked in the same step.
  for (const AnimatorCondition& c : taken->conditions)
    if (m_Bound->parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
      m_Values[static_cast<std::size_t>(c.parameter)].b = false;
  QueueCall(false, layer);
  // Time past the exit point is not carried over: leaving at 1.1 with exit time 1 starts the new
  // state at 0, not at 0.1.
  EnterState(layer, taken->destinationState, 0.0f);
}

void Animator::Step(float dt) {
  EnsureBound();
  const float scaled = dt * speed;
  for (std::size_t i = 0; i < m_Layers.size(); ++i) {
    Layer& l = m_Layers[i];
    if (m_Bound == nullptr) {
      if (l.shortNameHash != 0) l.normalizedTime += scaled;  // states last 1 s
      continue;
    }
    const AnimationClip* clip = l.clip;
    // These copies are taken before receivers run, as a receiver may enter another state and
    // overwrite the layer.
    const float from = l.normalizedTime;
    const bool fresh = l.fresh;
    const std::uint32_t serial = l.serial;
    const float advance = scaled * l.rate;
    // Advanced before events are raised, so a receiver asking for the state info sees the time
    // this step ends at. At rate 0.5 and speed 1, a dt of 0.1 adds 0.05.
    l.normalizedTime += advance;
    // Cleared before events too; later it would wipe the mark set by a receiver that re-enters a
    // state.
    l.fresh = false;
    if (clip != nullptr) {
      if (l.eventsRevision != clip->revision()) {
        l.nextEvent = NextEventAt(*clip, from, fresh);
        l.eventsRevision = clip->revision();
      }
      // This comparison spares most steps the walk through the event list.
      if (advance > 0.0f && l.normalizedTime >= l.nextEvent) {
        // False ends the step at once for the remaining layers as well, and queued behaviour calls
        // are not delivered now.
        if (!FireEvents(static_cast<int>(i), *clip, from, l.normalizedTime, fresh)) return;
        if (m_Layers[i].serial != serial) continue;  // a receiver changed the state: its time starts next step
        l.nextEvent = NextEventAt(*clip, l.normalizedTime, false);
      } else if (advance < 0.0f) {
        l.eventsRevision = clip->revision() - 1;  // backwards: look the next event up again when going forward
      }
    }
    // Skips the transition lists while the layer's time is before the state's earliestTransition.
    if (l.normalizedTime >= l.spec->earliestTransition) CheckTransitions(static_cast<int>(i));
  }
  // Runs after all layers have moved, so behaviours see the whole step's result, and a state
  // entered in this step hears of it in this step.
  if (!m_Pending.empty()) DeliverCalls();
}

// ---------------------------------------------------------------------------------------------
// State behaviours

std::vector<std::unique_ptr<StateBehaviour>>& Animator::InstancesFor(int layer, int state) {
  // One set of instances per layer and state, kept when the state is left and entered again, so
  // behaviours retain their fields until the next Bind. The returned reference is good until
  // another set is added, which may move the lists.
  for (Instances& i : m_Instances)
    if (i.layer == layer && i.state == state) return i.list;
  Instances made{layer, state, {}};
  const AnimatorState& s = m_Bound->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  detail::PlainFieldContext ctx;
  for (const StateBehaviourSpec& spec : s.behaviours) {
    std::unique_ptr<StateBehaviour> b = spec.type->make();
    // A field in the data that the behaviour type does not know is skipped without a warning.
    for (auto f = spec.fields.begin(); f != spec.fields.end(); ++f)
      if (const StateBehaviourField* field = spec.type->FindField(f.key())) field->read(*b, f.value(), ctx);
    made.list.push_back(std::move(b));
  }
  m_Instances.push_back(std::move(made));
  return m_Instances.back().list;
}

void Animator::DeliverCalls() {
  if (m_Pending.empty() || m_Bound == nullptr) return;
  // Calls made by the behaviours themselves wait for the next phase.
  m_Delivering.swap(m_Pending);
  const Ref<Animator> self(this);
  // Queued calls carry indices into this controller, so binding another one drops those left.
  const AnimatorController* bound = m_Bound;
  for (std::size_t c = 0; c < m_Delivering.size(); ++c) {
    const Call call = m_Delivering[c];
    if (self.Get() == nullptr || m_Bound != bound) break;
    // Instances are looked up per behaviour: a call may add instances and move the lists.
    const std::size_t count = InstancesFor(call.layer, call.state).size();
    for (std::size_t b = 0; b < count; ++b) {
      if (self.Get() == nullptr || m_Bound != bound) break;
      StateBehaviour* behaviour = InstancesFor(call.layer, call.state)[b].get();
      if (call.enter) {
        Engine::Guard("OnStateEnter", this, [&] { behaviour->OnStateEnter(*this, call.info, call.layer); });
      } else {
        Engine::Guard("OnStateExit", this, [&] { behaviour->OnStateExit(*this, call.info, call.layer); });
      }
    }
  }
  if (self.Get() != nullptr) m_Delivering.clear();
}

// Neither binds nor creates anything. An unknown state name gives a negative index, which matches
// no instance, so the list is empty. The pointers stay owned by the animator and die with its next
// Bind.
std::vector<StateBehaviour*> Animator::GetBehaviours(int layer, std::string_view stateName) const {
  std::vector<StateBehaviour*> out;
  if (m_Bound == nullptr || layer < 0 || static_cast<std::size_t>(layer) >= m_Bound->layers().size()) return out;
  const int state = m_Bound->layers()[static_cast<std::size_t>(layer)].FindState(StringToHash(stateName));
  for (const Instances& i : m_Instances)
    if (i.layer == layer && i.state == state)
      for (const auto& b : i.list) out.push_back(b.get());
  return out;
}

// The member pointer gives access to m_Controller without SetRuntimeAnimatorController, so a
// controller set this way takes effect at the next EnsureBound.
void Animator::RegisterType() {
  ComponentTypes::Register<Animator>("engine.Animator")
      .Field("m_Controller", &Animator::m_Controller)
      .Field("m_Speed", &Animator::speed);
}

}  // namespace engine
