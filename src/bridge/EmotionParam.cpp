/*
 * Stores an emotion bubble's settings and reports its end through onFinish, doing nothing when no
 * callback was given.
 */
#include "bridge/EmotionParam.h"

namespace HuntGame {

EmotionParam::EmotionParam(TransformRef follow, std::string emo, float time, Callback<> onFinish, bool showBg)
    : Follow(follow), Emo(std::move(emo)), Time(time), showBg(showBg), onFinish(std::move(onFinish)) {}

void EmotionParam::Finish() {
  if (onFinish.IsSet()) onFinish();
}

}  // namespace HuntGame
