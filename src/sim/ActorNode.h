#pragma once
// Named nodes of an actor's model, set in the scene, which tasks look up by key.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

// Labels a field in the editor; carries nothing.
struct ActorNodeLabelAttribute {};

class ActorRoot {
 public:
  std::string Key;
  engine::Ref<engine::Transform> Root;
};

class ActorNodeComponent : public engine::Behaviour {
  ENGINE_COMPONENT(ActorNodeComponent, engine::Behaviour)

  std::vector<ActorRoot> Roots;

  void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace HuntSim

// {"Key": string, "Root": reference}; either may be left out.
template <>
struct engine::FieldCodec<HuntSim::ActorRoot> {
  static constexpr bool kHasRefs = true;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, HuntSim::ActorRoot& out);
  static void Remap(HuntSim::ActorRoot& root, const RefRemap& remap) { remap(root.Root); }
};
