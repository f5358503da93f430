/*
 * Moves an actor over the navigation mesh and calls back on arrival. MoveTo and
 * MoveToWithoutSample start with BeginMove, which discards the previous move, then set a
 * destination and arm onWaitArrive; Update polls the distance and fires OnArrive. MoveLinear
 * instead runs a coroutine that shifts the transform itself with the agent disabled. Awake must
 * run first, as it fetches the agent; without one the mesh moves log an error and never call back.
 */
#include "sim/MoveAgent.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/navigation/NavMesh.h"
#include "sim/BehaviorPointFinder.h"

namespace HuntSim {

namespace {

bool OnEditorPlatform() {
  const engine::RuntimePlatform p = engine::Application::platform();
  return p == engine::RuntimePlatform::OSXEditor || p == engine::RuntimePlatform::WindowsEditor ||
         p == engine::RuntimePlatform::LinuxEditor;
}

}  // namespace

IMove* IMove::Of(const engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  // The cast goes sideways from component to interface, so any mover type is found; with several,
  // the first in component order wins.
  for (const auto& component : object->components())
    if (auto* move = dynamic_cast<IMove*>(component.get())) return move;
  return nullptr;
}

// Copies settings only. The agent, the pending callback and the glide stay behind, so a copy does
// not wait for its source's arrival.
MoveAgent::MoveAgent(const MoveAgent& other)
    : Behaviour(other),
      speed(other.speed),
      moveAnim(other.moveAnim),
      ignoreZ(other.ignoreZ),
      CheckArrivedInterval(other.CheckArrivedInterval) {}

void MoveAgent::Awake() {
  agent = engine::Ref<engine::NavMeshAgent>(gameObject()->GetComponent<engine::NavMeshAgent>());
  if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
  CheckArrivedInterval = engine::WaitForSeconds{0.15};
}

void MoveAgent::OnEnable() {
  if (engine::NavMeshAgent* a = agent.Get(); a != nullptr && a->enabled()) a->SetSpeed(speed);
}

std::string MoveAgent::MissingAgentText(const engine::GameObject* object) {
  return (object ? object->name : std::string()) + ": move failed, no NavMeshAgent";
}

void MoveAgent::ReportSampleFailure(engine::GameObject* object, const engine::Vector3& target,
                                    const std::string& prefix) {
  const std::string head = object->name + " move to " + target.ToString() + " SamplePosition Fail, " + prefix;
  if (!OnEditorPlatform()) {
    engine::Debug::LogError(head + ".");
    return;
  }
  // "Found" in the log refers to this marker object, not to a mesh point. An existing marker is
  // moved instead of adding another.
  engine::GameObject* marker = BehaviorPointFinder::instance().FindPoint("SamplePositionFailPoint").Get();
  if (marker != nullptr) {
    engine::Debug::LogError(head + ", Found.");
  } else {
    engine::Debug::LogError(head + ", No Found.");
    marker = engine::GameObject::Create("SamplePositionFailPoint");
  }
  marker->transform()->SetPosition(target);
}

// The largest value wins: stopping distance 0.3 and offset 0 give 0.5, offset 2 gives 2. The agent
// is not checked here, so call this only after BeginMove has succeeded.
float MoveAgent::ArriveOffset(float offset) const {
  return std::max({agent.Get()->stoppingDistance(), offset, 0.5f});
}

bool MoveAgent::BeginMove(std::string showMsg, MoveCallback onArrive) {
  engine::NavMeshAgent* a = agent.Get();
  if (a == nullptr) {
    engine::Debug::LogError(MissingAgentText(gameObject()));
    return false;
  }
  // The old callback is dropped uncalled, and waiting stays off until the new destination is
  // accepted, so Update cannot report the old path as the new arrival.
  OnArrive = nullptr;
  onWaitArrive = false;
  // A glide leaves the agent disabled, so it has to be enabled again before it can move.
  a->SetEnabled(true);
  a->SetSpeed(speed);
  a->SetIsStopped(false);
  msg = std::move(showMsg);
  OnArrive = std::move(onArrive);
  return true;
}

void MoveAgent::Warp(engine::Vector3 pos) {
  engine::NavMeshAgent* a = agent.Get();
  if (a == nullptr) {
    engine::Debug::LogError(MissingAgentText(gameObject()));
    return;
  }
  a->SetEnabled(true);
  a->SetSpeed(speed);
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(pos, hit, 2.0f, engine::NavMesh::AllAreas)) {
    ReportSampleFailure(gameObject(), pos, "Warp");
    return;
  }
  a->Warp(hit.position);
}

void MoveAgent::MoveTo(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) {
  if (!BeginMove(std::move(showMsg), std::move(onArrive))) return;
  engine::NavMeshAgent* a = agent.Get();
  engine::Vector3 target = pos;
  engine::NavMeshHit hit;
  // With no mesh point within 5 units the failure is reported, but the raw position is still tried
  // as the destination.
  if (engine::NavMesh::SamplePosition(pos, hit, 5.0f, engine::NavMesh::AllAreas))
    target = hit.position;
  else
    ReportSampleFailure(gameObject(), pos, "MoveTo");
  LogPos = target;
  // A refused destination would leave the move waiting for an arrival that cannot come.
  if (!a->SetDestination(target)) {
    a->SetIsStopped(true);
    return;
  }
  onWaitArrive = true;
  waitArriveOffset = ArriveOffset(offset);
}

void MoveAgent::MoveToWithoutSample(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) {
  if (!BeginMove(std::move(showMsg), std::move(onArrive))) return;
  engine::NavMeshAgent* a = agent.Get();
  LogPos = pos;
  // A refused destination ends differently than in MoveTo: the actor is placed at pos and the
  // callback runs at once, before this call returns.
  if (a->SetDestination(pos)) {
    onWaitArrive = true;
    waitArriveOffset = ArriveOffset(offset);
    return;
  }
  ReportSampleFailure(gameObject(), pos, "MoveToWithoutSample");
  a->SetIsStopped(true);
  transform()->SetPosition(pos);
  if (OnArrive) {
    MoveCallback call = OnArrive;
    call();
  }
}

void MoveAgent::Update() {
  engine::NavMeshAgent* a = agent.Get();
  // While the path is still being computed, the remaining distance does not describe it yet, so
  // arrival is not judged.
  if (!onWaitArrive || a == nullptr || a->pathPending() || a->remainingDistance() > waitArriveOffset) return;
  // Cleared before the callback; clearing it afterwards would disarm a move the callback has just
  // started.
  onWaitArrive = false;
  a->SetIsStopped(true);
  if (OnArrive) {
    MoveCallback call = OnArrive;  // the callback may start the next move, which replaces OnArrive
    call();
  }
}

// A new glide stops the running one, whose callback is then never called. The offset is ignored,
// as a glide ends exactly at pos.
void MoveAgent::MoveLinear(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float) {
  msg = std::move(showMsg);
  if (moveLinear) StopCoroutine(moveLinear);
  moveLinear = StartCoroutine(Glide(pos, std::move(onArrive)));
}

engine::Routine MoveAgent::Glide(engine::Vector3 pos, MoveCallback onArrive) {
  co_await engine::WaitForEndOfFrame{};
  if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  double last = engine::Time::time();
  // Stops about two steps short and then snaps to pos, so a step cannot overshoot and swing back.
  // At speed 4 with frames of 0.02 s the 0.05 floor applies, giving 0.4 units.
  while (engine::Vector3::Distance(transform()->position(), pos) >
         speed * std::max(0.05f, engine::Time::deltaTime()) * 2.0f) {
    const double now = engine::Time::time();
    // Skips frames in which game time stood still. Otherwise the step follows the time passed:
    // speed 4 over 0.02 s moves 0.08 units.
    if (now > last) {
      const engine::Vector3 here = transform()->position();
      transform()->SetPosition(here + (pos - here).normalized() * (speed * static_cast<float>(now - last)));
      transform()->LookAt(pos, engine::Vector3::up());
      last = now;
    }
    co_await engine::WaitForEndOfFrame{};
  }
  transform()->SetPosition(pos);
  co_await engine::WaitForEndOfFrame{};
  // Cleared before the callback, so a glide started there neither stops this coroutine nor loses
  // its own handle.
  moveLinear = engine::Coroutine();
  if (onArrive) onArrive();
}

void MoveAgent::ChangeSpeed(float sp) {
  speed = sp;
  if (engine::NavMeshAgent* a = agent.Get()) {
    // Faster actors and faster game time cover more ground per frame and need more room to stop.
    // At time scale 1, speed 20 gives 1.2, while speed 50 would give 3 and is held to 2. A later
    // change of time scale is not picked up until the next call.
    a->SetStoppingDistance(std::clamp(sp / 5.0f * engine::Time::timeScale() * 0.3f, 0.3f, 2.0f));
    a->SetSpeed(sp);
  }
}

void MoveAgent::SetStopDistance(float val) {
  if (engine::NavMeshAgent* a = agent.Get()) a->SetStoppingDistance(val);
}

void MoveAgent::SetMinStopDistance() {
  // Can only raise the distance, since the current one is among the candidates: speed 10 at 0.02 s
  // per frame gives 0.6.
  if (engine::NavMeshAgent* a = agent.Get())
    a->SetStoppingDistance(std::max({0.3f, a->speed() * engine::Time::deltaTime() * 3.0f, a->stoppingDistance()}));
}

float MoveAgent::GetCurMoveSpeed() {
  engine::NavMeshAgent* a = agent.Get();
  return a ? a->speed() : 0.0f;
}

void MoveAgent::SetCheckArrivedInterval(float time) {
  if (time <= 0)
    CheckArrivedInterval.reset();
  else
    CheckArrivedInterval = engine::WaitForSeconds{time};
}

// The agent keeps walking; only the report of its arrival is dropped.
void MoveAgent::RemoveOnWaitArrive() {
  OnArrive = nullptr;
  onWaitArrive = false;
}

void MoveAgent::StopMove() {
  // Undoes any animation chosen through SetMoveAnimation, so it has to be chosen again for the
  // next move.
  moveAnim = "Walk";
  onWaitArrive = false;
  if (engine::NavMeshAgent* a = agent.Get(); a != nullptr && a->enabled()) a->SetIsStopped(true);
}

}  // namespace HuntSim
