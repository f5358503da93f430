#pragma once
// Three first-in-first-out queues of actions that any thread may post to and the main thread drains one
// action at a time. Each queue has its own re-entrant lock, held while its drained action runs: a poster
// from another thread waits for that action, and the action may post into its own queue.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace HuntGame {

class ActionQueues {
 public:
  static constexpr int kQueueCount = 3;
  using Action = std::function<void()>;

  // Logs and answers false for a null action (first, carrying any id) or an unknown queue id.
  static bool Accepts(const Action& action, int queueId);

  void Post(Action action, int queueId);
  // Below 1 posts the action itself; otherwise a wrapper that, when run, posts again with one cycle less.
  void PostWithDelayCycle(Action action, int queueId, int delayCycle);

  // Main thread: runs the oldest action of the queue under its lock. An exception is logged (context
  // "MessageManager." + the draining phase) and the action is gone. Answers whether one ran.
  bool RunOne(int queueId);

  std::size_t Count(int queueId) const;
  // Empties every queue, each under its own lock.
  void Clear();

 private:
  struct Queue {
    mutable std::recursive_mutex mutex;
    std::deque<Action> actions;
  };
  void Append(Action action, int queueId);

  std::array<Queue, kQueueCount> m_Queues;
};

}  // namespace HuntGame
