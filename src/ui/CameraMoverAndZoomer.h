#pragma once
// The camera controller, as far as other code asks for its camera. Its gestures come with the camera work.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace HuntGame {

class CameraMoverAndZoomer : public engine::Behaviour {
  ENGINE_COMPONENT(CameraMoverAndZoomer, engine::Behaviour)

  CameraMoverAndZoomer() = default;

  void Awake() override;

  // The registered controller; nullptr, after the error "CameraMoverAndZoomer in null", when there is none.
  static CameraMoverAndZoomer* instance();
  // The controller's camera (the main camera, taken on first use); nullptr without a controller.
  static engine::Camera* GetCamera();

  engine::Camera* cam();

 private:
  static inline engine::Ref<CameraMoverAndZoomer> s_Instance;
  engine::Ref<engine::Camera> m_Cam;
};

}  // namespace HuntGame
