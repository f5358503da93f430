/*
 * Turns the JSON text of a controller into an AnimatorController and registers the loader for
 * ".controller" assets. Parse checks the document, then a Reader fills the asset's own vectors in
 * a fixed order: parameters, clips, layers. The order matters because conditions look up
 * parameters and states look up clips, and both are stored as indices into those vectors. Faults
 * are gathered rather than stopping at the first, and a single error withholds the whole asset,
 * while warnings let it through.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/engine/Animator.h"
#include "platform/engine/AssetTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/animation/AnimationJson.h"
#include "platform/engine/animation/StateBehaviour.h"

namespace engine {

using nlohmann::json;

// Keeps m_Events sorted by time and m_EventTimes parallel to it, holding each time divided by the
// clip length. upper_bound puts an event after those with an equal time, so ties keep the order
// they were added in. With length 2 and events at 0.5 and 1.5, another at 0.5 lands at index 1 and
// the normalised times become 0.25, 0.25, 0.75.
void AnimationClip::AddEvent(AnimationEvent event) {
  auto pos = std::upper_bound(m_Events.begin(), m_Events.end(), event.time,
                              [](float t, const AnimationEvent& e) { return t < e.time; });
  const auto index = pos - m_Events.begin();
  // Comes before the event is moved from, and uses an index because pos belongs to the other
  // vector.
  m_EventTimes.insert(m_EventTimes.begin() + index, event.time / m_Length);
  m_Events.insert(pos, std::move(event));
  // A revision number remembered earlier differs after an insert, which shows that the events have
  // changed.
  ++m_Revision;
}

// Accepts the hash of either the bare state name or "Layer.State". The first match in list order
// wins, and -1 means none.
int AnimatorControllerLayer::FindState(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// Returns the position that conditions store as their parameter, or -1. It also serves during
// loading, when the list holds just the parameters accepted so far.
int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < m_Parameters.size(); ++i)
    if (m_Parameters[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

namespace {

using detail::PointerAppend;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Matching is exact and case-sensitive, so "float" gives nullopt and the caller reports it.
std::optional<Type> ParameterType(const std::string& s) {
  if (s == "Float") return Type::Float;
  if (s == "Int") return Type::Int;
  if (s == "Bool") return Type::Bool;
  if (s == "Trigger") return Type::Trigger;
  return std::nullopt;
}

std::optional<Mode> ConditionMode(const std::string& s) {
  static const std::pair<const char*, Mode> kModes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                        {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                        {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
  for (const auto& [name, mode] : kModes)
    if (s == name) return mode;
  return std::nullopt;
}

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "Float";
    case Type::Int: return "Int";
    case Type::Bool: return "Bool";
    case Type::Trigger: return "Trigger";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

// Holds references only. The vectors are those of the asset itself, so asset.FindParameter sees a
// parameter as soon as it is pushed; the asset and the issues must outlive the reader.
struct Reader {
  detail::AssetIssues& issues;
  AnimatorController& asset;
  std::vector<AnimatorControllerParameter>& parameters;
  std::vector<std::shared_ptr<AnimationClip>>& clips;
  std::vector<AnimatorControllerLayer>& layers;

  void Parameters(const json& doc);
  void Clips(const json& doc);
  void Layers(const json& doc);
  std::optional<AnimatorStateTransition> Transition(const json& j, const std::string& at,
                                                    const std::map<std::string, int>& states);
  std::optional<AnimatorCondition> Condition(const json& j, const std::string& at);
  std::optional<StateBehaviourSpec> Behaviour(const json& j, const std::string& at);
};

// A faulty entry is reported and skipped so that later ones are still checked. The type decides
// how "default" is read and which default field it fills.
void Reader::Parameters(const json& doc) {
  const json* list = issues.Array(doc, "", "parameters");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = PointerAppend("/parameters", i);
    const json& p = (*list)[i];
    if (!p.is_object()) {
      issues.Error(at, "expected {\"name\": n, \"type\": t, \"default\": v}");
      continue;
    }
    issues.UnknownKeys(p, at, {"name", "type", "default"});
    auto name = issues.String(p, at, "name");
    auto typeText = issues.String(p, at, "type");
    // Both members are read before this test, so an entry lacking both gets two errors.
    if (!name || !typeText) continue;
    auto type = ParameterType(*typeText);
    if (!type) {
      issues.Error(PointerAppend(at, "type"), "unknown parameter type \"" + *typeText + "\", expected Bool, Int, Float or Trigger");
      continue;
    }
    AnimatorControllerParameter param;
    param.name = *name;
    param.nameHash = Animator::StringToHash(*name);
    param.type = *type;
    bool good = true;
    if (*type == Type::Float) {
      auto v = issues.Float(p, at, "default", 0.0f);
      // An absent default yields the fallback, while one of the wrong kind yields nullopt. The
      // flag keeps that difference, which value_or on the next line would hide.
      good = v.has_value();
      param.defaultFloat = v.value_or(0.0f);
    } else if (*type == Type::Int) {
      auto v = issues.Int(p, at, "default", 0);
      good = v.has_value();
      param.defaultInt = v.value_or(0);
    } else {
      auto v = issues.Bool(p, at, "default", false);
      good = v.has_value();
      param.defaultBool = v.value_or(false);
    }
    if (!good) continue;
    // Compares hashes, not names, because lookups go by hash: two names with the same hash could
    // not be told apart later and count as duplicates too.
    if (asset.FindParameter(param.nameHash) >= 0) {
      issues.Error(PointerAppend(at, "name"), "duplicate parameter \"" + *name + "\"");
      continue;
    }
    parameters.push_back(std::move(param));
  }
}

// Reads the members of each clip before deciding whether to build it, so several faults in one
// entry are reported together.
void Reader::Clips(const json& doc) {
  const json* list = issues.Array(doc, "", "clips");
  if (list == nullptr) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = PointerAppend("/clips", i);
    const json& c = (*list)[i];
    if (!c.is_object()) {
      issues.Error(at, "expected {\"name\": n, \"length\": seconds}");
      continue;
    }
    issues.UnknownKeys(c, at, {"name", "length", "loop", "events"});
    auto name = issues.String(c, at, "name");
    const std::optional<float> readLength = issues.Float(c, at, "length");
    const float length = readLength.value_or(0.0f);
    auto loop = issues.Bool(c, at, "loop", false);
    // Needs readLength as well, because an unreadable length has already been reported and stands
    // here as 0. The negated comparison also catches NaN, which a test for length <= 0 would let
    // through.
    if (readLength && !(length > 0.0f)) issues.Error(PointerAppend(at, "length"), "length: a clip lasts more than 0 seconds");
    const json* events = issues.Array(c, at, "events");
    // An empty loop means the member was present but not a boolean; an absent one reads as false.
    if (!name || !(length > 0.0f) || !loop || events == nullptr) continue;
    auto clip = std::make_shared<AnimationClip>(*name, length, loop.value_or(false));
    for (std::size_t k = 0; k < events->size(); ++k) {
      const std::string eat = PointerAppend(PointerAppend(at, "events"), k);
      const json& e = (*events)[k];
      if (!e.is_object()) {
        issues.Error(eat, "expected {\"time\": t, \"function\": name}");
        continue;
      }
      issues.UnknownKeys(e, eat, {"time", "function", "int", "float", "string"});
      auto time = issues.Float(e, eat, "time");
      auto function = issues.String(e, eat, "function");
      auto intValue = issues.Int(e, eat, "int", 0);
      auto floatValue = issues.Float(e, eat, "float", 0.0f);
      // The final false permits empty text, unlike the function name above, which must be
      // non-empty.
      auto stringValue = issues.String(e, eat, "string", std::string(), false);
      // Both ends are allowed: in a clip of length 2, times 0 and 2 pass and 2.5 is an error.
      // Clearing the value makes the joint test below drop the event.
      if (time && (*time < 0.0f || *time > clip->length())) {
        issues.Error(PointerAppend(eat, "time"), "time: an event lies within the clip, 0 to its length");
        time.reset();
      }
      if (!time || !function || !intValue || !floatValue || !stringValue) continue;
      clip->AddEvent({*time, *function, *intValue, *floatValue, *stringValue});
    }
    // The clip is kept even when one of its events was rejected, so states naming it do not add
    // "unknown clip" errors. The error already recorded still makes Parse withhold the asset.
    clips.push_back(std::move(clip));
  }
}

// Resolves the parameter name to an index, then checks that the mode suits its type. Parameters
// must have run first, or each name would be unknown.
std::optional<AnimatorCondition> Reader::Condition(const json& j, const std::string& at) {
  if (!j.is_object()) {
    issues.Error(at, "expected {\"parameter\": name, \"mode\": m, \"threshold\": x}");
    return std::nullopt;
  }
  issues.UnknownKeys(j, at, {"parameter", "mode", "threshold"});
  auto name = issues.String(j, at, "parameter");
  auto modeText = issues.String(j, at, "mode");
  if (!name || !modeText) return std::nullopt;
  auto mode = ConditionMode(*modeText);
  if (!mode) {
    issues.Error(PointerAppend(at, "mode"),
                 "unknown condition mode \"" + *modeText + "\", expected If, IfNot, Greater, Less, Equals or NotEqual");
    return std::nullopt;
  }
  // The index is valid for the parameters vector as well, since that is the same vector
  // FindParameter searches.
  const int index = asset.FindParameter(Animator::StringToHash(*name));
  if (index < 0) {
    issues.Error(PointerAppend(at, "parameter"), "unknown parameter \"" + *name + "\"");
    return std::nullopt;
  }
  const Type type = parameters[static_cast<std::size_t>(index)].type;
  const bool flag = type == Type::Bool || type == Type::Trigger;
  // If and IfNot need a Bool or Trigger, Equals and NotEqual need an Int, and Greater and Less
  // take an Int or Float. Equals on a Float fails because the type is not Int; Greater on a Bool
  // fails because flag is true.
  const bool fits = (*mode == Mode::If || *mode == Mode::IfNot) ? flag
                    : (*mode == Mode::Equals || *mode == Mode::NotEqual) ? type == Type::Int
                                                                          : !flag;
  if (!fits) {
    issues.Error(PointerAppend(at, "mode"), *modeText + " does not apply to the " + TypeName(type) + " parameter \"" + *name + "\"");
    return std::nullopt;
  }
  AnimatorCondition condition;
  condition.mode = *mode;
  condition.parameter = index;
  // A number needs a threshold, read as a float even for an Int parameter. For a Bool or Trigger
  // the member is neither required nor read.
  if (!flag) {
    auto threshold = issues.Float(j, at, "threshold");
    if (!threshold) return std::nullopt;
    condition.threshold = *threshold;
  }
  return condition;
}

// Turns the target name into a state index through the map, which must already hold the states of
// the whole layer. Returns nullopt if any part is bad, after an error has been recorded.
std::optional<AnimatorStateTransition> Reader::Transition(const json& j, const std::string& at,
                                                          const std::map<std::string, int>& states) {
  if (!j.is_object()) {
    issues.Error(at, "expected {\"target\": state, \"conditions\": [...]}");
    return std::nullopt;
  }
  issues.UnknownKeys(j, at, {"target", "conditions", "exitTime"});
  auto target = issues.String(j, at, "target");
  const json* conditions = issues.Array(j, at, "conditions");
  std::optional<float> exitTime;
  // Presence is tested first because Float without a fallback would report an absent exitTime as
  // missing, although it is optional.
  if (j.contains("exitTime")) {
    exitTime = issues.Float(j, at, "exitTime");
    if (!exitTime) return std::nullopt;
    if (*exitTime < 0.0f) {
      issues.Error(PointerAppend(at, "exitTime"), "exitTime: a normalised time of 0 or more");
      return std::nullopt;
    }
  }
  if (!target || conditions == nullptr) return std::nullopt;
  AnimatorStateTransition t;
  auto it = states.find(*target);
  bool good = true;
  if (it == states.end()) {
    issues.Error(PointerAppend(at, "target"), "unknown state \"" + *target + "\"");
    good = false;
  } else {
    t.destinationState = it->second;
  }
  // Goes on after an unknown target or a bad condition so that the remaining conditions are
  // checked too; good remembers the failure until the end.
  for (std::size_t i = 0; i < conditions->size(); ++i) {
    auto c = Condition((*conditions)[i], PointerAppend(PointerAppend(at, "conditions"), i));
    if (!c) {
      good = false;
      continue;
    }
    t.conditions.push_back(*c);
  }
  // The flag is what tells "no exit time" from an exit time of 0, since both store 0 in exitTime.
  t.hasExitTime = exitTime.has_value();
  t.exitTime = exitTime.value_or(0.0f);
  if (!good) return std::nullopt;
  return t;
}

// Produces a recipe, not an instance: the behaviour type plus the JSON of its accepted fields. No
// "fields" member gives an empty object.
std::optional<StateBehaviourSpec> Reader::Behaviour(const json& j, const std::string& at) {
  if (!j.is_object()) {
    issues.Error(at, "expected {\"type\": name, \"fields\": {...}}");
    return std::nullopt;
  }
  issues.UnknownKeys(j, at, {"type", "fields"});
  auto typeName = issues.String(j, at, "type");
  if (!typeName) return std::nullopt;
  const StateBehaviourType* type = StateBehaviourTypes::Find(*typeName);
  if (type == nullptr) {
    issues.Error(PointerAppend(at, "type"), "unknown state behaviour type \"" + *typeName + "\"");
    return std::nullopt;
  }
  StateBehaviourSpec spec;
  spec.type = type;
  spec.fields = json::object();
  auto fields = j.find("fields");
  if (fields == j.end()) return spec;
  if (!fields->is_object()) {
    issues.Error(PointerAppend(at, "fields"), "expected an object");
    return std::nullopt;
  }
  // Each value is read once into a probe, so a bad one fails the load rather than the first animator to use it.
  std::unique_ptr<StateBehaviour> probe = type->make();
  // A field that asks this context for an object reference or an asset gets an error, which keeps
  // such values out of the spec.
  detail::PlainFieldContext ctx;
  bool good = true;
  for (auto f = fields->begin(); f != fields->end(); ++f) {
    const std::string fat = PointerAppend(PointerAppend(at, "fields"), f.key());
    const StateBehaviourField* field = type->FindField(f.key());
    // An unknown field is only a warning, and it is left out of spec.fields, so the spec holds
    // just names the type knows.
    if (field == nullptr) {
      issues.Warning(fat, "unknown field \"" + f.key() + "\" of " + *typeName + ", skipped");
      continue;
    }
    const std::string error = field->read(*probe, f.value(), ctx);
    if (!error.empty()) {
      issues.Error(fat, f.key() + ": " + error);
      good = false;
      continue;
    }
    // Stores the JSON value itself, not what was read from it; the probe is destroyed when the
    // function returns.
    spec.fields[f.key()] = f.value();
  }
  if (!good) return std::nullopt;
  return spec;
}

// Builds each layer in two passes over its states, first names and then contents, followed by the
// any-state transitions, the default state and the derived earliest times. At least one layer, and
// one state in each, is required.
void Reader::Layers(const json& doc) {
  const json* list = issues.Array(doc, "", "layers", true);
  if (list == nullptr) return;
  if (list->empty()) issues.Error("/layers", "a controller needs at least one layer");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string at = PointerAppend("/layers", i);
    const json& l = (*list)[i];
    if (!l.is_object()) {
      issues.Error(at, "expected {\"name\": n, \"states\": [...]}");
      continue;
    }
    issues.UnknownKeys(l, at, {"name", "defaultState", "states", "anyState"});
    auto name = issues.String(l, at, "name");
    const json* states = issues.Array(l, at, "states", true);
    const json* anyState = issues.Array(l, at, "anyState");
    // Null here means a missing or mistyped list; an absent "anyState" arrives as an empty array
    // and passes.
    if (!name || states == nullptr || anyState == nullptr) continue;
    if (std::any_of(layers.begin(), layers.end(), [&](const auto& x) { return x.name == *name; })) {
      issues.Error(PointerAppend(at, "name"), "duplicate layer \"" + *name + "\"");
      continue;
    }
    if (states->empty()) {
      issues.Error(PointerAppend(at, "states"), "a layer needs at least one state");
      continue;
    }
    AnimatorControllerLayer layer;
    layer.name = *name;
    // Names first, so that a transition may name a state listed after it.
    std::map<std::string, int> byName;
    for (std::size_t s = 0; s < states->size(); ++s) {
      const std::string sat = PointerAppend(PointerAppend(at, "states"), s);
      const json& st = (*states)[s];
      AnimatorState state;
      if (!st.is_object()) {
        issues.Error(sat, "expected {\"name\": n, \"clip\": c}");
      } else if (auto stateName = issues.String(st, sat, "name")) {
        if (byName.count(*stateName) != 0) {
          issues.Error(PointerAppend(sat, "name"), "duplicate state \"" + *stateName + "\" in layer \"" + *name + "\"");
        } else {
          // The first state of a given name keeps the map entry; a later duplicate is reported and
          // does not replace it.
          byName[*stateName] = static_cast<int>(s);
        }
        state.name = *stateName;
      }
      // A state is pushed for every entry, even a malformed one, so that layer.states[s] matches
      // entry s of the list. If the second of three entries is not an object, the third still has
      // index 2 in both the vector and byName.
      layer.states.push_back(std::move(state));
    }
    // Second pass: byName is complete, so transitions can be resolved in any direction, including
    // back to their own state.
    for (std::size_t s = 0; s < states->size(); ++s) {
      const std::string sat = PointerAppend(PointerAppend(at, "states"), s);
      const json& st = (*states)[s];
      if (!st.is_object()) continue;
      AnimatorState& state = layer.states[s];
      issues.UnknownKeys(st, sat, {"name", "clip", "speed", "behaviours", "transitions"});
      state.nameHash = Animator::StringToHash(state.name);
      // A state "Run" in layer "Base" gets the hash of "Base.Run", which tells it apart from a
      // "Run" in another layer.
      state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
      // A state may have no clip, and then state.clip keeps its initial value. Without this test
      // String would report the absent member as missing.
      if (st.contains("clip")) {
        if (auto clip = issues.String(st, sat, "clip")) {
          auto found = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c->name() == *clip; });
          if (found == clips.end()) {
            issues.Error(PointerAppend(sat, "clip"), "unknown clip \"" + *clip + "\"");
          } else {
            state.clip = static_cast<int>(found - clips.begin());
          }
        }
      }
      // The outer 1.0 stands in for a speed that could not be read, only so that the rest of the
      // state is still checked; the recorded error fails the load.
      state.speed = issues.Float(st, sat, "speed", 1.0f).value_or(1.0f);
      if (const json* behaviours = issues.Array(st, sat, "behaviours")) {
        for (std::size_t b = 0; b < behaviours->size(); ++b)
          if (auto spec = Behaviour((*behaviours)[b], PointerAppend(PointerAppend(sat, "behaviours"), b)))
            state.behaviours.push_back(std::move(*spec));
      }
      if (const json* transitions = issues.Array(st, sat, "transitions")) {
        for (std::size_t t = 0; t < transitions->size(); ++t)
          if (auto tr = Transition((*transitions)[t], PointerAppend(PointerAppend(sat, "transitions"), t), byName))
            state.transitions.push_back(std::move(*tr));
      }
    }
    // Any-state transitions belong to the layer rather than to one state, but resolve their
    // targets through the same name map.
    for (std::size_t t = 0; t < anyState->size(); ++t)
      if (auto tr = Transition((*anyState)[t], PointerAppend(PointerAppend(at, "anyState"), t), byName))
        layer.anyStateTransitions.push_back(std::move(*tr));
    if (l.contains("defaultState")) {
      if (auto def = issues.String(l, at, "defaultState")) {
        auto it = byName.find(*def);
        if (it == byName.end()) {
          issues.Error(PointerAppend(at, "defaultState"), "unknown state \"" + *def + "\"");
        } else {
          layer.defaultState = it->second;
        }
      }
    }
    // Gives the lowest exit time in a list, as a lower bound that ignores conditions. One
    // transition without an exit time makes it minus infinity, as it need not wait; an empty list
    // gives plus infinity. Exit times 0.8 and 0.5 give 0.5.
    const auto earliest = [](const std::vector<AnimatorStateTransition>& list) {
      float e = std::numeric_limits<float>::infinity();
      for (const AnimatorStateTransition& t : list) e = std::min(e, t.hasExitTime ? t.exitTime : -std::numeric_limits<float>::infinity());
      return e;
    };
    const float fromAnyState = earliest(layer.anyStateTransitions);
    // Must follow the reading of all transitions. An any-state bound of 0.3 and an own bound of
    // 0.5 give 0.3; a state that nothing can leave keeps plus infinity.
    for (AnimatorState& state : layer.states) state.earliestTransition = std::min(fromAnyState, earliest(state.transitions));
    layers.push_back(std::move(layer));
  }
}

}  // namespace

// Reports failure through the result: asset is null exactly when errors is not empty. Warnings are
// handed over in both cases.
AnimatorController::ParseResult AnimatorController::Parse(std::string_view text, const std::string& assetPath) {
  ParseResult result;
  detail::AssetIssues issues("Controller asset", assetPath);
  // Owns the tree that doc points into, so it has to live until the reader is done.
  json storage;
  auto asset = std::make_shared<AnimatorController>();
  if (const json* doc = issues.Document(text, kFormat, storage)) {
    issues.UnknownKeys(*doc, "", {"format", "parameters", "clips", "layers"});
    Reader reader{issues, *asset, asset->m_Parameters, asset->m_Clips, asset->m_Layers};
    // Keep this order: conditions inside the layers need the parameters, and states need the
    // clips.
    reader.Parameters(*doc);
    reader.Clips(*doc);
    reader.Layers(*doc);
  }
  result.errors = std::move(issues.errors());
  result.warnings = std::move(issues.warnings());
  // Tests the moved-to list, because the one inside issues has been moved from and issues.ok()
  // would no longer tell.
  if (result.errors.empty()) result.asset = std::move(asset);
  return result;
}

namespace detail {
// Connects Parse to the asset system. Each warning and error goes to the log, even when loading
// succeeds with warnings, while a failed result carries just one summary line with the path.
void RegisterAnimatorControllerAssetType() {
  AssetTypes::Register<AnimatorController>({".controller"}, [](const AssetSource& source, AssetLoadContext&) {
    AnimatorController::ParseResult parsed = AnimatorController::Parse(source.bytes, source.path);
    for (const std::string& w : parsed.warnings) Debug::LogWarning(w);
    for (const std::string& e : parsed.errors) Debug::LogError(e);
    if (parsed.asset == nullptr)
      return AssetResult::Fail(EAssetStatus::AssetError, "'" + source.path + "' is not a valid controller");
    return AssetResult{std::move(parsed.asset), EAssetStatus::Ok, {}};
  });
}
}  // namespace detail

}  // namespace engine
