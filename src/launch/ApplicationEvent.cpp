/*
 * Passes each listener on to the static event of its kind and each Call_ function on to that
 * event's Invoke. The events are shared by the whole process, so a caller on either side needs no
 * instance.
 */
#include "launch/ApplicationEvent.h"

namespace HuntGame {

void ApplicationEvent::AddListener_OnDisposeTsEnv(std::function<void()> action) {
  SOnDisposeTsEnv.AddListener(std::move(action));
}
void ApplicationEvent::Call_OnDisposeTsEnv() { SOnDisposeTsEnv.Invoke(); }

void ApplicationEvent::AddListener_OnUpdate(std::function<void(float, float)> action) {
  SOnUpdate.AddListener(std::move(action));
}
void ApplicationEvent::Call_OnUpdate(float deltaTime, float unscaleTime) { SOnUpdate.Invoke(deltaTime, unscaleTime); }

void ApplicationEvent::AddListener_OnApplicationFocus(std::function<void(bool)> action) {
  SOnApplicationFocus.AddListener(std::move(action));
}
void ApplicationEvent::Call_OnApplicationFocus(bool focus) { SOnApplicationFocus.Invoke(focus); }

}  // namespace HuntGame
