/*
 * Registers OutlineHighlight with the engine's component types, together with its one field.
 */
#include "platform/packages/OutlineHighlight.h"

namespace pkg {

void OutlineHighlight::RegisterType() {
  engine::ComponentTypes::Register<OutlineHighlight>("pkg.OutlineHighlight")
      .Field("highlighted", &OutlineHighlight::highlighted);
}

}  // namespace pkg
