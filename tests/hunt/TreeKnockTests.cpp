/*
 * Checks that a knock switches a tree's animator on for one second and then off again, first by
 * calling TreeKnockedControl directly, then through the PlayKnockTreeAction leaf run for an
 * animal. MakeTree builds the scene object and leaves its animator in a shared field;
 * FramesUntilIdle steps frames against that field, so a tree with an animator has to be made
 * before it is called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "V2AnimalFixture.h"
#include "hunt/TreeKnockedControl.h"
#include "platform/engine/Animator.h"
#include "platform/engine/animation/AnimatorController.h"

namespace v2animal {
namespace {

using HuntSim::TreeKnockedControl;

class TreeKnockTest : public V2AnimalTest {
 protected:
  // A tree whose animator sits on a child, disabled as trees stand.
  engine::GameObject* MakeTree(const std::string& path, bool withAnimator = true) {
    engine::GameObject* tree = Point(path);
    if (withAnimator) {
      auto* leaves = engine::GameObject::Create("leaves");
      leaves->transform()->SetParent(tree->transform(), false);
      animator = leaves->AddComponent<engine::Animator>();
      // The one state has no transition, so nothing in the controller uses up the KnockTree
      // trigger: once set, it can be read with GetBool until a test resets it.
      auto parsed = engine::AnimatorController::Parse(
          R"({"format": "hunt-animator/1", "parameters": [{"name": "KnockTree", "type": "Trigger"}],
              "clips": [{"name": "Idle", "length": 1, "loop": true}],
              "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
          "Tree.controller");
      EXPECT_THAT(parsed.errors, ::testing::IsEmpty());
      animator->SetRuntimeAnimatorController(parsed.asset);
      // Starting disabled lets a later enabled() serve as proof of a knock.
      animator->SetEnabled(false);
    }
    return tree;
  }
  // Frames until the knock's animator is off again.
  int FramesUntilIdle() {
    int frames = 0;
    // The cap of 100 ends the loop if the animator is never switched off; an animator already off
    // gives 0.
    while (animator->enabled() && frames < 100) {
      stepper.Step();
      ++frames;
    }
    return frames;
  }

  engine::Animator* animator = nullptr;
};

TEST_F(TreeKnockTest, AKnockRunsTheAnimatorForOneSecondAndARepeatRestartsIt) {
  engine::GameObject* tree = MakeTree("Tree");
  auto* knock = tree->AddComponent<TreeKnockedControl>();
  ASSERT_EQ(knock->anim.Get(), animator) << "found among the children, disabled or not";
  EXPECT_FALSE(knock->DelayClose);

  knock->PlayKnock();
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(animator->GetBool("KnockTree"));
  EXPECT_TRUE(knock->DelayClose.IsRunning());
  EXPECT_EQ(FramesUntilIdle(), 8) << "1 s of game time at dt 0.125";
  EXPECT_FALSE(knock->DelayClose);

  knock->PlayKnock();
  stepper.StepFrames(4);
  // Clearing the trigger means the check after the next call can pass only if that call sets it
  // anew. A delay left over from the first knock would end after 4 more frames, not 8.
  animator->ResetTrigger("KnockTree");
  knock->PlayKnock();  // half-way: from the beginning again
  EXPECT_TRUE(animator->GetBool("KnockTree"));
  EXPECT_EQ(FramesUntilIdle(), 8) << "the first knock's end no longer counts";
  EXPECT_FALSE(knock->DelayClose);
}

TEST_F(TreeKnockTest, TheTaskShakesAGroundsVanishTreeOnlyOnItsFirstRun) {
  engine::GameObject* tree = MakeTree(GroundPath("AnimalVanishPoses/Rnd0"));
  auto animal = Animal(3);
  Run(Leaf("PlayKnockTreeAction"), animal);
  EXPECT_EQ(Outcome(), "ok");
  auto* knock = tree->GetComponent<TreeKnockedControl>();
  ASSERT_NE(knock, nullptr);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(FramesUntilIdle(), 8);

  // With the trigger cleared and the animator off, a second knock would show in both.
  animator->ResetTrigger("KnockTree");
  Run(Leaf("PlayKnockTreeAction"), Animal(4));
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_FALSE(animator->enabled()) << "a tree that has the component is not knocked again";
  EXPECT_FALSE(animator->GetBool("KnockTree"));
  EXPECT_EQ(tree->GetComponents<TreeKnockedControl>().size(), 1u);
}

TEST_F(TreeKnockTest, ATreeWithoutAnimatorOrNoTreeAtAllPlaysNothing) {
  engine::GameObject* bare = MakeTree(GroundPath("AnimalVanishPoses/Rnd0"), false);
  Run(Leaf("PlayKnockTreeAction"), Animal(3));
  EXPECT_EQ(Outcome(), "ok");
  auto* knock = bare->GetComponent<TreeKnockedControl>();
  ASSERT_NE(knock, nullptr) << "added all the same";
  EXPECT_EQ(knock->anim.Get(), nullptr);
  EXPECT_FALSE(knock->DelayClose);

  // The tree and the finder's static state both go, so the next lookup starts afresh.
  engine::DestroyImmediate(bare);
  HuntSim::BehaviorPointFinder::ResetStatics();
  Run(Leaf("PlayKnockTreeAction"), Animal(5));
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(Warnings("PlayKnockTreeAction: no vanish tree HuntVer2BehaviorPoses/HuntGround2/AnimalVanishPoses/Rnd0"), 1u);
}

}  // namespace
}  // namespace v2animal
