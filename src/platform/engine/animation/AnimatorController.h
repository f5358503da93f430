#pragma once
// Animator controllers ("format": "hunt-animator/1"; see docs/animation-assets.md): parameters, clips with
// timed events, and layers of states joined by instant transitions. Shared by every animator that uses it.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine {

struct StateBehaviourType;

// What a clip's event hands to the receivers: the function name and its parameters.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop) : m_Name(std::move(name)), m_Length(length), m_Loop(loop) {}

  const std::string& name() const { return m_Name; }
  float length() const { return m_Length; }
  bool isLooping() const { return m_Loop; }
  // In time order; events of equal time in the order they were added.
  const std::vector<AnimationEvent>& events() const { return m_Events; }
  // The events' times over the length, in the same order: what a step compares against.
  const std::vector<float>& normalizedEventTimes() const { return m_EventTimes; }

  // Holds for every animator of the clip's controller from their next step.
  void AddEvent(AnimationEvent event);
  // Counts AddEvent calls, so an animator knows when its next event must be looked up again.
  std::uint32_t revision() const { return m_Revision; }

 private:
  std::string m_Name;
  float m_Length;
  bool m_Loop;
  std::vector<AnimationEvent> m_Events;
  std::vector<float> m_EventTimes;
  std::uint32_t m_Revision = 0;
};

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into parameters()
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int destinationState = 0;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised
};

struct StateBehaviourSpec {
  const StateBehaviourType* type = nullptr;
  nlohmann::json fields;  // an object, checked at load
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // of "layer.state"
  int clip = -1;         // index into animationClips(), -1 for none
  float speed = 1.0f;
  std::vector<StateBehaviourSpec> behaviours;
  std::vector<AnimatorStateTransition> transitions;
  // No transition of the state or of the layer's any-state list can be taken before this normalised time.
  float earliestTransition = 0.0f;
};

struct AnimatorControllerLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  // -1 when no state has the hash (short or full path).
  int FindState(int hash) const;
};

class AnimatorController : public Asset {
  ENGINE_ASSET(AnimatorController, Asset)

  static constexpr std::string_view kFormat = "hunt-animator/1";

  struct ParseResult {
    std::shared_ptr<AnimatorController> asset;  // null when any error was found
    std::vector<std::string> errors;            // "Controller asset <path> at <pointer>: <reason>"
    std::vector<std::string> warnings;          // skipped unknown keys and fields
  };
  // Logs nothing.
  static ParseResult Parse(std::string_view text, const std::string& assetPath);

  const std::vector<AnimatorControllerParameter>& parameters() const { return m_Parameters; }
  // Controller order.
  const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return m_Clips; }
  const std::vector<AnimatorControllerLayer>& layers() const { return m_Layers; }

  // -1 when none.
  int FindParameter(int nameHash) const;

 private:
  std::vector<AnimatorControllerParameter> m_Parameters;
  std::vector<std::shared_ptr<AnimationClip>> m_Clips;
  std::vector<AnimatorControllerLayer> m_Layers;
};

}  // namespace engine
