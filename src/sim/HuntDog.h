#pragma once
// A hunter's dog: it tracks the nearest free animal and hands it to its hunter as the hunter's target.
#include "platform/engine/Ref.h"
#include "sim/HuntActor.h"

namespace HuntSim {

class AnimalActor;
class HunterActor;

class HuntDog : public HuntActor {
  ENGINE_COMPONENT(HuntDog, HuntActor)

  HuntDog() = default;
  HuntDog(const HuntDog& other) = default;

  engine::Ref<HunterActor> Hunter;
  bool IsStanoff = false;
  int dogHuntStopTimes = 5;
  int dogHuntCurrentTimes = 0;
  engine::Ref<AnimalActor> target;

  // The dog is driven by its tree alone, never by the per-frame walk.
  bool UpdateNeeded() override { return false; }

  bool TimeOut() const { return dogHuntCurrentTimes >= dogHuntStopTimes; }
  void StartHunt() { dogHuntCurrentTimes = 0; }

  AnimalActor* Target() const;
  // Also the hunter's target: clearing the dog's clears the hunter's.
  void SetTarget(AnimalActor* value);

 private:
  bool m_noHunterLogged = false;
};

}  // namespace HuntSim
