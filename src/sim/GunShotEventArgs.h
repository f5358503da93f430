#pragma once
// A gunshot on a hunting ground, fired by the scripts through the framework's event component. Instances come
// from the framework's reference pool.
#include "platform/engine/Ref.h"
#include "platform/framework/GameEventArgs.h"

namespace HuntSim {

class HunterActor;

class GunShotEventArgs : public framework::GameEventArgs {
 public:
  static const int EventId;

  int HuntGroundId = 0;
  engine::Ref<HuntSim::HunterActor> Hunter;
  int AnimalUid = 0;

  static GunShotEventArgs* Create(int huntGroundId, engine::Ref<HuntSim::HunterActor> hunter, int AnimalUid);
  // Ground and animal read -1 until the next Create; the hunter stays.
  void Clear() override;
  int Id() const override { return EventId; }
};

}  // namespace HuntSim
