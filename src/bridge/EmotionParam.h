#pragma once
// An emotion bubble; copied when passed, and copies share the finish callback.
#include <string>

#include "bridge/BridgeTypes.h"

namespace HuntGame {

struct EmotionParam {
  EmotionParam() = default;
  EmotionParam(TransformRef follow, std::string emo, float time, Callback<> onFinish, bool showBg = true);

  TransformRef Follow;
  std::string Emo;
  float Time = 0;
  bool showBg = true;
  Callback<> onFinish;

  void Finish();
};

}  // namespace HuntGame
