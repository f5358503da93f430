#pragma once
// The fish of the fishing scene: swims straight, makes short random turns at a fixed rhythm, turns back at
// the edges of a box around the scene's fish position, and dashes off when told to run.
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"

namespace HuntSim {

enum class FishState : int { SwimStraight = 0, SwimTurn = 1, SwimRun = 2 };

class FishController : public engine::Behaviour {
  ENGINE_COMPONENT(FishController, engine::Behaviour)

  FishController() = default;
  FishController(const FishController& other) = default;

  std::string SwimStraightAniName = "Fish_Swim1";
  std::string SwimTurnAniName = "Fish_Turn";
  std::string SwimRunAniName = "Fish_Swim2";
  FishState _currentState = FishState::SwimStraight;
  int ranTurnVal = 0;
  float swimRunSpeed = 30;
  float swimSpeed = 5;
  float turnSpeed = 2;
  float rotationAngle = 90;
  engine::Ref<engine::Transform> centerPoint;
  float swimStraightTime = 1.5f;
  float _swimStraightTime = 1.5f;
  float swimTurnTime = 0.2f;
  float _swimTurnTime = 0.2f;
  float swimRunTime = 0.15f;
  float _swimRunTime = 0.15f;
  engine::Ref<engine::Animator> aniCtrl;
  bool isStartGame = false;
  engine::Vector3 newPos;
  engine::Ref<engine::Transform> fishClone;

  FishState currentState() const { return _currentState; }
  void SetCurrentState(FishState value);
  void ResetState();
  void SwimRunState();
  void StopTurning();
  void StartRandomTurn();
  void Turn(float angle);
  void SwimStraight();
  void SwimRun();

  void Awake() override;
  void Update() override;
  void RemapRefs(const engine::RefRemap& remap) override;

 private:
  void ResetCountdowns();
  // The box centre; the origin, after one warning, when the scene has none.
  engine::Vector3 Center();
  bool m_WarnedNoCenter = false;
};

}  // namespace HuntSim
