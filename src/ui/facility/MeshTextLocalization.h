#pragma once
// Fills a world-space text with its localised text once, when the scene starts.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class WorldText;
}

namespace HuntGame {

class MeshTextLocalization : public engine::Behaviour {
  ENGINE_COMPONENT(MeshTextLocalization, engine::Behaviour)

  MeshTextLocalization() = default;
  MeshTextLocalization(const MeshTextLocalization& other) : engine::Behaviour(other), key(other.key) {}

  std::string key;

  void Awake() override;
  void Start() override;

  engine::WorldText* textMesh() const;

 private:
  engine::Ref<engine::WorldText> _TextMesh;
};

}  // namespace HuntGame
