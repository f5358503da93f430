#pragma once
// Render-resolution scaling of the quality settings, for the scripts.
#include "platform/engine/Component.h"
#include "platform/engine/QualitySettings.h"

namespace HuntSim {

class QualityUtil : public engine::Component {
  ENGINE_COMPONENT(QualityUtil, engine::Component)
 public:
  static float resolutionScalingFixedDPIFactor() { return engine::QualitySettings::resolutionScalingFixedDPIFactor; }
  static void SetResolutionScalingFixedDPIFactor(float value) {
    engine::QualitySettings::resolutionScalingFixedDPIFactor = value;
  }
  // The same scale in width and height.
  static void SetAutoDynamicResolution(float vaule) { engine::QualitySettings::DynamicResolutionScale(vaule, vaule); }
};

}  // namespace HuntSim
