/*
 * Covers the two tasks of the guided bait: one copies a bait template into the scene and stores
 * the object and its trap in tree variables, the other finds that bait by object name and puts the
 * tree's animal on it. The tests begin a tree for a given actor and compare its outcome with the
 * variables, actor states and warnings. The contact test depends on the creation task having run
 * first, because it looks for the copy under the name GuideBait.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicReactionFixture.h"
#include "hunt/GuideAnimalTasks.h"
#include "sim/HuntTrap.h"

namespace huntclassic {
namespace {

using HuntSim::HuntTrap;

// Both templates are written to the stepper's content directory in the constructor, so they exist
// before a tree asks for them. Plain differs from the bait in having no HuntTrap, which gives the
// failure case of an asset that loads but cannot serve as bait.
class GuideAnimalTest : public ClassicReactionTest {
 protected:
  static constexpr const char* kBait = "Assets/_Project_Assets/Prefabs/Guide/GuideBait.prefab";
  static constexpr const char* kPlain = "Assets/_Project_Assets/Prefabs/Guide/Plain.prefab";
  GuideAnimalTest() {
    stepper.dir().Write(std::string("content/") + kBait,
                        R"({"root": {"name": "Bait", "components": [{"type": "HuntSim.HuntTrap"}]}})");
    stepper.dir().Write(std::string("content/") + kPlain, R"({"root": {"name": "Plain", "components": []}})");
  }
  json Create(const json& baits) {
    return {{"type", "CreatGuideBaitAction"},
            {"fields", {{"baits", baits}, {"storedObj", {{"var", "obj"}}}, {"storedTrap", {{"var", "trap"}}}}}};
  }
  // The names must match the var entries in Create, or the stored object and trap cannot be read
  // back.
  const json vars = {{{"name", "obj"}, {"type", "SceneObject"}}, {{"name", "trap"}, {"type", "Huntable"}}};
};

TEST_F(GuideAnimalTest, TheGuideBaitIsCopiedAtOnceForTheTreesHunterAndLeftOutOfTheRegistry) {
  HunterActor* guide = MakeHunter("guide", Vector3::zero(), 2048);
  auto rec = Begin({Create({{"asset", kBait}})}, guide, vars);
  // The outcome is read without a step in between, so the copy must be complete when Begin
  // returns.
  EXPECT_EQ(Outcome(), "ok") << "no load to wait for";
  auto obj = Var<engine::Ref<engine::GameObject>>("obj");
  ASSERT_NE(obj.Get(), nullptr);
  // The template's root is called Bait; the copy carries another name, and the contact task
  // searches for that one.
  EXPECT_EQ(obj.Get()->name, "GuideBait");
  auto* trap = dynamic_cast<HuntTrap*>(Var<engine::Ref<HuntSim::HuntActor>>("trap").Get());
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->gameObject(), obj.Get());
  // The trap shares the record of the tree that made it, and the next check finds the tree's own
  // hunter as the trap's owner.
  EXPECT_EQ(trap->behaviorInfo, rec);
  EXPECT_EQ(trap->Hunter(), guide);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::GetGameObjects(HuntSim::EHGType::Traps, kGround), nullptr);
}

TEST_F(GuideAnimalTest, NoBaitFailsAndChangesNothing) {
  struct Row {
    const char* name;
    json baits;
  };
  for (const Row& row : {Row{"no template", nullptr}, Row{"a missing asset", {{"asset", "Assets/none.prefab"}}},
                         Row{"a template without a trap", {{"asset", kPlain}}}}) {
    SCOPED_TRACE(row.name);
    // Clearing the log makes the count of one apply to each row by itself.
    log.Clear();
    Begin({Create(row.baits)}, MakeHunter("guide", Vector3::zero(), 2048), vars);
    stepper.Step();
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "CreatGuideBaitAction: no bait"), 1u);
    // Both variables stay empty even for the plain template, which exists: a copy without a trap
    // must not be handed on.
    EXPECT_EQ(Var<engine::Ref<engine::GameObject>>("obj").Get(), nullptr);
    EXPECT_EQ(Var<engine::Ref<HuntSim::HuntActor>>("trap").Get(), nullptr);
  }
}

TEST_F(GuideAnimalTest, TheGuideContactPutsTheAnimalOntoTheBaitForItsHunter) {
  HunterActor* guide = MakeHunter("guide", Vector3::zero(), 2048);
  Begin({Create({{"asset", kBait}})}, guide, vars);
  auto* trap = dynamic_cast<HuntTrap*>(Var<engine::Ref<HuntSim::HuntActor>>("trap").Get());
  ASSERT_NE(trap, nullptr);
  trap->SetReady(true);
  stepper.StepFrames(4);
  EXPECT_EQ(trap->Target(), nullptr) << "a guide bait never lures by itself";

  AnimalActor* deer = MakeAnimal("deer", Vector3(3, 0, 0));
  Begin({{{"type", "GuideContactTrapAction"}, {"fields", {{"TrapNode", "GuideBait"}}}}}, deer);
  EXPECT_EQ(Outcome(), "ok");
  // The marks, the trap's target and the hunter's move to Shotting are the same results that
  // HuntTrap::SetTarget gives; the animal's own change to EatBait comes on top.
  EXPECT_EQ(deer->state, AnimalState::EatBait);
  EXPECT_EQ(trap->Target(), deer);
  EXPECT_EQ(deer->MarkTrap.Get(), trap);
  EXPECT_TRUE(deer->IsMarked);
  EXPECT_EQ(deer->MarkHunter.Get(), guide);
  EXPECT_EQ(guide->HunterState(), HuntSim::EHunterState::Shotting);
}

TEST_F(GuideAnimalTest, AGuideContactWithoutABaitOrAnAnimalFailsAndChangesNothing) {
  AnimalActor* deer = MakeAnimal("deer", Vector3(3, 0, 0));
  Begin({{{"type", "GuideContactTrapAction"}, {"fields", {{"TrapNode", "NoSuchBait"}}}}}, deer);
  EXPECT_EQ(Outcome(), "failed");
  // The animal is still looking for food and unmarked, so a failed search leaves it free for
  // another trap.
  EXPECT_EQ(deer->state, AnimalState::LookForFood);
  EXPECT_FALSE(deer->IsMarked);
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "GuideContactTrapAction: no bait"), 1u);

  // A real bait now exists under the searched name, which leaves the hunter running the tree as
  // the reason to fail.
  engine::GameObject::Create("GuideBait")->AddComponent<HuntTrap>();
  Begin({{{"type", "GuideContactTrapAction"}, {"fields", {{"TrapNode", "GuideBait"}}}}},
        MakeHunter("not an animal", Vector3::zero()));
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "GuideContactTrapAction: no animal"), 1u);
}

}  // namespace
}  // namespace huntclassic
