#include "launch/WorldUIComponentCsAimUi.h"

#include "platform/engine/Mathf.h"

namespace HuntGame {

void WorldUIComponentCsAimUi::RegisterType() {
  engine::ComponentTypes::Register<WorldUIComponentCsAimUi>("HuntGame.WorldUIComponentCsAimUi")
      .Field("CamPos", &WorldUIComponentCsAimUi::CamPos)
      .Field("CamScaleMax", &WorldUIComponentCsAimUi::CamScaleMax)
      .Field("CamScaleMin", &WorldUIComponentCsAimUi::CamScaleMin)
      .Field("CamDstMin", &WorldUIComponentCsAimUi::CamDstMin)
      .Field("CamDstMax", &WorldUIComponentCsAimUi::CamDstMax)
      .Field("TargetRarityScale", &WorldUIComponentCsAimUi::TargetRarityScale);
}

float WorldUIComponentCsAimUi::GetExtraScale() {
  float k = 0;
  // Without a target there is no distance: the card keeps its near size.
  if (const engine::Transform* followed = target.Get()) {
    const float d = engine::Vector3::Distance(CamPos, followed->position());
    const float span = CamDstMax - CamDstMin;
    // Equal distances would divide 0 by 0: the card is near below CamDstMin and far from there on.
    k = span != 0 ? engine::Mathf::Clamp01((d - CamDstMin) / span) : (d < CamDstMin ? 0.0f : 1.0f);
  }
  return (CamScaleMax + (CamScaleMin - CamScaleMax) * k) * TargetRarityScale;
}

}  // namespace HuntGame
