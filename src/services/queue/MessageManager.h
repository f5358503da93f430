#pragma once
// Hands work from any thread to the main thread: one action per queue and frame phase. Queue 0 is
// drained in Update, 1 in FixedUpdate, 2 in LateUpdate.
//
// Code on another thread posts through a Queues() handle taken on the main thread, never through
// instance(): the handle outlives the component (posts after its end go nowhere) and needs no scene.
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "services/queue/ActionQueues.h"
#include "util/Singleton.h"

namespace HuntGame {

class MessageManager : public Singleton<MessageManager> {
  ENGINE_COMPONENT(MessageManager, Singleton<MessageManager>)

 public:
  static constexpr int totalQueueCount = ActionQueues::kQueueCount;
  static constexpr int updateQueue = 0;
  static constexpr int fixedUpdateQueue = 1;
  static constexpr int lateUpdateQueue = 2;

  MessageManager() = default;
  // A copy gets queues of its own.
  MessageManager(const MessageManager& other) : Singleton<MessageManager>(other) {}

  void AddActionToQueue(std::function<void()> action, int queueId);
  // The wrapper, once drained, waits `delay` seconds of unscaled time on this component, then runs the action.
  void AddActionToQueueWithDelay(std::function<void()> action, int queueId, float delay);
  void AddActionToQueueWithDelayCycle(std::function<void()> action, int queueId, int delayCycle);

  engine::Routine InvokeActionWithDelay(std::function<void()> action, float delay);
  // Empties the three queues.
  void Initialize();

  std::shared_ptr<ActionQueues> Queues() const { return m_Queues; }

  // Run at the end of every Awake. The launch sets it to the ad mediation's start, which this floor
  // cannot name.
  static void SetCreationHook(std::function<void()> hook) { s_CreationHook = std::move(hook); }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<ActionQueues> m_Queues = std::make_shared<ActionQueues>();
  static inline std::function<void()> s_CreationHook;
};

}  // namespace HuntGame
