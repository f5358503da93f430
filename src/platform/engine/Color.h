/*
 * Holds colours in two forms, floats for arithmetic and bytes for compact channels, with explicit
 * conversions between them. Float arithmetic leaves its results unclamped, so values outside [0,
 * 1] survive until Lerp's t, HSVToRGB without hdr, or the conversion to Color32 limits them. Both
 * types are plain values that own nothing.
 */
#pragma once
// RGBA colours: float channels nominally in [0, 1] (HDR values above 1 are kept), and 8-bit Color32.
#include <cstdint>
#include <string>

#include "platform/engine/Mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // A default colour is fully transparent black, while the constructor below makes an opaque one
  // when alpha is left out.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // The engine's yellow is a slightly orange one, not (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // A t outside [0, 1] extrapolates: from 0 to 1 with t 1.5 a channel becomes 1.5. Alpha is
  // blended like the other channels.
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  // The weights add up to 1, so white gives 1 and a grey gives its own level. Alpha plays no part.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  // h, s and v in [0, 1]; alpha is ignored.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // Alpha 1. With hdr false the channels are clamped to [0, 1].
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  std::string ToString() const;

  // The operators treat alpha as a fourth channel: adding two opaque colours gives alpha 2, and
  // scaling by 0.5 halves the opacity as well.
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  constexpr Color& operator+=(const Color& y) { return *this = *this + y; }
  constexpr Color& operator-=(const Color& y) { return *this = *this - y; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  // Compares the floats exactly, so colours that reach the same shade by different arithmetic may
  // differ.
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to [0, 1], times 255, rounded to nearest.
  explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  // Dividing by 255 rather than 256 makes a full byte exactly 1.
  explicit constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  // t clamped; each channel truncated towards zero.
  static Color32 Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
  }

  std::string ToString() const;

  friend constexpr bool operator==(const Color32&, const Color32&) = default;

 private:
  // The clamp has to come before the cast: a channel of 2 becomes 255, where 510 cast to a byte
  // would wrap to 254. A channel of 0.2 gives 51.
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
  }
  // Wraps like a byte cast when t leaves [0, 1].
  static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    // The difference is taken as int, so it may be negative: from 20 to 10 with t 0.25 gives 17.5,
    // stored as 17.
    return static_cast<std::uint8_t>(detail::ToInt(from + (to - from) * t));
  }
};

}  // namespace engine
