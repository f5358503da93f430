#pragma once
// The base of everything that lives on a hunting ground. Actors take part in one shared per-frame walk (the
// dispatcher) instead of each having a per-frame callback.
#include <string>

#include "platform/engine/Component.h"
#include "sim/BehaviorRef.h"

namespace HuntSim {

class HuntActor : public engine::Behaviour {
  ENGINE_COMPONENT(HuntActor, engine::Behaviour)

  HuntActor() = default;
  HuntActor(const HuntActor& other) = default;

  // The behaviour last started for this actor.
  BehaviorRef behavior;
  std::string circleFinishInfo;
  std::string DebugInfo;

  // The overridable operations, in this order.
  virtual void OnAddToHuntGround(int huntgroundid);
  virtual void OnRemoveFromHuntGround(int huntgroundid);
  virtual void InterruptBehavior();
  virtual void Action();
  // Must answer the same at creation and at destruction.
  virtual bool UpdateNeeded();
  // Unregisters from the dispatcher when UpdateNeeded.
  void OnDestroy() override;
  virtual void OnAwake();
  virtual void OnStart();
  virtual void OnUpdate();

  // The object's own active flag, not the hierarchy's.
  bool IsActive() const;

  void Awake() final;
  void Start() final;
};

}  // namespace HuntSim
