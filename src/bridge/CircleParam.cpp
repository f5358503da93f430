/*
 * Runs the callbacks a countdown circle carries. Each method tests its callback first, so a circle
 * built without one can still be finished, tapped or closed with no effect.
 */
#include "bridge/CircleParam.h"

namespace HuntGame {

// The callbacks are taken by value and moved in; in closeAction(std::move(closeAction)) the inner
// name is the parameter.
CircleParam::CircleParam(TransformRef follow, float time, Callback<std::string> onFinish,
                         Callback<std::string, float> onClickSpeedUp, engine::Vector3 offset, std::string type,
                         Callback<> closeAction)
    : Follow(follow),
      Time(time),
      IconType(std::move(type)),
      Offset(offset),
      OnFinish(std::move(onFinish)),
      OnClickSpeedUp(std::move(onClickSpeedUp)),
      closeAction(std::move(closeAction)) {}

void CircleParam::Finish() { Finish(std::string()); }

// Nothing clears OnFinish here, so a second call reports again.
void CircleParam::Finish(const std::string& circleFinishInfo) {
  if (OnFinish.IsSet()) OnFinish(circleFinishInfo);
}

void CircleParam::ClickSpeedUp(const std::string& iconType, float speedUpTime) {
  if (OnClickSpeedUp.IsSet()) OnClickSpeedUp(iconType, speedUpTime);
}

void CircleParam::CloseAction() {
  if (closeAction.IsSet()) closeAction();
}

}  // namespace HuntGame
