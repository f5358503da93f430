#pragma once
// Checks that decide a hunter's or an animal's next step: a hunter spotting free game on its ground, a hunter
// leaving once its hunt time is over, and whether an animal flies. Also the component that keeps the angle
// between one of its directions and a target.
#include <cstdint>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HuntActor;
class HunterActor;

// The registry's query by kind answers nothing, so in HuntFor this never finds game; Pick is the search a
// list would get.
class IsSeeAnimal : public BTConditionalBase {
 public:
  bt::SharedFloat customRange;
  engine::Ref<HunterActor> hunter;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override { return OnUpdateNormal(); }
  bt::TaskStatus OnUpdateNormal();
  // The first free, living animal closer than the range (customRange when above 0, else the hunter's hunt
  // range) becomes the hunter's marked target; true on a find.
  static bool Pick(HunterActor& hunter, float customRange, const std::vector<engine::Ref<HuntActor>>& candidates);

 private:
  bool m_Warned = false;
};

// Succeeds until the hunt's end minute; then drops the target and finishes the whole behaviour.
class HunterCheckLeaveHgAction : public BTActionBase {
 public:
  engine::Ref<HunterActor> hunter;
  void OnStart() override;
  bt::TaskStatus OnUpdate() override;

 private:
  bool m_Warned = false;
};

class CheckIsFlyAnimal : public BTConditionalBase {
 public:
  bt::SharedSceneObject Self;
  bool successIfIsFlyAnimal = false;
  bt::TaskStatus OnUpdate() override;
};

enum class TargetDirection : std::int32_t { forward = 0, right = 1, left = 2 };

class CheckTargetDirection : public engine::Behaviour {
  ENGINE_COMPONENT(CheckTargetDirection, engine::Behaviour)

  CheckTargetDirection() = default;
  CheckTargetDirection(const CheckTargetDirection& other) = default;

  TargetDirection direction = TargetDirection::forward;
  // Degrees, 0 to 180.
  float angle = 0;
  engine::Ref<engine::Transform> Target;

  void Update() override;
  engine::Vector3 GetDirection() const;
  void RemapRefs(const engine::RefRemap& remap) override;
};

void RegisterSightTasks();

}  // namespace HuntSim
