/*
 * Moves a navigation agent to a point and reports arrival through a callback. A new move cancels
 * the previous poll and replaces its callback, sets the destination, and starts WaitArrival only
 * if there is a callback to run. The routine later stops the agent and makes the call. Awake has
 * to find the agent first, since without one moves and warps log an error and change nothing.
 */
#include "sim/SimpleMoveAgent.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/navigation/NavMesh.h"
#include "sim/MoveAgent.h"

namespace HuntSim {

// Only the two settings are copied, so a copy holds no routine, callback or agent reference of its
// source.
SimpleMoveAgent::SimpleMoveAgent(const SimpleMoveAgent& other)
    : Behaviour(other), speed(other.speed), huntgroundId(other.huntgroundId) {}

void SimpleMoveAgent::Awake() {
  animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
  agent = engine::Ref<engine::NavMeshAgent>(gameObject()->GetComponent<engine::NavMeshAgent>());
  // An interval set before Awake is replaced by this one.
  CheckArrivedInterval = engine::WaitForSeconds{0.15};
}

void SimpleMoveAgent::Update() {
  // A speed of zero or less is not passed on, so the agent keeps the last one it was given.
  if (engine::NavMeshAgent* a = agent.Get(); a != nullptr && speed > 0) a->SetSpeed(speed);
}

void SimpleMoveAgent::Warp(engine::Vector3 pos) {
  engine::NavMeshAgent* a = agent.Get();
  if (a == nullptr) {
    engine::Debug::LogError(MoveAgent::MissingAgentText(gameObject()));
    return;
  }
  // The agent stays enabled even when no mesh point is found below.
  a->SetEnabled(true);
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(pos, hit, 5.0f, engine::NavMesh::AllAreas)) {
    MoveAgent::ReportSampleFailure(gameObject(), pos, "Warp");
    return;
  }
  a->Warp(hit.position);
}

void SimpleMoveAgent::MoveTo(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) {
  MoveToWithoutSample(pos, std::move(showMsg), std::move(onArrive), offset);
}

void SimpleMoveAgent::MoveToWithoutSample(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float) {
  engine::NavMeshAgent* a = agent.Get();
  if (a == nullptr) {
    engine::Debug::LogError(MoveAgent::MissingAgentText(gameObject()));
    return;
  }
  // Without this the old poll would go on beside the new one, reading the new destination and
  // callback.
  if (arrivalRoutine) StopCoroutine(arrivalRoutine);
  arrivalRoutine = engine::Coroutine();
  msg = std::move(showMsg);
  OnArrive = std::move(onArrive);
  a->SetIsStopped(false);
  // A refused destination reads back as the agent's own position, which the poll would take for an arrival.
  if (!a->SetDestination(pos)) {
    a->SetIsStopped(true);
    return;
  }
  if (!OnArrive) return;
  // An arrival inside the call may already have started the next move's routine.
  const engine::Coroutine started = StartCoroutine(WaitArrival());
  if (started.IsRunning()) arrivalRoutine = started;
}

// The arrival threshold is the larger of the stopping distance and 0.1: a stopping distance of 0
// gives 0.1, one of 2 gives 2.
engine::Routine SimpleMoveAgent::WaitArrival() {
  for (;;) {
    engine::NavMeshAgent* a = agent.Get();
    if (a == nullptr) co_return;
    // With a stopping distance of 0 the agent may halt a hair short and never count as arrived.
    if (engine::Vector3::Distance(a->destination(), a->nextPosition()) < std::max(a->stoppingDistance(), 0.1f))
      break;
    co_await CheckArrivedInterval;
  }
  agent.Get()->SetIsStopped(true);
  // Cleared before the callback, so a move started from it does not stop the routine that is
  // running it.
  arrivalRoutine = engine::Coroutine();
  if (OnArrive) {
    // The callback may start another move, which replaces OnArrive; the copy keeps the running
    // function alive.
    MoveCallback call = OnArrive;
    call();
  }
}

void SimpleMoveAgent::StopMove() {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetIsStopped(true);
}

void SimpleMoveAgent::SetStopDistance(float val) {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetStoppingDistance(val);
}

float SimpleMoveAgent::GetCurMoveSpeed() {
  engine::NavMeshAgent* a = agent.Get();
  return a ? a->speed() : 0.0f;
}

}  // namespace HuntSim
