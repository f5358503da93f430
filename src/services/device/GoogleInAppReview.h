#pragma once
// Runs the Play Store's in-app review flow: request, then launch, one logged line for each failure.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace HuntGame {

class GoogleInAppReview : public engine::Behaviour {
  ENGINE_COMPONENT(GoogleInAppReview, engine::Behaviour)

 public:
  // The last one created.
  static inline engine::Ref<GoogleInAppReview> Instance;

  void Awake() override;
  // Starts a review routine and returns at once; each call starts another.
  void OpenReview();

 private:
  engine::Routine Review();
};

}  // namespace HuntGame
