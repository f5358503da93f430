/*
 * Stores a progress bar's settings and passes its end on to onFinish, if one was given.
 */
#include "bridge/ProgressBarParam.h"

namespace HuntGame {

ProgressBarParam::ProgressBarParam(TransformRef follow, std::string emo, float time, Callback<> onFinish)
    : Follow(follow), Time(time), Emo(std::move(emo)), onFinish(std::move(onFinish)) {}

void ProgressBarParam::Finish() {
  if (onFinish.IsSet()) onFinish();
}

}  // namespace HuntGame
