#include "platform/engine/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

Camera* Camera::main() {
  if (Engine::Current() == nullptr) return nullptr;
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
  return nullptr;
}

}  // namespace engine
