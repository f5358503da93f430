#include "platform/engine/render/Renderer.h"

namespace engine {

const TypeInfo& Renderer::StaticType() {
  static const TypeInfo info{"Renderer", &Behaviour::StaticType()};
  return info;
}

void SpriteRenderer::RegisterType() {
  ComponentTypes::Register<SpriteRenderer>("engine.SpriteRenderer")
      .Field("m_Sprite", &SpriteRenderer::m_Sprite)
      .Field("m_SortingOrder", &SpriteRenderer::m_SortingOrder);
}

namespace detail {
void RegisterRendererComponentTypes() { SpriteRenderer::RegisterType(); }
}  // namespace detail

}  // namespace engine
