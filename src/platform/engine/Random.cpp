/*
 * Turns 32-bit draws from a seeded generator into floats, bounded integers and points on or in a
 * sphere or circle. The static calls go to the installed source, or to a default built on first
 * use, and the shape functions draw through those same calls. They therefore share one sequence,
 * and an added, dropped or reordered draw shifts every later result.
 */
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

XoshiroRandom& DefaultSource() {
  static XoshiroRandom source(0);
  return source;
}

RandomSource* g_Source = nullptr;

}  // namespace

XoshiroRandom::XoshiroRandom(std::uint32_t seed) { InitState(seed); }

void XoshiroRandom::InitState(std::uint32_t seed) {
  std::uint64_t sm = seed;
  const std::uint64_t a = SplitMix64(sm);
  const std::uint64_t b = SplitMix64(sm);
  m_State[0] = static_cast<std::uint32_t>(a);
  m_State[1] = static_cast<std::uint32_t>(a >> 32);
  m_State[2] = static_cast<std::uint32_t>(b);
  m_State[3] = static_cast<std::uint32_t>(b >> 32);
  // The all-zero state would only ever answer zero.
  if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

// The result comes from s[1] as it stood before the update, so it must be computed first.
std::uint32_t XoshiroRandom::NextUInt() {
  std::uint32_t* s = m_State;
  const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float XoshiroRandom::Value() {
  // Divides by 2^24 - 1 rather than 2^24 so that 1 itself can come out.
  const float v = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
  return std::min(v, 1.0f);
}

float XoshiroRandom::Range(float a, float b) {
  const float v = Value();
  // a + (b - a) can round away from b; the top draw must give b exactly.
  if (v >= 1.0f) return b;
  const float r = a + (b - a) * v;
  // Rounding can step just outside the interval; min and max order the bounds because a may exceed
  // b.
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

int XoshiroRandom::Range(int a, int b) {
  // An empty range returns without using up a draw.
  if (b <= a) return a;
  // At most 2^32 - 1, so it fits the 32-bit draw; Lemire's multiply-shift, rejecting the biased low products.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
  // The high 32 bits of the product are the offset, the low 32 decide rejection. With span 6, draw
  // 0x80000001 gives 3 * 2^32 + 6: offset 3, low 6, accepted.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, 4 for span 6, so draw 0x80000000 with low 0 is redrawn. It is below
    // span, so a low of span or more skips the division.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

RandomSource& Random::Source() { return g_Source ? *g_Source : DefaultSource(); }

void Random::SetSource(RandomSource* source) { g_Source = source; }

float Random::Value() { return Source().Value(); }
float Random::Range(float a, float b) { return Source().Range(a, b); }
int Random::Range(int a, int b) { return Source().Range(a, b); }
void Random::InitState(std::uint32_t seed) { Source().InitState(seed); }

Vector3 Random::onUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform z does not crowd the poles.
  const float z = Range(-1.0f, 1.0f);
  const float theta = Range(0.0f, kTwoPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vector3(r * std::cos(theta), r * std::sin(theta), z);
}

Vector3 Random::insideUnitSphere() {
  const Vector3 p = onUnitSphere();
  // The cube root keeps the points uniform in volume rather than crowded at the centre.
  const float r = std::cbrt(Value());
  return Vector3(p.x * r, p.y * r, p.z * r);
}

Vector2 Random::insideUnitCircle() {
  const float theta = Range(0.0f, kTwoPi);
  // Area grows with the radius squared: a draw of 0.25 gives radius 0.5, which encloses a quarter
  // of the disc.
  const float r = std::sqrt(Value());
  return Vector2(r * std::cos(theta), r * std::sin(theta));
}

}  // namespace engine
