#pragma once
// Clip lengths of an animator's controller, by clip name.
#include <string_view>

namespace engine {
class Animator;
}

namespace HuntGame {

class AnimatorExtension {
 public:
  // The length in seconds of the first clip of the controller, in its clip order, named exactly so; 0 when
  // none is, or the animator has no controller.
  static float AnimationTime(const engine::Animator* animator, std::string_view animationName);
};

}  // namespace HuntGame
