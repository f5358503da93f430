#pragma once
// Relays a button's pointer-down and pointer-up to callbacks that the scripts set.
#include "platform/engine/Component.h"
#include "platform/script/Delegate.h"

namespace HuntGame {

class ButtonPointEvent : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonPointEvent, engine::Behaviour)

  ButtonPointEvent() = default;

  // Script functions or C++ callbacks; a script function whose environment is gone reads unset.
  script::Delegate<void()> downAction;
  script::Delegate<void()> upAction;

  void OnDown() {
    if (downAction) downAction();
  }
  void OnUp() {
    if (upAction) upAction();
  }
};

}  // namespace HuntGame
