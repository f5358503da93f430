#pragma once
// A development component for trying trees without the scripts' game flow: spawns an animal or a customer
// from a template on a ground, starts a named behaviour for it, and answers the bridge's ground rank itself.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntGroundTypes.h"
#include "sim/NavPathFinder.h"

namespace HuntSim {

class TestBehavior : public engine::Behaviour {
  ENGINE_COMPONENT(TestBehavior, engine::Behaviour)

  TestBehavior() = default;
  TestBehavior(const TestBehavior& other) = default;

  // Templates whose root carries the actor.
  std::shared_ptr<engine::ObjectTemplate> animal;
  std::shared_ptr<engine::ObjectTemplate> hunter;
  bool RandomPos = true;
  int HgId = 0;
  int Rank = 0;
  engine::Ref<NavPathFinder> finder;
  int curIndex = 0;
  engine::Ref<HuntActor> curPlayer;

  void Awake() override;
  void Update() override;

  void StartBuildingBehavior();
  void StartBehavior(EHGType type, const std::string& name, EHuntType eHuntType);
  void InterruptBehavior();
  void OnFinish(const std::shared_ptr<BehaviorInfo>& info);
  void OnFailed();
};

}  // namespace HuntSim
