/*
 * Registers TextMesh by type name and ties two field names to its members.
 */
#include "platform/engine/render/TextMesh.h"

namespace engine {

void TextMesh::RegisterType() {
  ComponentTypes::Register<TextMesh>("engine.TextMesh").Field("m_Text", &TextMesh::text).Field("m_Color", &TextMesh::color);
}

}  // namespace engine
