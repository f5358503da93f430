#pragma once
// The data of a scripted escape along a named waypoint path: the animal's category, where it spawned and
// where it attacks. Scripts set and read it; nothing here moves the animal.
#include <string>
#include <string_view>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace pkg {
class SplineMove;
class WaypointPath;
}  // namespace pkg

namespace HuntSim {

class SimpleMoveAgent;

class AnimalEscape : public engine::Behaviour, public engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(AnimalEscape, engine::Behaviour)

  AnimalEscape() = default;
  AnimalEscape(const AnimalEscape& other) = default;

  static constexpr float kPrintEventTime = 1.3f;
  static constexpr int kPrintEventValue = 12345;

  std::string Category;
  int SpawnPosId = 0;
  engine::Vector3 AttackPos;
  // Set in the template.
  engine::Ref<engine::Animator> armAnimator;
  // The object's own, taken when the component is made.
  engine::Ref<pkg::SplineMove> pathMover;
  engine::Ref<SimpleMoveAgent> moveAgent;
  engine::Ref<engine::Animator> animator;

  void Escape(const std::string& category, int spawnPosId, const engine::Vector3& attackPos);
  // "<Category>_$<SpawnPosId>".
  std::string PathName() const;
  // Null when no path has the name.
  static pkg::WaypointPath* GetPathManager(std::string_view pathName);
  void PrintEvent(int i);

  void Awake() override;
  void Start() override;
  void OnAnimationEvent(std::string_view name) override;
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
  void RemapRefs(const engine::RefRemap& remap) override;
};

}  // namespace HuntSim
