/*
 * Registers WorldText by type name; its text key is m_text, unlike TextMesh's m_Text.
 */
#include "platform/engine/render/WorldText.h"

namespace engine {

void WorldText::RegisterType() {
  ComponentTypes::Register<WorldText>("engine.WorldText")
      .Field("m_text", &WorldText::text)
      .Field("m_Color", &WorldText::color);
}

}  // namespace engine
