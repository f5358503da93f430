#pragma once
// Liveness of engine objects as the game code tests it.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace HuntGame {

class EngineObjectExtension {
 public:
  // True when target is null or destroyed. A pointer is only safe to ask about within the frame it was
  // destroyed in (the memory goes at the frame's end); keep a Ref across frames.
  static bool IsNull(const engine::Object* target) { return target == nullptr || !target->IsAlive(); }
  template <class T>
  static bool IsNull(const engine::Ref<T>& target) {
    return target.Get() == nullptr;
  }
};

}  // namespace HuntGame
