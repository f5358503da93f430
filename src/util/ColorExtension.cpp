/*
 * Replaces one HSV component by a round trip through HsvColor, and blends alpha or whole colours
 * by a clamped factor.
 */
#include "util/ColorExtension.h"

#include "platform/engine/Mathf.h"

namespace HuntGame {

engine::Color ColorExtension::NewH(const Color& color, int h) {
  HsvColor hsv(color);
  hsv.h = h;
  return hsv.ToRGB();
}

engine::Color ColorExtension::NewS(const Color& color, int s) {
  HsvColor hsv(color);
  hsv.s = s;
  return hsv.ToRGB();
}

engine::Color ColorExtension::NewV(const Color& color, int v) {
  HsvColor hsv(color);
  hsv.v = v;
  return hsv.ToRGB();
}

engine::Color ColorExtension::Fade(const Color& from, float a, float t) {
  // From alpha 1 to a = 0, t = 0.25 gives 0.75; t = 3 counts as 1.
  t = engine::Mathf::Clamp01(t);
  return {from.r, from.g, from.b, from.a + (a - from.a) * t};
}

engine::Color ColorExtension::Tint(const Color& from, const Color& to, float t) {
  return Color::LerpUnclamped(from, to, engine::Mathf::Clamp01(t));
}

}  // namespace HuntGame
