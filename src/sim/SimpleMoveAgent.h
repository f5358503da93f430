#pragma once
// A thin mover: sets the agent's destination and polls arrival on a game-time timer. Its moves resume a
// stopped agent but never enable it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/IMove.h"

namespace engine {
class Animator;
}  // namespace engine

namespace HuntSim {

class SimpleMoveAgent : public engine::Behaviour, public IMove {
  ENGINE_COMPONENT(SimpleMoveAgent, engine::Behaviour)

  std::string msg;
  engine::Ref<engine::NavMeshAgent> agent;
  float speed = 1.0f;
  engine::Ref<engine::Animator> animator;
  engine::Coroutine arrivalRoutine;
  MoveCallback OnArrive;
  std::string currAnimName;
  int huntgroundId = 0;
  engine::WaitForSeconds CheckArrivedInterval{0.15};

  SimpleMoveAgent() = default;
  SimpleMoveAgent(const SimpleMoveAgent& other);

  void Awake() override;
  void Update() override;

  // Warps to the mesh point within 5 units of pos; with none in reach it reports and moves nothing.
  void Warp(engine::Vector3 pos) override;
  void MoveTo(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset = 0.0f) override;
  void MoveToWithoutSample(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) override;
  void ChangeSpeed(float sp) override { speed = sp; }
  void StopMove() override;
  void SetIgnoreZ(bool) override {}
  void SetCheckArrivedInterval(float time) override { CheckArrivedInterval = engine::WaitForSeconds{time}; }
  void SetStopDistance(float val) override;
  float GetCurMoveSpeed() override;

 private:
  engine::Routine WaitArrival();
};

}  // namespace HuntSim
