/*
 * Exposes MessageManager to scripts: its shared instance, the queue ids and the posting calls.
 * Each posting call turns the script delegate into a std::function through Action and forwards to
 * the C++ method of the same name, so null actions and unknown ids are refused there and not here.
 */
#include "services/queue/Bindings.h"


#include "platform/script/Binder.h"
#include "services/queue/MessageManager.h"

namespace HuntGame {
namespace {

using script::Delegate;

// A script null becomes an empty action, which the queue refuses with its warning.
std::function<void()> Action(Delegate<void()> action) {
  if (!action.IsSet()) return {};
  return [action = std::move(action)] {
    // Tested again because this runs later than the check above, after the action has waited in a
    // queue.
    if (action.IsSet()) action();
  };
}

}  // namespace

void RegisterQueueBindings(script::BindingTable& table) {
  script::Class<MessageManager>(table, "HuntGame.MessageManager", script::Handle)
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return engine::Ref<MessageManager>(MessageManager::instance()); })
      .StaticProperty("totalQueueCount", [] { return MessageManager::totalQueueCount; })
      .StaticProperty("updateQueue", [] { return MessageManager::updateQueue; })
      .StaticProperty("fixedUpdateQueue", [] { return MessageManager::fixedUpdateQueue; })
      .StaticProperty("lateUpdateQueue", [] { return MessageManager::lateUpdateQueue; })
      .Method("AddActionToQueue", [](MessageManager& self, Delegate<void()> action,
                                     int queueId) { self.AddActionToQueue(Action(std::move(action)), queueId); })
      .Method("AddActionToQueueWithDelay",
              [](MessageManager& self, Delegate<void()> action, int queueId, float delay) {
                self.AddActionToQueueWithDelay(Action(std::move(action)), queueId, delay);
              })
      .Method("AddActionToQueueWithDelayCycle",
              [](MessageManager& self, Delegate<void()> action, int queueId, int delayCycle) {
                // The delay here counts drains of the chosen queue, not seconds, and a value below
                // 1 posts the action directly.
                self.AddActionToQueueWithDelayCycle(Action(std::move(action)), queueId, delayCycle);
              })
      .Method("Initialize", &MessageManager::Initialize);
}

}  // namespace HuntGame
