#pragma once
// On a hunter model's animator states: while the named state plays, the gun is in the hand instead of on
// the back.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/animation/StateBehaviour.h"

namespace HuntSim {

class TouristAnimatorStateBehavior : public engine::StateBehaviour {
 public:
  std::string ClipName = "Sit_WipeGun";
  std::string weaponHandPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm/"
      "mixamorig:LeftForeArm/mixamorig:LeftHand/Weapon";
  std::string weaponBackPath =
      "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/Weapon";
  engine::Ref<engine::GameObject> handWeapon;
  engine::Ref<engine::GameObject> backWeapon;

  // Below the animator's transform, looked up while not yet found.
  engine::GameObject* HandWeapon(engine::Animator& animator);
  engine::GameObject* BackWeapon(engine::Animator& animator);

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

void RegisterTouristAnimatorStateBehavior();

}  // namespace HuntSim
