/*
 * Holds the values of an aim card and relays its two callbacks, each of which is skipped while
 * unset.
 */
#include "bridge/AimParam.h"

namespace HuntGame {

AimParam::AimParam(TransformRef follow, float time, engine::Vector3 offset, Callback<bool> onShowOrHide,
                   int animalCardId, float animalWeightBase, int animalMapI)
    : Follow(follow),
      Time(time),
      Offset(offset),
      OnShowOrHide(std::move(onShowOrHide)),
      AnimalCardId(animalCardId),
      AnimalWeightBase(animalWeightBase),
      AnimalMapI(animalMapI) {}

void AimParam::OnShowOrHideUI(bool val) {
  if (OnShowOrHide.IsSet()) OnShowOrHide(val);
}

// The constructor takes no OnClose, so a close before one is assigned does nothing.
void AimParam::CloseUI() {
  if (OnClose.IsSet()) OnClose();
}

}  // namespace HuntGame
