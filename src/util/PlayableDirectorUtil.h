#pragma once
// Binds a scene object or an animator to a named animation track of a timeline director.
#include <string_view>

namespace engine {
class Animator;
class GameObject;
class Object;
class PlayableDirector;
}  // namespace engine

namespace HuntGame {

class PlayableDirectorUtil {
 public:
  // Binds to the last animation track of the director's timeline whose stream name is trackName; with no
  // such track (or no timeline) nothing is bound.
  static void SetBind(engine::PlayableDirector* pd, std::string_view trackName, engine::Object* willBind);
  static void SetBindGameObject(engine::PlayableDirector* pd, std::string_view trackName, engine::GameObject* willBind);
  static void SetBindAnimator(engine::PlayableDirector* pd, std::string_view trackName, engine::Animator* willBind);
};

}  // namespace HuntGame
