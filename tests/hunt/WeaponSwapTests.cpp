/*
 * Checks that an animator state behaviour moves a gun between two weapon objects: entering
 * Sit_WipeGun shows the one in the hand and hides the one on the back, and leaving it swaps them
 * again. The fixture builds bare bone chains and one shared controller, and the tests play states
 * and read which weapon is active after a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HunterVehicleFixture.h"
#include "hunt/TouristAnimatorStateBehavior.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"

namespace huntvehicle {
namespace {

using engine::GameObject;

// Both paths start below the model's root and part at the left shoulder. The controller in the
// fixture passes no paths to the behaviour, so these must match its defaults.
const char* kHand =
    "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm/"
    "mixamorig:LeftForeArm/mixamorig:LeftHand/Weapon";
const char* kBack = "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/Weapon";

// Idle and Sit_WipeGun carry the behaviour and Walk has none, which lets the tests tell a swap
// caused by the wipe state from one caused by just any change of state.
class WeaponSwapTest : public HunterVehicleTest {
 protected:
  WeaponSwapTest() {
    auto parsed = engine::AnimatorController::Parse(R"({"format": "hunt-animator/1",
        "layers": [{"name": "Base", "states": [
          {"name": "Idle", "behaviours": [{"type": "TouristAnimatorStateBehavior"}]},
          {"name": "Sit_WipeGun", "behaviours": [{"type": "TouristAnimatorStateBehavior"}]},
          {"name": "Walk"}]}]})",
                                                    "Tourist.controller");
    EXPECT_TRUE(parsed.errors.empty());
    controller = parsed.asset;
  }
  // Walks the path and creates only the missing parts, so the back path reuses the five bones made
  // for the hand path and adds just its own Weapon. Duplicate bones would make a lookup by name
  // ambiguous.
  GameObject* Path(GameObject* root, const std::string& path) {
    engine::Transform* at = root->transform();
    std::string rest = path;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string part = rest.substr(0, slash);
      engine::Transform* child = at->Find(part);
      if (child == nullptr) {
        GameObject* go = GameObject::Create(part);
        go->transform()->SetParent(at, false);
        child = go->transform();
      }
      at = child;
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    return at->gameObject();
  }
  struct Model {
    engine::Animator* anim;
    GameObject* hand;
    GameObject* back;
  };
  // Bones and the starting look, gun on the back, are ready before the controller is set, so its
  // first state already meets a complete model. Without weapons both pointers stay null.
  Model Tourist(const std::string& name, bool weapons = true) {
    GameObject* go = GameObject::Create(name);
    Model m{go->AddComponent<engine::Animator>(), nullptr, nullptr};
    if (weapons) {
      m.hand = Path(go, kHand);
      m.back = Path(go, kBack);
      m.hand->SetActive(false);
    }
    m.anim->SetRuntimeAnimatorController(controller);
    return m;
  }
  // Gives "handback" when both are active and an empty string when neither is. It needs a model
  // that was built with weapons.
  static std::string Where(const Model& m) {
    return std::string(m.hand->activeSelf() ? "hand" : "") + (m.back->activeSelf() ? "back" : "");
  }
  std::shared_ptr<engine::AnimatorController> controller;
};

TEST_F(WeaponSwapTest, TheGunIsInTheHandWhileTheWipeStatePlays) {
  Model m = Tourist("Tourist");
  stepper.Step();
  EXPECT_EQ(Where(m), "back") << "entering Idle changes nothing";
  m.anim->Play("Sit_WipeGun");
  stepper.Step();
  EXPECT_EQ(Where(m), "hand");
  m.anim->Play("Walk");
  stepper.Step();
  EXPECT_EQ(Where(m), "back");
  // Both weapons are switched on by hand, a mix that the behaviour does not produce, so that a
  // swap in either direction would be seen.
  m.hand->SetActive(true);
  m.anim->Play("Idle");
  stepper.Step();
  EXPECT_EQ(Where(m), "handback") << "leaving another state changes nothing";
}

// The second model enters and leaves the state while the first stays in it. Weapons remembered
// once for the whole controller would make B's change show on A.
TEST_F(WeaponSwapTest, TwoModelsOnOneControllerEachKeepTheirOwnWeapons) {
  Model a = Tourist("A");
  Model b = Tourist("B");
  a.anim->Play("Sit_WipeGun");
  stepper.Step();
  b.anim->Play("Sit_WipeGun");
  stepper.Step();
  EXPECT_EQ(Where(a), "hand");
  EXPECT_EQ(Where(b), "hand");
  b.anim->Play("Walk");
  stepper.Step();
  EXPECT_EQ(Where(a), "hand");
  EXPECT_EQ(Where(b), "back");
}

// The bones are missing altogether, so both lookups fail on entering and on leaving, and neither
// may leave a log entry.
TEST_F(WeaponSwapTest, AModelWithoutWeaponsChangesAndLogsNothing) {
  Model m = Tourist("Bare", false);
  log.Clear();
  m.anim->Play("Sit_WipeGun");
  stepper.Step();
  m.anim->Play("Walk");
  stepper.Step();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(WeaponSwapTest, TheBehaviourTakesItsFieldsFromTheController) {
  const engine::StateBehaviourType* type = engine::StateBehaviourTypes::Find("TouristAnimatorStateBehavior");
  ASSERT_NE(type, nullptr);
  for (const char* f : {"ClipName", "weaponHandPath", "weaponBackPath"}) EXPECT_NE(type->FindField(f), nullptr) << f;
}

}  // namespace
}  // namespace huntvehicle
