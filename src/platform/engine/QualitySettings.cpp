/*
 * Checks both scales before storing either, so a refused call leaves the previous pair whole:
 * (0.5, 0) changes nothing, while (0.5, 2) stores 0.5 and 1.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"

namespace engine {

void QualitySettings::DynamicResolutionScale(float widthScale, float heightScale) {
  for (float s : {widthScale, heightScale}) {
    if (!std::isfinite(s) || s <= 0) {
      Debug::LogWarning("QualitySettings.DynamicResolutionScale: refused scale " + std::to_string(widthScale) + " x " +
                        std::to_string(heightScale));
      return;
    }
  }
  dynamicWidthScale = std::min(widthScale, 1.0f);
  dynamicHeightScale = std::min(heightScale, 1.0f);
}

}  // namespace engine
