/*
 * Reads a named node from scene JSON and remaps the node references of an actor. Read returns an
 * empty string on success, or an error that begins with the failing field's name.
 */
#include "sim/ActorNode.h"

#include <nlohmann/json.hpp>

namespace HuntSim {

void ActorNodeComponent::RemapRefs(const engine::RefRemap& remap) {
  for (ActorRoot& root : Roots) engine::FieldCodec<ActorRoot>::Remap(root, remap);
}

}  // namespace HuntSim

std::string engine::FieldCodec<HuntSim::ActorRoot>::Read(const nlohmann::json& v, FieldContext& ctx,
                                                         HuntSim::ActorRoot& out) {
  if (!v.is_object()) return "expected an object with \"Key\" and \"Root\"";
  // Filled apart from out, so an error leaves out untouched; a field left out resets to its
  // default.
  HuntSim::ActorRoot read;
  if (auto key = v.find("Key"); key != v.end()) {
    std::string error = FieldCodec<std::string>::Read(*key, ctx, read.Key);
    if (!error.empty()) return "Key: " + error;
  }
  if (auto root = v.find("Root"); root != v.end()) {
    std::string error = FieldCodec<engine::Ref<engine::Transform>>::Read(*root, ctx, read.Root);
    if (!error.empty()) return "Root: " + error;
  }
  out = std::move(read);
  return {};
}
