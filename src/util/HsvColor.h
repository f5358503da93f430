#pragma once
// A mutable colour as integer hue (0-359), saturation and value (0-255), with wrapping and bouncing steps.
// The hue scale is 359: the fraction is h / 359, so 0 and 359 are the same hue.
#include <cstdint>
#include <string>

#include "platform/engine/Color.h"

namespace HuntGame {

class HsvColor {
 public:
  static constexpr int minH = 0;
  static constexpr int maxH = 359;
  static constexpr int minS = 0;
  static constexpr int maxS = 255;
  static constexpr int minV = 0;
  static constexpr int maxV = 255;

  int h = 0;
  int s = 0;
  int v = 0;
  // The direction left by the last bouncing step of each channel.
  int signH = 1;
  int signS = 1;
  int signV = 1;

  HsvColor() = default;
  HsvColor(int h_, int s_, int v_) : h(h_), s(s_), v(v_) {}
  // Copies h, s and v; the signs start at 1.
  HsvColor(const HsvColor& color) : h(color.h), s(color.s), v(color.v) {}
  HsvColor& operator=(const HsvColor&) = delete;
  explicit HsvColor(const engine::Color& color) { Set(color); }

  // Stored unchanged, no clamping.
  void Set(int h_, int s_, int v_);
  void Set(const HsvColor& color);
  // Rounded (halves to even) from the colour's hue, saturation and value; alpha is dropped.
  void Set(const engine::Color& color);

  float H() const { return static_cast<float>(h) / maxH; }
  float S() const { return static_cast<float>(s) / maxS; }
  float V() const { return static_cast<float>(v) / maxV; }
  void SetH(float value);
  void SetS(float value);
  void SetV(float value);

  // Alpha 1, unclamped.
  engine::Color ToRGB() const;
  engine::Color rgb() const { return ToRGB(); }
  void SetRgb(const engine::Color& color) { Set(color); }

  // Adds delta, then folds the channel back into [min, max] by steps of max - min. With max <= min the
  // channel is left unchanged: there is no range to fold into.
  void LoopH(int delta, int min = minH, int max = maxH) { Loop(h, delta, min, max); }
  void LoopS(int delta, int min = minS, int max = maxS) { Loop(s, delta, min, max); }
  void LoopV(int delta, int min = minV, int max = maxV) { Loop(v, delta, min, max); }
  // Moves by the remainder of delta over max - min, backwards when the quotient is odd; min only sets the
  // range. With max <= min the channel and its sign are left unchanged.
  void PingpongH(int delta, int min = minH, int max = maxH) { Pingpong(h, signH, delta, min, max); }
  void PingpongS(int delta, int min = minS, int max = maxS) { Pingpong(s, signS, delta, min, max); }
  void PingpongV(int delta, int min = minV, int max = maxV) { Pingpong(v, signV, delta, min, max); }

  // "(h, s, v)".
  std::string ToString() const;

 private:
  static void Loop(int& c, int delta, int min, int max);
  static void Pingpong(int& c, int& sign, int delta, int min, int max);
};

}  // namespace HuntGame
