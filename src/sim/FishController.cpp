/*
 * Steers the fish with a small state machine in Update, which does nothing until ResetState or
 * SwimRunState sets isStartGame. Straight swimming and turning alternate by countdown; both move
 * the fish forward within the box, and turning adds rotation. Update never leaves the run state by
 * itself, so a dash lasts until another call changes the state.
 */
#include "sim/FishController.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace HuntSim {

void FishController::Awake() {
  aniCtrl = engine::Ref<engine::Animator>(gameObject()->GetComponentInChildren<engine::Animator>());
  if (engine::GameObject* scene = engine::GameObject::Find("FishingGameScene"))
    centerPoint = engine::Ref<engine::Transform>(scene->transform()->Find("FishPos"));
}

void FishController::RemapRefs(const engine::RefRemap& remap) {
  remap(aniCtrl);
  remap(fishClone);
}

void FishController::SetCurrentState(FishState value) {
  _currentState = value;
  if (value == FishState::SwimRun) {
    // Looked up at each entry into the run, so the dash follows whichever child is first at that
    // moment.
    fishClone = transform()->childCount() > 0 ? engine::Ref<engine::Transform>(transform()->GetChild(0)) : nullptr;
    if (engine::Animator* animator = aniCtrl.Get()) animator->Play(SwimRunAniName, 0, 0.0f);
  } else if (value == FishState::SwimTurn) {
    // One side is drawn per turn and kept, so the fish does not waver between frames; 1 turns it
    // by plus rotationAngle, another value by minus.
    ranTurnVal = engine::Random::Range(0, 2);
  }
}

void FishController::ResetCountdowns() {
  _swimStraightTime = swimStraightTime;
  _swimTurnTime = swimTurnTime;
  _swimRunTime = swimRunTime;
}

void FishController::ResetState() {
  _currentState = FishState::SwimStraight;
  ResetCountdowns();
  isStartGame = true;
}

void FishController::SwimRunState() {
  ResetCountdowns();
  SetCurrentState(FishState::SwimRun);
  isStartGame = true;
}

void FishController::StopTurning() { _currentState = FishState::SwimStraight; }

void FishController::Update() {
  if (!isStartGame) return;
  const float dt = engine::Time::deltaTime();
  switch (_currentState) {
    case FishState::SwimRun: SwimRun(); break;
    case FishState::SwimTurn:
      _swimTurnTime -= dt;
      if (_swimTurnTime <= 0) {
        // This frame still turns and swims below; the new state shows from the next Update.
        SetCurrentState(FishState::SwimStraight);
        _swimTurnTime = swimTurnTime;
      }
      StartRandomTurn();
      SwimStraight();
      break;
    case FishState::SwimStraight:
      _swimStraightTime -= dt;
      if (_swimStraightTime <= 0) {
        _swimStraightTime = swimStraightTime;
        // Goes through the setter because that is where the side of the turn is drawn.
        SetCurrentState(FishState::SwimTurn);
      }
      SwimStraight();
      break;
  }
}

void FishController::StartRandomTurn() { Turn(ranTurnVal == 1 ? rotationAngle : -rotationAngle); }

// The angle is a rate, not a goal. With turnSpeed 2 and rotationAngle 90 the fish turns 180 per
// second, so a turn of 0.2 s comes to about 36.
void FishController::Turn(float angle) {
  transform()->Rotate(engine::Vector3::up(), turnSpeed * engine::Time::deltaTime() * angle);
}

engine::Vector3 FishController::Center() {
  if (engine::Transform* c = centerPoint.Get()) return c->position();
  if (!m_WarnedNoCenter) {
    m_WarnedNoCenter = true;
    engine::Debug::LogWarning("FishController: no FishingGameScene/FishPos, swimming around the origin");
  }
  return engine::Vector3::zero();
}

void FishController::SwimStraight() {
  engine::Transform* t = transform();
  newPos = t->position() + t->forward() * (swimSpeed * engine::Time::deltaTime());
  const engine::Vector3 c = Center();
  // The x edges are tested first, so in a corner only their turn is made. The turn repeats each
  // frame until the fish heads back inside, and restarting the straight countdown keeps a random
  // turn from starting meanwhile.
  if (newPos.x >= c.x + 30 || newPos.x <= c.x - 30) {
    Turn(-180);
    _swimStraightTime = swimStraightTime;
  } else if (newPos.z >= c.z + 55) {
    Turn(180);
    _swimStraightTime = swimStraightTime;
  } else if (newPos.z <= c.z - 70) {
    Turn(180);
    _swimStraightTime = swimStraightTime;
  }
  // Until the turn has brought it round, the fish slides along the edge instead of leaving the
  // box. Height is not limited.
  newPos.x = std::clamp(newPos.x, c.x - 30, c.x + 30);
  newPos.z = std::clamp(newPos.z, c.z - 70, c.z + 55);
  t->SetPosition(newPos);
}

// Unlike SwimStraight, the dash does not keep to the box.
void FishController::SwimRun() {
  // Without a first child the fish runs along its own forward.
  engine::Transform* lead = fishClone.Get() != nullptr ? fishClone.Get() : transform();
  transform()->Translate(lead->forward() * (swimRunSpeed * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace HuntSim
