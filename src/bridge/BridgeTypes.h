#pragma once
// Names shared by the bridge and its request records.
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/script/Delegate.h"

// Classes of the simulation, named here before they exist; the script converters find them by name.
namespace HuntSim {
class AnimalActor;
class TSAction;
}  // namespace HuntSim

template <>
struct script::LateBound<HuntSim::AnimalActor> {
  static constexpr const char* name = "HuntSim.AnimalActor";
};
template <>
struct script::LateBound<HuntSim::TSAction> {
  static constexpr const char* name = "HuntSim.TSAction";
};

namespace HuntGame {

using TransformRef = engine::Ref<engine::Transform>;
using GameObjectRef = engine::Ref<engine::GameObject>;
// Text a script answers: null reads as nullopt.
using Text = std::optional<std::string>;
template <class... A>
using Callback = script::Delegate<void(A...)>;

}  // namespace HuntGame
