/*
 * Checks how SnapshotAgent records object state and puts it back. The first fixture drives an
 * agent directly, with real snapshots to see the effect on objects and Traced ones to see the
 * order of calls. The last test goes through a tree instead, where a SnapshotAction fills the
 * agent of its Behavior. Most cases rest on one rule: per object, the agent keeps one snapshot of
 * each type, and the earliest wins.
 */
#include "RuntimeFixture.h"

#include "platform/engine/Animator.h"
#include "sim/SnapshotAgent.h"
#include "sim/Snapshots.h"

namespace simtest {
namespace {

using HuntSim::ESnapType;
using HuntSim::SnapshotAgent;
using ::testing::ElementsAre;

// Writes its revert into a journal, with the type it claims.
class Traced : public HuntSim::SnapshotBase {
 public:
  Traced(std::vector<std::string>* out, std::string tag, HuntSim::ESnapType type)
      : m_Out(out), m_Tag(std::move(tag)), m_Type(type) {}
  // The method shares its name with the enum, so inside this class the type has to be written as
  // HuntSim::ESnapType.
  HuntSim::ESnapType ESnapType() const override { return m_Type; }
  void Revert() override { m_Out->push_back(m_Tag); }
  void Record() override { m_Out->push_back("record " + m_Tag); }

 private:
  // Borrowed, not owned: the vector has to outlive each Record and Revert call.
  std::vector<std::string>* m_Out;
  std::string m_Tag;
  HuntSim::ESnapType m_Type;
};

struct SnapshotTest : testsupport::SimTest {
  SnapshotAgent agent;
  std::vector<std::string> trace;
  std::shared_ptr<Traced> T(const std::string& tag, ESnapType type) { return std::make_shared<Traced>(&trace, tag, type); }
};

TEST_F(SnapshotTest, OnlyTheFirstSnapshotOfATypeIsKeptSoRevertRestoresTheFirstState) {
  auto* go = engine::GameObject::Create("deer");
  // Holds position (0,0,0). The second snapshot, taken at (1,0,0), is dropped, so the revert from
  // (2,0,0) lands on zero and not on (1,0,0).
  agent.TakeSnapshot(go, std::make_shared<HuntSim::PositionSnapshot>(go));
  go->transform()->SetPosition({1, 0, 0});
  agent.TakeSnapshot(go, std::make_shared<HuntSim::PositionSnapshot>(go));
  go->transform()->SetPosition({2, 0, 0});
  agent.RevertSnapshot();
  EXPECT_EQ(go->transform()->position(), engine::Vector3::zero());
  ASSERT_EQ(agent.mSnapshotsDic().size(), 1u);
  EXPECT_EQ(agent.mSnapshotsDic()[0].snapshots.size(), 1u) << "the snapshots stay until cleared";
}

TEST_F(SnapshotTest, DestroyActiveAndPositionShareOneTypeAndTheSecondIsDroppedUnrecorded) {
  auto* go = engine::GameObject::Create("deer");
  auto active = std::make_shared<HuntSim::ActiveSnapshot>(go);
  agent.TakeSnapshot(go, std::make_shared<HuntSim::DestroySnapshot>(go));
  go->SetActive(false);
  agent.TakeSnapshot(go, active);
  EXPECT_TRUE(!active->isActive) << "a dropped snapshot's Record never runs";
  EXPECT_EQ(agent.mSnapshotsDic()[0].snapshots.size(), 1u);
  // Three snapshot classes claim the Destroy type, so whichever is taken first for an object shuts
  // out the others.
  EXPECT_EQ(active->ESnapType(), ESnapType::Destroy);
  EXPECT_EQ(HuntSim::PositionSnapshot(go).ESnapType(), ESnapType::Destroy);
}

TEST_F(SnapshotTest, RevertRunsOtherTypesBeforeDestroyTypesPerObjectInRecordingOrder) {
  auto* a = engine::GameObject::Create("a");
  auto* b = engine::GameObject::Create("b");
  // Recorded first but expected last among a's entries, because Destroy types wait until the
  // object's other types are done. The wait is per object: b-spline still comes after a-position,
  // since b was recorded after a.
  agent.TakeSnapshot(a, T("a-position", ESnapType::Destroy));
  agent.TakeSnapshot(a, T("a-animator", ESnapType::Animator));
  agent.TakeSnapshot(b, T("b-spline", ESnapType::SplineMove));
  agent.TakeSnapshot(a, T("a-nav", ESnapType::NavMove));
  // Drops the "record ..." lines written while the snapshots were taken, leaving just the reverts
  // to compare.
  trace.clear();
  agent.RevertSnapshot();
  EXPECT_THAT(trace, ElementsAre("a-animator", "a-nav", "a-position", "b-spline"));
}

TEST_F(SnapshotTest, DestroyedObjectsAreNeitherRecordedNorReverted) {
  auto* go = engine::GameObject::Create("deer");
  auto* anim = go->AddComponent<engine::Animator>();
  anim->Play("Run");
  anim->speed = 2;
  agent.TakeSnapshot(go, std::make_shared<HuntSim::AnimatorSnapshot>(anim));
  agent.TakeSnapshot(go, std::make_shared<HuntSim::ActiveSnapshot>(go));
  // Both snapshots now refer to a dead object, and the revert has to pass over them without
  // touching it.
  engine::DestroyImmediate(go);
  agent.RevertSnapshot();
  agent.TakeSnapshot(go, T("late", ESnapType::Destroy));
  // A recorded snapshot would have written "record late", so an empty trace shows that it was
  // refused before Record.
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(agent.NeedRecord(nullptr, *T("x", ESnapType::Destroy)));
}

TEST_F(SnapshotTest, AnimatorSplineAndDestroySnapshotsRevert) {
  auto* go = engine::GameObject::Create("deer");
  auto* anim = go->AddComponent<engine::Animator>();
  auto* spline = go->AddComponent<pkg::SplineMove>();
  anim->Play("Idle");
  agent.TakeSnapshot(go, std::make_shared<HuntSim::AnimatorSnapshot>(anim));
  agent.TakeSnapshot(go, std::make_shared<HuntSim::SplineMoveSnapshot>(spline));
  auto* made = engine::GameObject::Create("made");
  // This snapshot undoes a spawn: its revert destroys the object. The destruction is deferred,
  // hence the check of the Ref on both sides of Step.
  agent.TakeSnapshot(made, std::make_shared<HuntSim::DestroySnapshot>(made));
  // Changes the state after the snapshot so that the revert has something to undo: "Run" back to
  // "Idle", and speed 3 back to 1.
  anim->Play("Run");
  anim->speed = 3;
  agent.RevertSnapshot();
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
  EXPECT_TRUE(spline->IsPaused());
  const engine::Ref<engine::GameObject> madeRef(made);
  EXPECT_TRUE(madeRef) << "destroyed at the end of the frame";
  stepper.Step();
  EXPECT_FALSE(madeRef);
}

struct SnapshotActionTest : RuntimeTest {};

TEST_F(SnapshotActionTest, RecordsTheAskedSnapshotsOfTheActorAndLogsMissingComponents) {
  // All four flags are set for an actor that has neither an Animator nor a NavMove. Two requests
  // therefore end in an error, and the other two compete for the one Destroy slot.
  json snap = {{"type", "SnapshotAction"},
               {"fields",
                {{"Actor", {{"var", "Actor"}}},
                 {"Destroy", true},
                 {"Position", true},
                 {"Animator", true},
                 {"NavAgent", true}}}};
  WriteTree("Snap", json{{"format", "hunt-bt/1"},
                         {"variables", {{{"name", "Actor"}, {"type", "SceneObject"}}}},
                         {"root", {{"type", "Sequence"}, {"children", {snap, Hook("rest")}}}}}
                        .dump());
  MakeScene({"Snap"});
  auto info = NewRecord(1, "Snap", false);
  // The first run (inside Init) has no actor; the second one sees the bound variable.
  auto* deer = engine::GameObject::Create("deer");
  bt::TreeAssetPtr asset = manager->GetBehaviorItem("Snap");
  auto* holder = engine::GameObject::Create("holder");
  holder->transform()->SetParent(Node()->transform());
  // Built by hand rather than through the manager's start, because the test has to set a variable
  // between Init and a second run.
  auto* behavior = holder->AddComponent<HuntSim::Behavior>();
  behavior->Init(asset, info, nullptr);
  // Must come after Init, which sets up the tree that owns the variable, and before StartRun,
  // whose SnapshotAction reads it.
  behavior->BehaviorTree()->GetVariable("Actor")->SetValue(engine::Ref<engine::GameObject>(deer));
  behavior->BehaviorTree()->StartRun();
  const auto& dic = behavior->SnapshotAgent->mSnapshotsDic();
  ASSERT_EQ(dic.size(), 1u);
  ASSERT_EQ(dic[0].snapshots.size(), 1u) << "destroy and position share a type: only the destroy is kept";
  EXPECT_EQ(dic[0].snapshots[0]->ESnapType(), ESnapType::Destroy);
  // One error per missing component: both lines carry the actor's name, which the run inside Init
  // could not have known.
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "deer没有Animator组件"), 1u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "deer没有NavMove组件"), 1u);
  EXPECT_TRUE(FindHook(behavior->BehaviorTree(), "rest")->IsRunning()) << "the task succeeded regardless";
}

}  // namespace
}  // namespace simtest
