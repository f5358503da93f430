#pragma once
// A trap, grass bait or meat bait a hunter placed: it times out after a while, lures one suitable animal of
// its ground for its hunter, and plays its idle and attack animations.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"
#include "sim/HuntActor.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace HuntSim {

class AnimalActor;
class BehaviorInfo;
class HunterActor;

enum class HuntTrapType : int { Trap = 0, GrassBait = 1, MeatBait = 2 };
enum class HuntTrapState : int { NoTarget = 0, AttractTarget = 1, TimeOut = 2, None = 3 };

class HuntTrap : public HuntActor {
  ENGINE_COMPONENT(HuntTrap, HuntActor)

  HuntTrap() = default;
  HuntTrap(const HuntTrap& other) = default;

  HuntTrapType trapType = HuntTrapType::Trap;
  // The record of the tree that placed it.
  std::shared_ptr<BehaviorInfo> behaviorInfo;
  // The owner; empty means the hunter of the trap's behaviour record.
  engine::Ref<HunterActor> hunter;
  engine::Vector3 grassPos;
  float HuntRange = 30;
  engine::Ref<AnimalActor> target;
  float duration = 50;
  float curTime = 0;
  engine::Ref<engine::Animator> animator;
  bool Ready = false;
  engine::Ref<engine::Rigidbody> rigidbody;

  // The owner; else, kept from then on, the player of behaviorInfo when that is a hunter; else the hunter of
  // the behaviour last started for the trap (not kept); else null.
  HunterActor* Hunter();
  void SetHunter(HunterActor* value);

  AnimalActor* Target() const;
  // A second target replaces the first with an error; none plays "Idle". The hunter's target follows.
  void SetTargetValue(AnimalActor* value);
  // Target, the hunter to Shotting, then the animal is attracted. None only clears the target.
  void SetTarget(AnimalActor* animal);
  bool CheckTrapAndAnimalType(const AnimalActor& animal) const;
  HuntTrapState GetTrapState() const;
  bool TimeOut() const { return duration <= curTime; }
  void SetReady(bool ready) { Ready = ready; }
  void PlayAttackAnimation();
  void PlayIdleAnimation();

  // Steps 2 and 3 of the frame: ready, no target, not timed out, placed by a tree, and not the guide's trap.
  bool WantsScan() const;
  // Step 5 of the frame over these candidates: the first that passes becomes the target. True when one did.
  bool Lure(const std::vector<engine::Ref<HuntActor>>& candidates);

  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine Settle();
};

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::HuntTrapType> {
  static constexpr std::pair<std::string_view, HuntSim::HuntTrapType> values[] = {
      {"Trap", HuntSim::HuntTrapType::Trap},
      {"GrassBait", HuntSim::HuntTrapType::GrassBait},
      {"MeatBait", HuntSim::HuntTrapType::MeatBait}};
};

template <>
struct bt::EnumNames<HuntSim::HuntTrapState> {
  static constexpr std::pair<std::string_view, HuntSim::HuntTrapState> values[] = {
      {"NoTarget", HuntSim::HuntTrapState::NoTarget},
      {"AttractTarget", HuntSim::HuntTrapState::AttractTarget},
      {"TimeOut", HuntSim::HuntTrapState::TimeOut},
      {"None", HuntSim::HuntTrapState::None}};
};
