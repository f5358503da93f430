#pragma once
// A progress bar with an emotion icon; copied when passed, and copies share the finish callback.
#include <string>

#include "bridge/BridgeTypes.h"

namespace HuntGame {

struct ProgressBarParam {
  ProgressBarParam() = default;
  ProgressBarParam(TransformRef follow, std::string emo, float time, Callback<> onFinish);

  TransformRef Follow;
  float Time = 0;
  std::string Emo;
  Callback<> onFinish;

  void Finish();
};

}  // namespace HuntGame
