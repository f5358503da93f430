// The actor base, the per-frame dispatcher and the passive actors.

#include "RuntimeFixture.h"
#include "platform/engine/ObjectTemplate.h"
#include "sim/AnimalDropedObj.h"
#include "sim/Carrier.h"
#include "sim/FakeFishActor.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/SimTypes.h"
#include "support/AllocationCounter.h"

namespace simtest {
namespace {

using HuntSim::HuntableObjectEventDispatcher;
using ::testing::ElementsAre;

// TestActor writes its updates here. The fixture points it at its own vector, and null turns the
// recording off.
std::vector<std::string>* g_Updates = nullptr;

class TestActor : public HuntSim::HuntActor {
  ENGINE_COMPONENT(TestActor, HuntSim::HuntActor)
  std::function<void()> onUpdate;
  void OnAwake() override { awoken = true; }
  void OnStart() override { started = true; }
  void OnUpdate() override {
    if (g_Updates != nullptr) g_Updates->push_back(gameObject()->name);
    // The callback comes last because it may destroy this actor; nothing of the actor is read
    // after it.
    if (onUpdate) onUpdate();
  }
  bool awoken = false;
  bool started = false;
};

struct ActorTest : testsupport::SimTest {
  std::vector<std::string> updates;
  ActorTest() { g_Updates = &updates; }
  // The vector is about to be destroyed, so the global pointer is cleared first.
  ~ActorTest() override { g_Updates = nullptr; }
  TestActor* Make(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<TestActor>(); }
  static int DispatcherObjects() {
    int n = 0;
    for (auto* c : engine::FindObjectsOfType<HuntableObjectEventDispatcher>()) n += c != nullptr;
    return n;
  }
};

TEST_F(ActorTest, TheFirstRegistrationMakesOneDispatcherAndActorsUpdateOncePerFrame) {
  auto* a = Make("a");
  // OnAwake has run by the time AddComponent returns, while OnStart is checked only after the
  // first step.
  EXPECT_TRUE(a->awoken);
  EXPECT_EQ(DispatcherObjects(), 1);
  ASSERT_TRUE(HuntableObjectEventDispatcher::sInitialized);
  EXPECT_EQ(HuntableObjectEventDispatcher::sInstance.Get()->gameObject()->name, "HuntableObjectEventDispatcher");
  Make("b");
  EXPECT_EQ(DispatcherObjects(), 1);
  stepper.Step();
  EXPECT_TRUE(a->started);
  // Actors are updated in the order in which they registered.
  EXPECT_THAT(updates, ElementsAre("a", "b"));
}

TEST_F(ActorTest, AnActorWithItsOwnFlagOffIsSkippedAndResumesWithoutRegisteringAgain) {
  auto* a = Make("a");
  Make("b");
  a->gameObject()->SetActive(false);
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("b"));
  a->gameObject()->SetActive(true);
  updates.clear();
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a", "b"));
  // Switching an actor off does not take it out of the list: the count stays at 2 and a keeps its
  // place before b.
  EXPECT_EQ(HuntableObjectEventDispatcher::Count(), 2u);

  // Only the actor's own flag counts: below an inactive parent it is still updated.
  auto* hidden = engine::GameObject::Create("hidden");
  hidden->SetActive(false);
  a->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  EXPECT_TRUE(a->IsActive());
  updates.clear();
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a", "b"));
}

TEST_F(ActorTest, AnActorRegisteredDuringTheWalkIsUpdatedInTheSameFrame) {
  auto* a = Make("a");
  bool once = true;
  a->onUpdate = [&] {
    // The flag is cleared before the new actor is made, so only one is ever added.
    if (std::exchange(once, false)) Make("late");
  };
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a", "late"));
}

TEST_F(ActorTest, UnregisterOfAStrangerDoesNothingAndDoubleRegistrationUpdatesTwice) {
  auto* a = Make("a");
  // A carrier is an actor that never registers, which makes it a stranger to the dispatcher.
  auto* stranger = engine::GameObject::Create("stranger")->AddComponent<HuntSim::Carrier>();
  HuntableObjectEventDispatcher::Unregister(stranger);
  // Make has already registered a, and the list accepts duplicates, so a is now in it twice.
  HuntableObjectEventDispatcher::Register(a);
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a", "a"));
  HuntableObjectEventDispatcher::Unregister(a);
  updates.clear();
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a")) << "only the first occurrence goes";
}

// One row of the removal tests. Indices 0 to 3 stand for the actors a to d, and updated lists who
// must run in the frame of the removal.
struct WalkCase {
  const char* name;
  int destroyer;  // index of the actor whose update destroys or unregisters
  int victim;     // index of the actor destroyed or unregistered
  std::vector<std::string> updated;
  bool unregister = false;  // unregistered only: the actor lives on
};

class WalkTest : public ActorTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, AnActorRemovedMidWalkIsSkippedAndTheRestStillUpdate) {
  std::vector<TestActor*> actors{Make("a"), Make("b"), Make("c"), Make("d")};
  const WalkCase& c = GetParam();
  // The handle gives null once the actor is destroyed, where a raw pointer would dangle in the
  // second frame.
  const engine::Ref<TestActor> victim(actors[static_cast<std::size_t>(c.victim)]);
  actors[static_cast<std::size_t>(c.destroyer)]->onUpdate = [victim, unregister = c.unregister] {
    TestActor* v = victim.Get();
    if (v == nullptr) return;
    if (unregister) {
      // In the row UnregisteredLaterOne the victim lives on, so b unregisters it again in the
      // second frame, which must do nothing.
      HuntableObjectEventDispatcher::Unregister(v);
    } else {
      engine::DestroyImmediate(v->gameObject());
    }
  };
  stepper.Step();
  EXPECT_EQ(updates, c.updated);
  // Every row removes exactly one of the four actors, and the second frame must update each of the
  // other three once.
  EXPECT_EQ(HuntableObjectEventDispatcher::Count(), 3u);
  updates.clear();
  stepper.Step();
  EXPECT_EQ(updates.size(), 3u);
}

// An actor that removes itself has already been recorded, so it still appears. A victim further on
// is skipped. When c removes a, an index walk over a list that closes the gap would jump over d,
// which must still run.
INSTANTIATE_TEST_SUITE_P(Destroy, WalkTest,
                         ::testing::Values(WalkCase{"Itself", 1, 1, {"a", "b", "c", "d"}},
                                           WalkCase{"ALaterOne", 1, 2, {"a", "b", "d"}},
                                           WalkCase{"AnEarlierOne", 2, 0, {"a", "b", "c", "d"}},
                                           WalkCase{"TheLastOne", 0, 3, {"a", "b", "c"}},
                                           WalkCase{"UnregisteredLaterOne", 1, 2, {"a", "b", "d"}, true},
                                           WalkCase{"UnregisteredItself", 1, 1, {"a", "b", "c", "d"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorTest, TheDispatchersDestructionClearsTheListAndTheNextRegistrationStartsAgain) {
  Make("a");
  engine::DestroyImmediate(HuntableObjectEventDispatcher::sInstance.Get()->gameObject());
  EXPECT_FALSE(HuntableObjectEventDispatcher::sInitialized);
  EXPECT_EQ(HuntableObjectEventDispatcher::Count(), 0u);
  stepper.Step();
  Make("b");
  stepper.Step();
  // The actor a still exists, but its registration went with the old dispatcher, so only b is
  // updated.
  EXPECT_THAT(updates, ElementsAre("b"));
  EXPECT_EQ(DispatcherObjects(), 1);
}

TEST_F(ActorTest, TheWalkAndReregistrationAllocateNothingInTheSteadyState) {
  std::vector<TestActor*> actors;
  for (int i = 0; i < 50; ++i) actors.push_back(Make("actor"));
  // Recording is switched off because growing the trace would be counted as an allocation of the
  // walk.
  g_Updates = nullptr;
  // The first frame and one round of unregistering and registering come before the count, so
  // one-time work and buffer growth are done by then.
  stepper.Step();
  HuntableObjectEventDispatcher::Unregister(actors[10]);
  HuntableObjectEventDispatcher::Register(actors[10]);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    // Update is called directly, which keeps the rest of the engine's frame out of the count.
    HuntableObjectEventDispatcher::sInstance.Get()->Update();
    HuntableObjectEventDispatcher::Unregister(actors[20]);
    HuntableObjectEventDispatcher::Register(actors[20]);
    HuntableObjectEventDispatcher::sInstance.Get()->Update();
    // The count is taken while the counter is in scope, and checked outside so that the test
    // macro's own work is not included.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(ActorTest, PassiveActorsNeverJoinTheWalkAndCarriersHideTheirParts) {
  auto* carrier = engine::GameObject::Create("boat")->AddComponent<HuntSim::Carrier>();
  engine::GameObject::Create("drop")->AddComponent<HuntSim::AnimalDropedObj>();
  engine::GameObject::Create("fish")->AddComponent<HuntSim::FakeFishActor>();
  // Creating these three has not even made a dispatcher, so none of them registered.
  EXPECT_FALSE(HuntableObjectEventDispatcher::sInitialized);
  carrier->Hide(true);  // nothing to hide

  auto* sail = engine::GameObject::Create("sail");
  auto* flag = engine::GameObject::Create("flag");
  carrier->CanBeHide = {sail, flag};
  carrier->Hide(true);
  EXPECT_FALSE(sail->activeSelf());
  EXPECT_FALSE(flag->activeSelf());
  carrier->Hide(false);
  EXPECT_TRUE(sail->activeSelf());

  auto* a = Make("a");
  engine::DestroyImmediate(carrier->gameObject());
  // Destroying an actor that never registered must leave the entry of a untouched.
  EXPECT_EQ(HuntableObjectEventDispatcher::Count(), 1u);
  stepper.Step();
  EXPECT_THAT(updates, ElementsAre("a"));
  (void)a;
}

// Content names the simulation's components as "HuntSim.<Class>" and sets their fields; a copy's handles
// point into that copy.
TEST_F(ActorTest, TemplatesHoldTheSimulationsComponentsWithTheFieldsContentSets) {
  // The template names its components by type, so the types have to be registered before the text
  // is read.
  HuntSim::RegisterSimTypes();
  HuntSim::RegisterSimTypes();  // harmless twice
  // The carrier's references name ids 2 and 3, which appear only further down in the text, so they
  // cannot be resolved while the carrier itself is being read.
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "Boat",
    "components": [{"type": "HuntSim.Carrier", "fields": {"CanBeHide": [{"ref": 2}, {"ref": 3}]}},
                   {"type": "HuntSim.HumanAnimatorEvent"}, {"type": "HuntSim.MoveAgent"}],
    "children": [{"id": 2, "name": "Sail"}, {"id": 3, "name": "Flag"},
                 {"name": "Trees", "components": [{"type": "HuntSim.BTManager", "fields": {"BehaviorTypes": ["Sail"]}}],
                  "children": [{"name": "Node", "components": [{"type": "HuntSim.BehaviorNode", "fields": {"BehaviorType": "Sail"}}]}]},
                 {"name": "Drop", "components": [{"type": "HuntSim.AnimalDropedObj"}, {"type": "HuntSim.FakeFishActor"},
                                                 {"type": "HuntSim.HuntActor"}, {"type": "HuntSim.Behavior"}]}]}})",
                                                                "Boat");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  engine::GameObject* boat = engine::Instantiate(*tpl);
  ASSERT_NE(boat, nullptr);
  auto* carrier = boat->GetComponent<HuntSim::Carrier>();
  ASSERT_NE(carrier, nullptr);
  ASSERT_EQ(carrier->CanBeHide.size(), 2u);
  // The handle must point at the sail of this copy, which is child 0 because children keep the
  // order of the text.
  EXPECT_EQ(carrier->CanBeHide[0].Get(), boat->transform()->GetChild(0)->gameObject());
  carrier->Hide(true);
  EXPECT_FALSE(boat->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_NE(boat->GetComponent<HuntSim::HumanAnimatorEvent>(), nullptr);

  auto* manager = boat->transform()->Find("Trees")->gameObject()->GetComponent<HuntSim::BTManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_THAT(manager->BehaviorTypes, ElementsAre("Sail"));
  // The manager sits on Trees and its node one level below, so the entry shows that child objects
  // are searched. The key is the node's BehaviorType.
  ASSERT_EQ(manager->_behaviorNodeDic.count("Sail"), 1u) << "the node below is registered at the manager's creation";
  EXPECT_EQ(manager->_behaviorNodeDic["Sail"]->BehaviorType, "Sail");
  EXPECT_EQ(HuntableObjectEventDispatcher::Count(), 1u) << "only the plain HuntActor joins the walk";
}

}  // namespace
}  // namespace simtest
