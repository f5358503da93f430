/*
 * Lets component data set a light's colour and intensity by field name.
 */
#include "platform/engine/render/Light.h"

namespace engine {

void Light::RegisterType() {
  ComponentTypes::Register<Light>("engine.Light").Field("m_Color", &Light::color).Field("m_Intensity", &Light::intensity);
}

}  // namespace engine
