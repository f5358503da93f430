#pragma once
// The device screen as the host describes it: size in pixels, density and the safe area. Process-wide; the
// host or a test sets it, the UI reads it.
#include "platform/engine/Geometry.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The full screen unless set otherwise.
  static Rect safeArea();

  static void SetResolution(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(const Rect& area);
  // 1080 x 1920 at 420 dpi, safe area the full screen.
  static void Reset();
};

}  // namespace engine
