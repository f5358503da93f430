#pragma once
// Base of the game's singleton components. The instance is found in the loaded scenes on first use and
// kept as a weak handle, so a destroyed instance is looked up again. Main thread only.
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace HuntGame {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // Empty, with an error logged, while no T is in the loaded scenes; the next call searches again.
  static T* instance() {
    if (T* kept = s_Instance.Get()) return kept;
    T* found = engine::Engine::Current() != nullptr ? engine::FindObjectOfType<T>() : nullptr;
    if (found == nullptr) {
      engine::Debug::LogError("Cannot find singleton instance of " + std::string(T::StaticType().name) +
                              " in scene or resources");
      return nullptr;
    }
    s_Instance = found;
    return found;
  }

 private:
  static inline engine::Ref<T> s_Instance;
};

}  // namespace HuntGame
