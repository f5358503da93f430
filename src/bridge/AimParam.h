#pragma once
// The aim card over an animal. Shared between the program and the scripts.
#include "bridge/BridgeTypes.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class AimParam {
 public:
  AimParam() = default;
  AimParam(TransformRef follow, float time, engine::Vector3 offset, Callback<bool> onShowOrHide, int animalCardId,
           float animalWeightBase, int animalMapI);

  TransformRef Follow;
  float Time = 0;
  engine::Vector3 Offset;
  Callback<bool> OnShowOrHide;
  // Set by the script side once it has drawn the card.
  Callback<> OnClose;
  int AnimalCardId = 0;
  float AnimalWeightBase = 0;
  int AnimalMapI = 0;

  void OnShowOrHideUI(bool val);
  void CloseUI();
};

}  // namespace HuntGame
