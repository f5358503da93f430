#pragma once
// The other platform's review; on this program it only reports that it cannot run.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace HuntGame {

class IosInAppReview : public engine::Behaviour {
  ENGINE_COMPONENT(IosInAppReview, engine::Behaviour)

 public:
  // Made on first use, on a persistent object "IosInAppReview".
  static IosInAppReview* Instance();
  void GoToComment();

 private:
  static inline engine::Ref<IosInAppReview> s_Instance;
};

}  // namespace HuntGame
