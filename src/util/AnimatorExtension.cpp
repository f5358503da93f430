/*
 * Finds a clip's length by scanning the controller's clips anew on each call; a null animator
 * gives 0, as does an unknown name.
 */
#include "util/AnimatorExtension.h"

#include "platform/engine/Animator.h"

namespace HuntGame {

float AnimatorExtension::AnimationTime(const engine::Animator* animator, std::string_view animationName) {
  if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return 0.0f;
  for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
    if (clip->name() == animationName) return clip->length();
  return 0.0f;
}

}  // namespace HuntGame
