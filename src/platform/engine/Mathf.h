/*
 * Gives scalar helpers that other code can build on: clamping, interpolation, wrapping of angles,
 * stepping towards a target and powers of two. The angle functions work in degrees and rest on
 * Repeat and DeltaAngle, while the blends with a limited t rest on Clamp01. Nothing is stored
 * between calls; SmoothDamp keeps its velocity in a variable of the caller.
 */
#pragma once
// Single-precision scalar math with the engine's rounding and tolerance rules.
#include <bit>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace engine {

namespace detail {
// Fixed-point text without locale; NaN and infinities read "NaN", "Infinity", "-Infinity".
void AppendFixed(std::string& out, float value, int decimals);

// NaN and values outside int answer INT_MIN, as the hardware conversion does, instead of undefined behaviour.
inline int ToInt(float f) {
  // Written as a negated range test because NaN fails both comparisons and so lands here too. The
  // upper bound is 2^31 and exclusive, since INT_MAX itself has no exact float.
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT_MIN;
  return static_cast<int>(f);
}
}  // namespace detail

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 57.29578f;
  // The smallest positive float, not the gap between 1 and the next float that numeric_limits
  // calls epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Abs(float f) { return std::fabs(f); }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // An empty list answers 0.
  static constexpr float Min(std::initializer_list<float> values) { return Pick(values, true); }
  static constexpr float Max(std::initializer_list<float> values) { return Pick(values, false); }
  static constexpr int Min(std::initializer_list<int> values) { return Pick(values, true); }
  static constexpr int Max(std::initializer_list<int> values) { return Pick(values, false); }

  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float p) { return std::log(f) / std::log(p); }
  static float Log10(float f) { return std::log10(f); }

  static float Ceil(float f) { return std::ceil(f); }
  static float Floor(float f) { return std::floor(f); }
  // Halves go to the even neighbour (default rounding mode).
  static float Round(float f) { return std::nearbyint(f); }
  static int CeilToInt(float f) { return detail::ToInt(std::ceil(f)); }
  static int FloorToInt(float f) { return detail::ToInt(std::floor(f)); }
  static int RoundToInt(float f) { return detail::ToInt(std::nearbyint(f)); }

  // Zero counts as positive, so the answer is never 0.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // NaN fails both comparisons and is returned unchanged.
  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Also works on a falling range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75. Equal ends
  // answer 0 instead of dividing by zero.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Floor rather than truncation keeps negative input in range: t = -1, length = 3 gives -1 + 3 =
  // 2. The clamp catches rounding at the ends, and a tiny negative t can come out as length
  // itself.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // Folds a period of twice the length: t = 4, length = 3 gives 3 - |4 - 3| = 2.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // In [-180, 180].
  static float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it stays 340 and becomes -20,
    // the shorter way round.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  // The first test prevents overshoot. A negative maxDelta never passes it and moves current away
  // from target.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not target, to take the short way. From 350 to 10 with maxDelta 5
    // this is MoveTowards(350, 370, 5) = 355; the result is not wrapped to 0..360.
    return MoveTowards(current, current + delta, maxDelta);
  }

  // The cubic 3t² - 2t³ is flat at both ends, so motion starts and stops gently: t = 0.25 becomes
  // 0.15625.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring. The time step is explicit: there is no global clock here.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    // The floor keeps the division below finite, and keeps maxSpeed * smoothTime from becoming
    // infinity times zero when the speed is unlimited.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x). It stays between 0 and 1 for x >= 0, so a long time
    // step cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance is what limits the speed. With an infinite maxSpeed the clamp changes
    // nothing.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // Must follow temp, which needs the old velocity. The caller has to pass the same variable
    // again on the next step.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    const float output = (current - change) + (change + temp) * decay;
    const float toTarget = target - current;
    // The step went past the target, so it ends exactly there with no velocity left to swing back.
    if ((toTarget > 0.0f && output > target) || (toTarget < 0.0f && output < target)) {
      currentVelocity = 0.0f;
      return target;
    }
    return output;
  }
  // Without maxSpeed: the fifth argument is the time step.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
  }

  // The tolerance grows with the larger magnitude: around 1000 it is about 0.001. Near zero the
  // Epsilon term takes over, so that 0 and 0 still pass the strict comparison.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }

  // value & (value - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8. Zero would pass
  // that test, hence value > 0.
  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Values below 1 answer 0.
  static constexpr int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
  }
  // A value halfway between two powers answers the larger.
  static constexpr int ClosestPowerOfTwo(int value) {
    // For 5 the neighbours are 4 and 8, and 1 < 3 picks 4. For 6 both distances are 2, and the
    // strict comparison picks 8.
    const int next = NextPowerOfTwo(value);
    const int prev = next >> 1;
    return value - prev < next - value ? prev : next;
  }

 private:
  // Starts from the first element rather than 0, so a list of only negative values has a correct
  // maximum.
  template <class T>
  static constexpr T Pick(std::initializer_list<T> values, bool lowest) {
    if (values.size() == 0) return T{};
    T best = *values.begin();
    for (T v : values)
      if (lowest ? v < best : v > best) best = v;
    return best;
  }
};

}  // namespace engine
