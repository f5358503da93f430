/*
 * Groups the registration calls of the animation types into two functions, one for components and
 * one for assets, so that callers need not name each type.
 */
#include "platform/engine/Animator.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/SignalReceiver.h"

namespace engine::detail {

// Defined with the assets.
void RegisterAnimatorControllerAssetType();
void RegisterTimelineAssetType();

void RegisterAnimationComponentTypes() {
  Animator::RegisterType();
  PlayableDirector::RegisterType();
  SignalReceiver::RegisterType();
}

void RegisterAnimationAssetTypes() {
  RegisterAnimatorControllerAssetType();
  RegisterTimelineAssetType();
}

}  // namespace engine::detail
