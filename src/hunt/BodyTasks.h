#pragma once
// A killed version-2 animal's body: a shot bird falls into the ground's drop range, a ground animal slides
// forward, each landing leaves one blood mark, and the body then waits for its carrier.
#include <optional>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Vector.h"
#include "sim/BehaviorInfo.h"
#include "sim/TaskBases.h"

namespace HuntSim {

// The point of the range O + f·(X − O) + g·(Z − O), f and g each clamped to 0..1, nearest in range
// coordinates to `p` on the ground plane (height 0). None when the edges are parallel or one is zero.
std::optional<engine::Vector3> DropRangePoint(const engine::Vector3& o, const engine::Vector3& x,
                                              const engine::Vector3& z, const engine::Vector3& p);

// Hands back the record's old blood mark and lays a new one under `body`; the body's shadow hides.
void LayBodyBloodMark(BehaviorInfo& self, engine::Transform& body);

class BodyDropToFloor : public BTActionBase {
 public:
  float dropTime = 0;
  bt::SharedFloat dropToY;

  // Run state.
  engine::Vector3 dropFrom;
  engine::Vector3 dropTo;
  float usedTime = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class AnimalBodySlideOutAction : public BTActionBase {
 public:
  bt::SharedFloat bodySlideTimeMin{0.5f};
  bt::SharedFloat bodySlideTimeMax{2.0f};
  bt::SharedFloat bodySlideDistMin{3.0f};
  bt::SharedFloat bodySlideDistMax{7.0f};

  // Run state.
  engine::Vector3 slideFrom;
  engine::Vector3 slideTo;
  float slideTotalTime = 0;
  float slideUsedTime = 0;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class WaitBodyPickUp : public BTActionBase {
 public:
  bt::TaskStatus OnUpdate() override;
};

void RegisterBodyTasks();

}  // namespace HuntSim
