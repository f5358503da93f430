/*
 * Swaps a hunter model between two gun objects as the animator enters and leaves one named state:
 * entering shows the hand object and hides the back one, leaving does the reverse. Both callbacks
 * ignore a state whose name is not ClipName, so other states leave the guns as they are. The
 * objects are found by path below the animator and kept in the two refs.
 */
#include "hunt/TouristAnimatorStateBehavior.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"

namespace HuntSim {
namespace {

// A path that finds nothing leaves the slot empty, so the search runs again on the next call and a
// gun added to the model later is still picked up.
engine::GameObject* Cached(engine::Ref<engine::GameObject>& slot, engine::Animator& animator, const std::string& path) {
  if (!slot) {
    engine::Transform* t = animator.transform()->Find(path);
    slot = t != nullptr ? t->gameObject() : nullptr;
  }
  return slot.Get();
}

// A missing gun object is skipped, so a model with only one of the two still toggles that one.
void Show(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

engine::GameObject* TouristAnimatorStateBehavior::HandWeapon(engine::Animator& animator) {
  return Cached(handWeapon, animator, weaponHandPath);
}

engine::GameObject* TouristAnimatorStateBehavior::BackWeapon(engine::Animator& animator) {
  return Cached(backWeapon, animator, weaponBackPath);
}

void TouristAnimatorStateBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                                int layerIndex) {
  engine::StateBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
  if (!stateInfo.IsName(ClipName)) return;
  Show(HandWeapon(animator), true);
  Show(BackWeapon(animator), false);
}

void TouristAnimatorStateBehavior::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                               int layerIndex) {
  engine::StateBehaviour::OnStateExit(animator, stateInfo, layerIndex);
  if (!stateInfo.IsName(ClipName)) return;
  Show(HandWeapon(animator), false);
  Show(BackWeapon(animator), true);
}

void RegisterTouristAnimatorStateBehavior() {
  engine::StateBehaviourTypes::Register<TouristAnimatorStateBehavior>("TouristAnimatorStateBehavior")
      .Field("ClipName", &TouristAnimatorStateBehavior::ClipName)
      .Field("weaponHandPath", &TouristAnimatorStateBehavior::weaponHandPath)
      .Field("weaponBackPath", &TouristAnimatorStateBehavior::weaponBackPath);
}

}  // namespace HuntSim
