#pragma once
// Demo: each object grows five half-size copies of itself on its faces, down to depth 1.
#include <cstdint>

#include "platform/engine/Component.h"

namespace HuntGame {

class Fractal : public engine::Behaviour {
  ENGINE_COMPONENT(Fractal, engine::Behaviour)

  Fractal() = default;
  explicit Fractal(std::int32_t depth) : depth(depth) {}

  // Instances started so far.
  static std::int32_t Serial;

  std::int32_t depth = 4;

  void Start() override;
};

}  // namespace HuntGame
