#pragma once
// Calls QuitCall once when the application quits.
#include <functional>

#include "platform/engine/Component.h"

namespace HuntGame {

class SaveCoreQuitNotify : public engine::Behaviour {
  ENGINE_COMPONENT(SaveCoreQuitNotify, engine::Behaviour)

  void OnApplicationQuit() override {
    if (QuitCall) QuitCall();
  }

  std::function<void()> QuitCall;
};

}  // namespace HuntGame
