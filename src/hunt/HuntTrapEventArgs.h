#pragma once
// A trap caught an animal: fired when the trap kills, heard by the animals near it. Instances come from the
// framework's reference pool.
#include "platform/engine/Ref.h"
#include "platform/framework/GameEventArgs.h"

namespace HuntSim {

class HuntTrap;

class HuntTrapEventArgs : public framework::GameEventArgs {
 public:
  static const int EventId;

  int HuntGroundId = 0;
  engine::Ref<HuntSim::HuntTrap> Trap;

  static HuntTrapEventArgs* Create(int huntGroundId, engine::Ref<HuntSim::HuntTrap> trap);
  // The ground reads -1 until the next Create; the trap stays.
  void Clear() override;
  int Id() const override { return EventId; }
};

}  // namespace HuntSim
