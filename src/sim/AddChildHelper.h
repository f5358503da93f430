#pragma once
// An editing aid: puts a copy of one template below the same path under each of several parents.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

class AddChildHelper : public engine::Behaviour {
  ENGINE_COMPONENT(AddChildHelper, engine::Behaviour)

  std::vector<engine::Ref<engine::Transform>> parents;
  std::string childPath;
  std::shared_ptr<engine::ObjectTemplate> child;

  // A parent without the path is logged and skipped.
  void Do();
  void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace HuntSim
