#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace engine::detail {

void RegisterUiComponentTypes() {
  Canvas::RegisterType();
  CanvasScaler::RegisterType();
  CanvasGroup::RegisterType();
}

}  // namespace engine::detail
