#pragma once
// Operations on RGBA colours: one channel replaced, hue/saturation/value replaced, fades and tints.
#include <memory>

#include "platform/engine/Color.h"
#include "util/HsvColor.h"

namespace HuntGame {

class ColorExtension {
 public:
  using Color = engine::Color;

  static Color NewR(const Color& color, float r) { return {r, color.g, color.b, color.a}; }
  static Color NewG(const Color& color, float g) { return {color.r, g, color.b, color.a}; }
  static Color NewB(const Color& color, float b) { return {color.r, color.g, b, color.a}; }
  static Color NewA(const Color& color, float a) { return {color.r, color.g, color.b, a}; }

  static std::shared_ptr<HsvColor> ToHSV(const Color& color) { return std::make_shared<HsvColor>(color); }
  // Through HsvColor and back: the result is opaque.
  static Color NewH(const Color& color, int h);
  static Color NewS(const Color& color, int s);
  static Color NewV(const Color& color, int v);

  // t clamped to [0, 1]. Fade moves only the alpha towards a; Tint moves all four channels towards `to`.
  static Color Fade(const Color& from, float a, float t);
  static Color Tint(const Color& from, const Color& to, float t);
};

}  // namespace HuntGame
