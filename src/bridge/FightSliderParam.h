#pragma once
// The slider comparing a hunter's and an animal's fight values; the two values travel beside it.
// Shared between the program and the scripts.
#include <string>

#include "bridge/BridgeTypes.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class FightSliderParam {
 public:
  FightSliderParam() = default;
  FightSliderParam(TransformRef follow, float time, engine::Vector3 offset, Callback<> onClose,
                   Callback<bool, float, float, float> onShowOrHide, std::string type = "");

  TransformRef Follow;
  float Time = 0;
  std::string IconType;
  engine::Vector3 Offset;
  Callback<> OnClose;
  Callback<bool, float, float, float> OnShowOrHide;
};

}  // namespace HuntGame
