#pragma once
// Relays a button's pointer-down and pointer-up to callbacks that the scripts set.
#include <functional>

#include "platform/engine/Component.h"

namespace HuntGame {

class ButtonPointEvent : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonPointEvent, engine::Behaviour)

  ButtonPointEvent() = default;

  std::function<void()> downAction;
  std::function<void()> upAction;

  void OnDown() {
    if (downAction) downAction();
  }
  void OnUp() {
    if (upAction) upAction();
  }
};

}  // namespace HuntGame
