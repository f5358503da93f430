#include "platform/engine/Image.h"

namespace engine {

void Image::RegisterType() {
  ComponentTypes::Register<Image>("engine.Image")
      .Field("m_Sprite", &Image::m_Sprite)
      .Field("m_Color", &Image::m_Color)
      .Field("m_RaycastTarget", &Image::m_RaycastTarget);
}

namespace detail {
// Defined with the physics and the renderers.
void RegisterPhysicsComponentTypes();
void RegisterRendererComponentTypes();
void RegisterAnimationComponentTypes();
void RegisterNavigationComponentTypes();
void RegisterUiComponentTypes();

void RegisterEngineComponentTypes() {
  Image::RegisterType();
  RegisterPhysicsComponentTypes();
  RegisterRendererComponentTypes();
  RegisterAnimationComponentTypes();
  RegisterNavigationComponentTypes();
  RegisterUiComponentTypes();
}
}  // namespace detail

}  // namespace engine
