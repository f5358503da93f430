#pragma once
// The render quality knobs the game writes. Nothing is rendered; the values are kept for readers and tests.
namespace engine {

class QualitySettings {
 public:
  // Scales the render resolution on fixed-density screens.
  static inline float resolutionScalingFixedDPIFactor = 1.0f;
  // The last dynamic-resolution scale of the render buffers, per axis, in (0, 1].
  static inline float dynamicWidthScale = 1.0f;
  static inline float dynamicHeightScale = 1.0f;
  // A scale that is not finite or not above 0 is refused with a warning; one above 1 becomes 1.
  static void DynamicResolutionScale(float widthScale, float heightScale);
  static void Reset() {
    resolutionScalingFixedDPIFactor = 1.0f;
    dynamicWidthScale = 1.0f;
    dynamicHeightScale = 1.0f;
  }
};

}  // namespace engine
