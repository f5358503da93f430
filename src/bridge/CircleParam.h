#pragma once
// A countdown circle over a transform, optionally with an icon the player taps to speed the action up.
// Shared between the program and the scripts.
#include <string>

#include "bridge/BridgeTypes.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class CircleParam {
 public:
  CircleParam() = default;
  CircleParam(TransformRef follow, float time, Callback<std::string> onFinish,
              Callback<std::string, float> onClickSpeedUp, engine::Vector3 offset, std::string type = "",
              Callback<> closeAction = {});

  TransformRef Follow;
  float Time = 0;
  std::string IconType;
  engine::Vector3 Offset;
  Callback<std::string> OnFinish;
  Callback<std::string, float> OnClickSpeedUp;
  Callback<> closeAction;

  // Finish() passes the empty string.
  void Finish();
  void Finish(const std::string& circleFinishInfo);
  void ClickSpeedUp(const std::string& iconType, float speedUpTime);
  void CloseAction();
};

}  // namespace HuntGame
