/*
 * Checks, stores and runs queued actions under one lock per queue. The posting calls go through
 * Accepts first, so Append can index the array without a check of its own. RunOne runs the front
 * action with the lock still held, and a cycle-delayed wrapper posts again from inside that run,
 * which works only because the mutex is recursive.
 */
#include "services/queue/ActionQueues.h"

#include <exception>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Log.h"

namespace HuntGame {
namespace {

// Indexed by queue id, so the order must match the phase in which MessageManager drains each
// queue.
constexpr const char* kRunContexts[ActionQueues::kQueueCount] = {
    "MessageManager.Update", "MessageManager.FixedUpdate", "MessageManager.LateUpdate"};

bool KnownQueue(int queueId) { return queueId >= 0 && queueId < ActionQueues::kQueueCount; }

}  // namespace

bool ActionQueues::Accepts(const Action& action, int queueId) {
  if (!action) {
    engine::Debug::LogWarning("[MessageManager] The Action Is Null, Which Will Be Added To Queue" +
                              std::to_string(queueId));
    return false;
  }
  if (!KnownQueue(queueId)) {
    engine::Debug::LogError("[MessageManager] Action Will Added To Unknow QueueId: " + std::to_string(queueId));
    return false;
  }
  return true;
}

void ActionQueues::Post(Action action, int queueId) {
  if (!Accepts(action, queueId)) return;
  Append(std::move(action), queueId);
}

void ActionQueues::PostWithDelayCycle(Action action, int queueId, int delayCycle) {
  if (!Accepts(action, queueId)) return;
  if (delayCycle < 1) {
    Append(std::move(action), queueId);
    return;
  }
  // The wrapper lives in this object's queue, so `this` outlives it.
  Append([this, action = std::move(action), queueId, delayCycle]() mutable {
    // Each run goes to the back of the queue with one cycle less. With delayCycle 2, the first run
    // posts 1, the second posts the bare action, and the third runs it; other waiting actions
    // stretch this further.
    PostWithDelayCycle(std::move(action), queueId, delayCycle - 1);
  }, queueId);
}

void ActionQueues::Append(Action action, int queueId) {
  Queue& q = m_Queues[static_cast<std::size_t>(queueId)];
  std::lock_guard lock(q.mutex);
  q.actions.push_back(std::move(action));
}

bool ActionQueues::RunOne(int queueId) {
  if (!KnownQueue(queueId)) return false;
  Queue& q = m_Queues[static_cast<std::size_t>(queueId)];
  Action action;  // destroyed after the lock is released
  std::lock_guard lock(q.mutex);
  if (q.actions.empty()) return false;
  // Taken out before it runs, so the action may post to or clear this queue without destroying
  // itself, and one that throws is not retried.
  action = std::move(q.actions.front());
  q.actions.pop_front();
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::WriteException(engine::ELogSource::Engine, e.what(), kRunContexts[queueId]);
  } catch (...) {
    engine::Log::WriteException(engine::ELogSource::Engine, "unknown exception", kRunContexts[queueId]);
  }
  return true;
}

std::size_t ActionQueues::Count(int queueId) const {
  if (!KnownQueue(queueId)) return 0;
  const Queue& q = m_Queues[static_cast<std::size_t>(queueId)];
  std::lock_guard lock(q.mutex);
  return q.actions.size();
}

void ActionQueues::Clear() {
  for (Queue& q : m_Queues) {
    // Declared outside the locked block, so the dropped actions and whatever they captured are
    // destroyed after this lock is released.
    std::deque<Action> dropped;
    {
      std::lock_guard lock(q.mutex);
      dropped.swap(q.actions);
    }
  }
}

}  // namespace HuntGame
