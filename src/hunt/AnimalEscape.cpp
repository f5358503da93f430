/*
 * Keeps the category, spawn number and attack position of an escape and builds from the first two
 * the name under which its waypoint path is looked up. Awake fetches the object's own components;
 * Start then adds a logging event to the first clip of the arm animator. When that event fires,
 * either OnAnimationEvent overload hands it to PrintEvent, which writes a log line.
 */
#include "hunt/AnimalEscape.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "sim/SimpleMoveAgent.h"
#include "util/NumberFormat.h"

namespace HuntSim {

void AnimalEscape::Escape(const std::string& category, int spawnPosId, const engine::Vector3& attackPos) {
  Category = category;
  SpawnPosId = spawnPosId;
  AttackPos = attackPos;
}

// The dollar sign is a literal part of the name: category "Deer" with spawn 3 gives "Deer_$3", and
// the path must be registered under exactly that.
std::string AnimalEscape::PathName() const { return Category + "_$" + std::to_string(SpawnPosId); }

pkg::WaypointPath* AnimalEscape::GetPathManager(std::string_view pathName) { return pkg::WaypointPaths::Get(pathName); }

void AnimalEscape::PrintEvent(int i) {
  engine::Debug::Log("PrintEvent: " + std::to_string(i) + " called at: " +
                     HuntGame::NumberFormat::FormatG7(static_cast<float>(engine::Time::time())));
}

void AnimalEscape::Awake() {
  pathMover = gameObject()->GetComponent<pkg::SplineMove>();
  moveAgent = gameObject()->GetComponent<SimpleMoveAgent>();
  animator = gameObject()->GetComponent<engine::Animator>();
}

void AnimalEscape::Start() {
  engine::Animator* arm = armAnimator.Get();
  const auto controller = arm != nullptr ? arm->runtimeAnimatorController() : nullptr;
  if (controller == nullptr || controller->animationClips().empty() || controller->animationClips()[0] == nullptr) {
    engine::Debug::LogWarning("AnimalEscape: no armAnimator clip for the print event on " + gameObject()->name);
    return;
  }
  engine::AnimationEvent event;
  event.functionName = "PrintEvent";
  event.intParameter = kPrintEventValue;
  event.time = kPrintEventTime;
  controller->animationClips()[0]->AddEvent(event);
}

// This overload receives no parameter, so it logs 0; the other one logs the event's own number,
// 12345 for the event added in Start.
void AnimalEscape::OnAnimationEvent(std::string_view name) {
  if (name == "PrintEvent") PrintEvent(0);
}

void AnimalEscape::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "PrintEvent") PrintEvent(event.intParameter);
}

void AnimalEscape::RemapRefs(const engine::RefRemap& remap) {
  remap(armAnimator);
  remap(pathMover);
  remap(moveAgent);
  remap(animator);
}

}  // namespace HuntSim
