/*
 * Computes eased values. From a time t, a begin b, a change c and a duration d, a curve gives b at
 * t = 0 and b + c at t = d, up to rounding. Time goes through GetTime first, so a t past d gives
 * the end value. The in-out curves join an in half and an out half at the middle. Nothing is kept
 * between calls, and d is a divisor, so it must not be 0.
 */
#include "platform/packages/Easing.h"

#include <cmath>

namespace pkg {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

float Pow2(float e) { return std::pow(2.0f, e); }

// Amplitude and phase of the elastic curves; p is already defaulted.
void ElasticShape(float c, float p, float& a, float& q) {
  // An amplitude below |c| would put c / a outside the range of asin, so a becomes c and q a
  // quarter period: 0.075 for p = 0.3.
  if (a == 0.0f || a < std::fabs(c)) {
    a = c;
    q = p / 4.0f;
  } else {
    // With a = 2 and c = 1, asin(0.5) is a twelfth of a turn, so q = p / 12.
    q = p / kTwoPi * std::asin(c / a);
  }
}

}  // namespace

float Easing::Linear(float t, float b, float c, float d) { return GetTime(t, d) * c / d + b; }

float Easing::Quad::easeIn(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  return c * x * x + b;
}
float Easing::Quad::easeOut(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  return -c * x * (x - 2.0f) + b;
}
float Easing::Quad::easeInOut(float t, float b, float c, float d) {
  // u runs from 0 to 2 and is 1 at the middle. At t = 0.75 d, u is 1.5 and the second branch gives
  // c / 2 * 1.75 = 0.875 c.
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u + b;
  return -c / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f) + b;
}

float Easing::Cubic::easeIn(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  return c * x * x * x + b;
}
float Easing::Cubic::easeOut(float t, float b, float c, float d) {
  // v runs from -1 to 0, so its cube plus 1 rises from 0 to 1; halfway it is -0.125 + 1 = 0.875.
  const float v = GetTime(t, d) / d - 1.0f;
  return c * (v * v * v + 1.0f) + b;
}
float Easing::Cubic::easeInOut(float t, float b, float c, float d) {
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u + b;
  // w runs from -1 to 0 over the second half. At the middle both branches give c / 2, so the curve
  // does not jump.
  const float w = u - 2.0f;
  return c / 2.0f * (w * w * w + 2.0f) + b;
}

float Easing::Quart::easeIn(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  return c * x * x * x * x + b;
}
float Easing::Quart::easeOut(float t, float b, float c, float d) {
  const float v = GetTime(t, d) / d - 1.0f;
  // An even power loses the sign of v, hence the negated c: halfway gives -(0.0625 - 1) = 0.9375
  // of c.
  return -c * (v * v * v * v - 1.0f) + b;
}
float Easing::Quart::easeInOut(float t, float b, float c, float d) {
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u * u + b;
  const float w = u - 2.0f;
  return -c / 2.0f * (w * w * w * w - 2.0f) + b;
}

float Easing::Quint::easeIn(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  return c * x * x * x * x * x + b;
}
float Easing::Quint::easeOut(float t, float b, float c, float d) {
  const float v = GetTime(t, d) / d - 1.0f;
  return c * (v * v * v * v * v + 1.0f) + b;
}
float Easing::Quint::easeInOut(float t, float b, float c, float d) {
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * u * u * u * u * u + b;
  const float w = u - 2.0f;
  return c / 2.0f * (w * w * w * w * w + 2.0f) + b;
}

float Easing::Sine::easeIn(float t, float b, float c, float d) {
  // The cosine falls from 1 to 0 over a quarter turn, so adding c puts the start at b.
  return -c * std::cos(GetTime(t, d) / d * kHalfPi) + c + b;
}
float Easing::Sine::easeOut(float t, float b, float c, float d) {
  return c * std::sin(GetTime(t, d) / d * kHalfPi) + b;
}
float Easing::Sine::easeInOut(float t, float b, float c, float d) {
  return -c / 2.0f * (std::cos(kPi * GetTime(t, d) / d) - 1.0f) + b;
}

float Easing::Expo::easeIn(float t, float b, float c, float d) {
  t = GetTime(t, d);
  // The power is still 2^-10 here, about 0.001 of c, so the start is returned exactly.
  if (t == 0.0f) return b;
  return c * Pow2(10.0f * (t / d - 1.0f)) + b;
}
float Easing::Expo::easeOut(float t, float b, float c, float d) {
  t = GetTime(t, d);
  // GetTime returns d itself for later times, so the exact comparison catches the end, where the
  // power would leave 1/1024 of c missing.
  if (t == d) return b + c;
  return c * (1.0f - Pow2(-10.0f * t / d)) + b;
}
float Easing::Expo::easeInOut(float t, float b, float c, float d) {
  t = GetTime(t, d);
  if (t == 0.0f) return b;
  if (t == d) return b + c;
  const float u = t / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * Pow2(10.0f * (u - 1.0f)) + b;
  return c / 2.0f * (2.0f - Pow2(-10.0f * (u - 1.0f))) + b;
}

float Easing::Circ::easeIn(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  // A quarter circle: x = 0.6 gives 1 - sqrt(0.64) = 0.2 of c. Past x = 1 the root would be of a
  // negative number; GetTime prevents that.
  return -c * (std::sqrt(1.0f - x * x) - 1.0f) + b;
}
float Easing::Circ::easeOut(float t, float b, float c, float d) {
  const float v = GetTime(t, d) / d - 1.0f;
  return c * std::sqrt(1.0f - v * v) + b;
}
float Easing::Circ::easeInOut(float t, float b, float c, float d) {
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + b;
  const float w = u - 2.0f;
  return c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float Easing::Back::easeIn(float t, float b, float c, float d, float s) {
  if (s == 0.0f) s = kDefaultOvershoot;
  const float x = GetTime(t, d) / d;
  // Negative while x < s / (s + 1), about 0.63 at the default, so the value first moves away from
  // the end: about -0.088 of c at x = 0.5.
  return c * x * x * ((s + 1.0f) * x - s) + b;
}
float Easing::Back::easeOut(float t, float b, float c, float d, float s) {
  if (s == 0.0f) s = kDefaultOvershoot;
  const float v = GetTime(t, d) / d - 1.0f;
  return c * (v * v * ((s + 1.0f) * v + s) + 1.0f) + b;
}
float Easing::Back::easeInOut(float t, float b, float c, float d, float s) {
  if (s == 0.0f) s = kDefaultOvershoot;
  // Each half covers only c / 2, which would shrink the overshoot; the factor raises the default
  // to about 2.595.
  s *= 1.525f;
  const float u = GetTime(t, d) / (d / 2.0f);
  if (u < 1.0f) return c / 2.0f * (u * u * ((s + 1.0f) * u - s)) + b;
  const float w = u - 2.0f;
  return c / 2.0f * (w * w * ((s + 1.0f) * w + s) + 2.0f) + b;
}

float Easing::Bounce::easeOut(float t, float b, float c, float d) {
  const float x = GetTime(t, d) / d;
  float y;
  if (x < 1.0f / 2.75f) {
    // 7.5625 is 2.75 squared, so this parabola reaches 1 at x = 1 / 2.75.
    y = 7.5625f * x * x;
  } else if (x < 2.0f / 2.75f) {
    const float k = x - 1.5f / 2.75f;
    // At either edge k is 0.5 / 2.75 in size and adds 0.25, so the arcs meet at 1. The later ones
    // work alike, dipping to 0.9375 and 0.984375.
    y = 7.5625f * k * k + 0.75f;
  } else if (x < 2.5f / 2.75f) {
    const float k = x - 2.25f / 2.75f;
    y = 7.5625f * k * k + 0.9375f;
  } else {
    const float k = x - 2.625f / 2.75f;
    y = 7.5625f * k * k + 0.984375f;
  }
  return y * c + b;
}
float Easing::Bounce::easeIn(float t, float b, float c, float d) {
  // Ease-out run backwards in time and turned over; b is added once, here, so the inner call
  // begins at 0.
  return c - easeOut(d - GetTime(t, d), 0.0f, c, d) + b;
}
float Easing::Bounce::easeInOut(float t, float b, float c, float d) {
  t = GetTime(t, d);
  // Each half runs a full curve at double speed and half height; the second starts from c / 2.
  if (t < d / 2.0f) return easeIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
  return easeOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c / 2.0f + b;
}

float Easing::Elastic::easeIn(float t, float b, float c, float d, float a, float p) {
  t = GetTime(t, d);
  if (t == 0.0f) return b;
  const float x = t / d;
  if (x == 1.0f) return b + c;
  if (p == 0.0f) p = d * 0.3f;
  float q;
  ElasticShape(c, p, a, q);
  const float v = x - 1.0f;
  // At v = 0 the sine is -c / a, so the swing ends on b + c.
  return b - a * Pow2(10.0f * v) * std::sin((v * d - q) * kTwoPi / p);
}
float Easing::Elastic::easeOut(float t, float b, float c, float d, float a, float p) {
  t = GetTime(t, d);
  if (t == 0.0f) return b;
  const float x = t / d;
  if (x == 1.0f) return b + c;
  if (p == 0.0f) p = d * 0.3f;
  float q;
  ElasticShape(c, p, a, q);
  return a * Pow2(-10.0f * x) * std::sin((x * d - q) * kTwoPi / p) + c + b;
}
float Easing::Elastic::easeInOut(float t, float b, float c, float d, float a, float p) {
  t = GetTime(t, d);
  if (t == 0.0f) return b;
  const float u = t / (d / 2.0f);
  if (u == 2.0f) return b + c;
  if (p == 0.0f) p = d * 0.45f;
  float q;
  ElasticShape(c, p, a, q);
  const float w = u - 1.0f;
  // w runs from -1 to 1; at w = 0 both branches give b + c / 2.
  if (u < 1.0f) return b - 0.5f * a * Pow2(10.0f * w) * std::sin((w * d - q) * kTwoPi / p);
  return 0.5f * a * Pow2(-10.0f * w) * std::sin((w * d - q) * kTwoPi / p) + c + b;
}

}  // namespace pkg
