#pragma once
// Small setters and checks of a classic hunter's trees: its state, its weapons, and time limits.
#include <string_view>
#include <utility>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "sim/GenericTasks.h"
#include "sim/HunterActor.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class SetHunterStateAction : public BTActionBase {
 public:
  EHunterState HunterState = EHunterState::None;
  SharedHuntable Hunter;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class SetPlayerHunterStateAction : public BTActionBase {
 public:
  EHunterState hunterState = EHunterState::None;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

// The hunter is chosen once, at start; every tick compares that hunter's state.
class CheckHunterState : public BTConditionalBase {
 public:
  EHunterState State = EHunterState::None;
  SharedHuntable Hunter;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  engine::Ref<HunterActor> m_Hunter;
};

class SetHunterWeaponActive : public BTActionBase {
 public:
  bool HandWeaponActive = false;
  bool BackWeaponActive = false;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class GetHunterEnterHuntGroundTime : public BTActionBase {
 public:
  SharedHuntable hunter;
  bt::SharedFloat EnterHuntGroundTime;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Failed = false;
};

class SetEndTime : public BTActionBase {
 public:
  CheckTimeType TimeType = CheckTimeType::Time;
  bt::SharedFloat SetTime;
  bt::SharedFloat duration;
  void OnStart() override;
};

// duration := the third ";" field of the record's ExtraDisc, in seconds; defaultDuration when the text is
// empty or has no usable third field.
class SetBunkerHuntDuration : public BTActionBase {
 public:
  float defaultDuration = 0;
  bt::SharedFloat duration;
  void OnStart() override;

  // The duration an ExtraDisc text gives; `warned` tells whether the text was unusable.
  static float DurationOf(std::string_view extraDisc, float defaultDuration, bool& warned);
};

void RegisterHunterStateTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::EHunterState> {
  using E = HuntSim::EHunterState;
  static constexpr std::pair<std::string_view, E> values[] = {{"None", E::None},
                                                              {"HuntFor", E::HuntFor},
                                                              {"Shotting", E::Shotting},
                                                              {"Hurt", E::Hurt},
                                                              {"FollowUp", E::FollowUp},
                                                              {"MovetoVehicle", E::MovetoVehicle},
                                                              {"VehicleBack", E::VehicleBack},
                                                              {"RunAway", E::RunAway},
                                                              {"AnimalDead", E::AnimalDead}};
};
