#pragma once
// The aim card over an animal: full size up to CamDstMin from CamPos, shrinking linearly to CamScaleMin at
// CamDstMax and beyond, times TargetRarityScale.
#include "launch/WorldUIComponentCs.h"

namespace HuntGame {

class WorldUIComponentCsAimUi : public WorldUIComponentCs {
  ENGINE_COMPONENT(WorldUIComponentCsAimUi, WorldUIComponentCs)

  WorldUIComponentCsAimUi() = default;
  WorldUIComponentCsAimUi(const WorldUIComponentCsAimUi&) = default;

  static void RegisterType();

  engine::Vector3 CamPos = engine::Vector3::zero();
  float CamScaleMax = 1;
  float CamScaleMin = 0.6f;
  float CamDstMin = 17;
  float CamDstMax = 35;
  float TargetRarityScale = 1;

  float GetExtraScale() override;
};

}  // namespace HuntGame
