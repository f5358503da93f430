#pragma once
// Scene objects by path, inactive ones included below a root of the active scene, and clearing that scene.
#include <string_view>

namespace engine {
class GameObject;
}

namespace HuntGame {

class GameObjectUtil {
 public:
  // An active object by the global lookup; else, for "root/rest", the rest below the root of that name (inactive
  // objects too); for a single name, the root of that name.
  static engine::GameObject* FindGameObject(std::string_view path);
  // The first root of the active scene, in root order, named exactly so.
  static engine::GameObject* FindRootGameObject(std::string_view path);
  // Destroys at once every root of the active scene with everything below it. The caller's own object may be
  // among them: its memory lives until the end of the frame.
  static void DestroyAllGameObject();
};

}  // namespace HuntGame
