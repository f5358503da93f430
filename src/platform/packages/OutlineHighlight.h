#pragma once
// The outline highlight package's component as a record: whether the outline is shown.
#include "platform/engine/Component.h"

namespace pkg {

class OutlineHighlight : public engine::Behaviour {
  ENGINE_COMPONENT(OutlineHighlight, engine::Behaviour)

  OutlineHighlight() = default;

  bool highlighted = false;

  // "pkg.OutlineHighlight", field "highlighted".
};

}  // namespace pkg
