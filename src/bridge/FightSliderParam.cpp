/*
 * Builds a fight slider's record; its callbacks are only stored here, for whoever holds the record
 * to test and call.
 */
#include "bridge/FightSliderParam.h"

namespace HuntGame {

FightSliderParam::FightSliderParam(TransformRef follow, float time, engine::Vector3 offset, Callback<> onClose,
                                   Callback<bool, float, float, float> onShowOrHide, std::string type)
    : Follow(follow),
      Time(time),
      IconType(std::move(type)),
      Offset(offset),
      OnClose(std::move(onClose)),
      OnShowOrHide(std::move(onShowOrHide)) {}

}  // namespace HuntGame
