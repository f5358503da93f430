#pragma once
// The actors' full mover: samples targets onto the mesh, derives its stopping distance from the speed, polls
// arrival in Update (so an arrival is reported in the Update after the crowd step that brought it), and can
// glide in a straight line off the mesh.
#include <optional>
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

class MoveAgent : public engine::Behaviour, public IMove {
  ENGINE_COMPONENT(MoveAgent, engine::Behaviour)

  std::string msg;
  engine::Ref<engine::NavMeshAgent> agent;
  float speed = 1.0f;
  bool onWaitArrive = false;
  float waitArriveOffset = 0.0f;
  MoveCallback OnArrive;
  engine::Ref<engine::Animator> anim;
  std::string moveAnim = "Walk";
  bool ignoreZ = false;
  std::string currAnimName;
  // Stored for the interface; this mover polls every frame.
  std::optional<engine::WaitForSeconds> CheckArrivedInterval;
  engine::Vector3 LogPos;
  engine::Coroutine moveLinear;

  MoveAgent() = default;
  MoveAgent(const MoveAgent& other);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float Speed() const { return speed; }
  // Warps to the mesh point within 2 units of pos; with none in reach it reports and moves nothing.
  void Warp(engine::Vector3 pos) override;
  void MoveTo(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset = 0.0f) override;
  void MoveToWithoutSample(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset) override;
  void MoveLinear(engine::Vector3 pos, std::string showMsg, MoveCallback onArrive, float offset = 0.0f);
  void ChangeSpeed(float sp) override;
  void SetStopDistance(float val) override;
  void SetMinStopDistance();
  float GetCurMoveSpeed() override;
  void SetCheckArrivedInterval(float time) override;
  void SetMoveAnimation(std::string animation) { moveAnim = std::move(animation); }
  void SetIgnoreZ(bool v) override { ignoreZ = v; }
  void RemoveOnWaitArrive();
  // Stops the agent and drops the awaited arrival uncalled; the next move resumes it.
  void StopMove() override;

  // "<name>: move failed, no NavMeshAgent"
  static std::string MissingAgentText(const engine::GameObject* object);
  // The player form, or on an editor platform the form that marks "SamplePositionFailPoint" at the target.
  static void ReportSampleFailure(engine::GameObject* object, const engine::Vector3& target, const std::string& prefix);

 private:
  bool BeginMove(std::string showMsg, MoveCallback onArrive);
  float ArriveOffset(float offset) const;
  engine::Routine Glide(engine::Vector3 pos, MoveCallback onArrive);
};

}  // namespace HuntSim
