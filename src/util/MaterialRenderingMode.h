#pragma once
// Switches a material of the standard lit shader between opaque, cut-out, fade and transparent rendering.
#include "platform/engine/render/Material.h"

namespace HuntGame {

class MaterialRenderingMode {
 public:
  enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

  // Sets "RenderType", "_SrcBlend", "_DstBlend", "_ZWrite", the three alpha keywords and the render queue;
  // any other mode value changes nothing.
  static void SetRenderingMode(engine::Material& material, RenderingMode mode);
};

}  // namespace HuntGame
