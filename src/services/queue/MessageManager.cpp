/*
 * Forwards posts to a shared ActionQueues and drains one action per queue in each engine phase, so
 * five posts to one queue need five runs of its phase.
 */
#include "services/queue/MessageManager.h"

#include "platform/engine/Ref.h"

namespace HuntGame {

void MessageManager::Awake() {
  // Clears before the hook runs, so anything the hook posts is kept.
  Initialize();
  if (s_CreationHook) s_CreationHook();
}

void MessageManager::Initialize() { m_Queues->Clear(); }

void MessageManager::AddActionToQueue(std::function<void()> action, int queueId) {
  m_Queues->Post(std::move(action), queueId);
}

void MessageManager::AddActionToQueueWithDelay(std::function<void()> action, int queueId, float delay) {
  // Checked here because the wrapper below is never null, and Post would accept it even around a
  // null action.
  if (!ActionQueues::Accepts(action, queueId)) return;
  engine::Ref<MessageManager> self(this);
  m_Queues->Post([self, action = std::move(action), delay] {
    // The queues can outlive the component; if it is gone, the action is dropped.
    if (MessageManager* manager = self.Get()) manager->StartCoroutine(manager->InvokeActionWithDelay(action, delay));
  }, queueId);
}

void MessageManager::AddActionToQueueWithDelayCycle(std::function<void()> action, int queueId, int delayCycle) {
  m_Queues->PostWithDelayCycle(std::move(action), queueId, delayCycle);
}

engine::Routine MessageManager::InvokeActionWithDelay(std::function<void()> action, float delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (action) action();
}

void MessageManager::FixedUpdate() { m_Queues->RunOne(fixedUpdateQueue); }
void MessageManager::Update() { m_Queues->RunOne(updateQueue); }
void MessageManager::LateUpdate() { m_Queues->RunOne(lateUpdateQueue); }

}  // namespace HuntGame
