/*
 * Converts colours between RGB and HSV and formats both colour types as text. The two conversions
 * share one layout, a hue circle cut into six sectors starting at red.
 */
#include "platform/engine/Color.h"

#include <cmath>

namespace engine {

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  const float max = rgb.maxColorComponent();
  const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  // The largest channel picks the base and the other two the offset: (1, 0.5, 0) gives 0.5, so h
  // is about 0.083.
  float sector;
  if (max == rgb.r)
    sector = (rgb.g - rgb.b) / delta;
  else if (max == rgb.g)
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  else
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  h = sector / 6.0f;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.083, which wraps to
  // 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c(v, v, v, 1.0f);
  if (s != 0.0f) {
    // Hue wraps, so -0.25 counts as 0.75. With h 0.5, s 1 and v 1, h6 is 3, p is 0 and q is 1,
    // giving cyan (0, 1, 1).
    const float h6 = (h - std::floor(h)) * 6.0f;
    // h just below 1 can round h6 up to 6; staying in the last sector keeps it red.
    const float sector = Mathf::Min(std::floor(h6), 5.0f);
    const float f = h6 - sector;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (detail::ToInt(sector)) {
      case 0: c = {v, t, p, 1.0f}; break;
      case 1: c = {q, v, p, 1.0f}; break;
      case 2: c = {p, v, t, 1.0f}; break;
      case 3: c = {p, q, v, 1.0f}; break;
      case 4: c = {t, p, v, 1.0f}; break;
      default: c = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

std::string Color::ToString() const {
  std::string out = "RGBA(";
  const float values[] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out += ", ";
    detail::AppendFixed(out, values[i], 3);
  }
  out += ')';
  return out;
}

std::string Color32::ToString() const {
  return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
         std::to_string(a) + ")";
}

}  // namespace engine
