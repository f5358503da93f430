#pragma once
// Events that the scripts listen to: the script environment is about to go, a frame has passed, the
// application's focus changed. Listeners stay for the life of the process. Main thread only.
#include <functional>

#include "platform/engine/Event.h"

namespace HuntGame {

class ApplicationEvent {
 public:
  static inline engine::Event<> SOnDisposeTsEnv;
  // (deltaTime, unscaleTime)
  static inline engine::Event<float, float> SOnUpdate;
  static inline engine::Event<bool> SOnApplicationFocus;

  static void AddListener_OnDisposeTsEnv(std::function<void()> action);
  static void Call_OnDisposeTsEnv();
  static void AddListener_OnUpdate(std::function<void(float deltaTime, float unscaleTime)> action);
  static void Call_OnUpdate(float deltaTime, float unscaleTime);
  static void AddListener_OnApplicationFocus(std::function<void(bool focus)> action);
  static void Call_OnApplicationFocus(bool focus);
};

}  // namespace HuntGame
