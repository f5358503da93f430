/*
 * Keeps a colour as three integer channels and converts it to and from the engine's float colour.
 * Fractions are scaled by each channel's maximum and rounded on the way in, and divided by it on
 * the way out. The stepping methods share two static helpers that change a channel through a
 * reference.
 */
#include "util/HsvColor.h"

#include <cstdlib>

#include "platform/engine/Mathf.h"

namespace HuntGame {

namespace {
// The channels wrap like 32-bit integers when a step leaves their range.
int Wrap(std::int64_t value) { return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))); }
}  // namespace

void HsvColor::Set(int h_, int s_, int v_) {
  h = h_;
  s = s_;
  v = v_;
}

void HsvColor::Set(const HsvColor& color) { Set(color.h, color.s, color.v); }

void HsvColor::Set(const engine::Color& color) {
  float fh = 0, fs = 0, fv = 0;
  engine::Color::RGBToHSV(color, fh, fs, fv);
  h = engine::Mathf::RoundToInt(fh * maxH);
  s = engine::Mathf::RoundToInt(fs * maxS);
  v = engine::Mathf::RoundToInt(fv * maxV);
}

void HsvColor::SetH(float value) { h = engine::Mathf::RoundToInt(value * maxH); }
void HsvColor::SetS(float value) { s = engine::Mathf::RoundToInt(value * maxS); }
void HsvColor::SetV(float value) { v = engine::Mathf::RoundToInt(value * maxV); }

engine::Color HsvColor::ToRGB() const { return engine::Color::HSVToRGB(H(), S(), V(), true); }

std::string HsvColor::ToString() const {
  return "(" + std::to_string(h) + ", " + std::to_string(s) + ", " + std::to_string(v) + ")";
}

// Both bounds can be results: a value already equal to max stays there. With 0 to 359, 350 + 20
// gives 370, which lies 11 above max; one range is taken off and 11 remains.
void HsvColor::Loop(int& c, int delta, int min, int max) {
  if (max <= min) return;
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  // The addition is a 32-bit one; the folding below cannot overflow in 64 bits.
  std::int64_t x = Wrap(static_cast<std::int64_t>(c) + delta);
  // The subtracting and adding loops, each in one step.
  if (x > max) x -= ((x - max) + range - 1) / range * range;
  // The division rounds up, so the fewest whole ranges are added: -5 becomes 354 with 0 to 359.
  if (x < min) x += ((min - x) + range - 1) / range * range;
  c = Wrap(x);
}

void HsvColor::Pingpong(int& c, int& sign, int delta, int min, int max) {
  if (max <= min) return;
  const std::int64_t range = static_cast<std::int64_t>(max) - min;
  // With a range of 359, a delta of 400 gives n = 1 and a rest of 41; n is odd, so the channel
  // moves back by 41.
  const std::int64_t n = delta / range;
  sign = (n % 2 != 0) ? -1 : 1;
  const std::int64_t rest = std::llabs(static_cast<std::int64_t>(delta) - n * range);
  c = Wrap(static_cast<std::int64_t>(c) + rest * sign);
}

}  // namespace HuntGame
