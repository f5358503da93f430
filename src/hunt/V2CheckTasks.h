#pragma once
// The small tasks around the version-2 shot: the target choice, the aimed target's position, aim clearing,
// miss labels, completion reasons, and the checks the trees use to decide whether a customer may shoot and
// whether the hunt on the ground is over. Also the look-ups the other version-2 customer tasks share.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HunterActor;

namespace v2 {

// Hunt time of this frame on the ground: frame time times the ground's speed multiplier.
float HuntDelta(int ground);
// The first acting record of the ground with that UID whose actor still exists. A listed record whose actor
// is gone counts as missing; `warned` (reset per run) keeps that to one warning naming `task` and the UID.
std::shared_ptr<BehaviorInfo> FindActingByUid(int ground, int uid, std::string_view task, bool* warned = nullptr);
// The record's actor as a customer, or null.
HunterActor* HunterOf(const BehaviorInfo& info);
// The record's scene object, or null.
engine::GameObject* ObjectOf(const BehaviorInfo& info);
// Turns `self` to look at `target` taken at self's own height.
void LookAtLevel(engine::Transform& self, const engine::Vector3& target);
// Plays `state` on the actor's animator (its own or its first child's) when there is one and the name is set.
void PlayAnim(engine::GameObject* go, std::string_view state);

// CustomerBehaviorInfoHelper's bullet rules, without building the item keys on every call.
bool HasWeaponBullet(BehaviorInfo& info);
bool HasAnyBullet(BehaviorInfo& info);
// Invokes the record's action tag `key` when it is set.
void CallAction(BehaviorInfo& info, std::string_view key);
// Logs `text` as a warning unless `warned` is already set, then sets it.
void WarnOnce(bool& warned, const std::string& text);

// Marks by UID, reused between ticks so a scan allocates nothing once it has seen the largest UID.
class UidSet {
 public:
  void Clear();
  void Add(int uid);
  bool Contains(int uid) const;

 private:
  std::vector<std::uint64_t> m_Bits;
};

}  // namespace v2

class FindNoSelectedAnimalAction : public BTActionBase {
 public:
  // Working set, run state that starts empty.
  v2::UidSet aimedAnimalIds;

  bt::TaskStatus OnUpdate() override;
};

class GetAimingAnimalPos : public BTActionBase {
 public:
  bt::SharedSceneObject aimingAnimal;
  bt::SharedVector3 aimingAnimalPos;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override { return bt::TaskStatus::Success; }

 private:
  bool m_Warned = false;
};

class Ver2CustomerClearAimingAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class InitCustomerOnCarrierHuntAction : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class SetCompleteReasonFightBackHurt : public BTActionBase {
 public:
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CustomerShowMissAction : public BTActionBase {
 public:
  bt::SharedSceneObject customer;
  std::string missStr = "MISS";
  engine::Color32 textCol{255, 235, 4, 255};
  engine::Color32 outlineCol{0, 255, 0, 255};

  void OnStart() override;
  bt::TaskStatus OnUpdate() override { return bt::TaskStatus::Success; }
};

class CheckActorTypeAction : public BTActionBase {
 public:
  std::string ActorTypeIs;

  bt::TaskStatus OnUpdate() override;
};

class CheckIsFreeAction : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckWeaponBulletAction : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckAnyCustomerBulletAction : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckAllRemainsAnimalIsDead : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class WaitAllRemainsAnimalIsDead : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

class CheckOnlyOneCustomerAlive : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;

 private:
  v2::UidSet m_Shooters;
};

void RegisterV2CheckTasks();

}  // namespace HuntSim
