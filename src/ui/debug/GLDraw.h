#pragma once
// Keeps a debug circle's parameters for the scripts; nothing draws from them.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class GLDraw : public engine::Behaviour {
  ENGINE_COMPONENT(GLDraw, engine::Behaviour)

  GLDraw() = default;

  static inline engine::Vector3 position;
  static inline float radius = 0;
  static inline int segments = 0;

  static void SetDrawCircle(const engine::Vector3& p, float r, int s) {
    position = p;
    radius = r;
    segments = s;
  }
  static void ResetStatics() { SetDrawCircle({}, 0, 0); }
};

}  // namespace HuntGame
