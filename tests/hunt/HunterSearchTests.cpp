// The hunter's search, approach and aim, and the ground's animal list the searches read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HunterSearchFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/DogTasks.h"
#include "hunt/HunterSearchTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/packages/AimRig.h"
#include "sim/NavPathFinder.h"
#include "sim/SightTasks.h"
#include "support/AllocationCounter.h"
#include "support/ScriptedRandom.h"
#include "util/AssetUtility.h"

namespace huntsearch {
namespace {

using HuntGame::TSBridge;
using HuntSim::AnimalActor;
using HuntSim::AnimalState;
using HuntSim::EHunterState;
using HuntSim::EHuntType;
using HuntSim::HuntActor;
using HuntSim::HunterActor;
using HuntSim::HuntDog;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Slot = HuntGame::BridgeSlot<float(int, int)>;

// Used where a position is computed; tests compare the vector itself where an exact value counts.
std::string P(const Vector3& v) { return RecordingMover::Text(v); }

// Adds a point finder with empty point files and scripted bridge answers to the task fixture.
// Bridge slots are shared static state, so whatever a test puts there has to be taken out again
// when it ends.
class SearchTest : public HunterSearchTest {
 protected:
  SearchTest() {
    // No point files: every ring query answers its centre, which shows the centre a search chose.
    auto* nav = engine::GameObject::Create("Game1NavMesh");
    // The finder hangs under Game1NavMesh, so destroying that one object removes the finder with
    // it.
    auto* finderObject = engine::GameObject::Create("NavPathFinder");
    finderObject->transform()->SetParent(nav->transform(), false);
    finder = finderObject->AddComponent<HuntSim::NavPathFinder>();
    for (int hg = 0; hg < HuntSim::NavPathFinder::totalHgCount; ++hg) WritePoints(hg, "{\"points\": []}");
  }
  // Replaces the whole point file of one ground. A test that wants real points writes them after
  // the constructor's empty ones and before it begins its task.
  void WritePoints(int hg, const std::string& text) {
    stepper.dir().Write(
        "content/" + HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(hg)), text);
  }
  ~SearchTest() override {
    // The delegates capture this fixture, while the slots outlive it. Left in place, a later call
    // would write into the calls vector of a destroyed test.
    for (Slot* s : used) s->Set({});
  }
  // Makes the slot return a fixed value and note its name on each call. The slot goes into used
  // first, so the destructor will clear it. Answering a slot asks nothing yet: calls grows only
  // when a task invokes it.
  void Answer(Slot& slot, float value) {
    used.push_back(&slot);
    slot = script::Delegate<float(int, int)>([this, value, name = std::string(slot.Name())](int, int) {
      calls.push_back(name);
      return value;
    });
  }

  HuntSim::NavPathFinder* finder = nullptr;
  // Slots to clear in the destructor.
  std::vector<Slot*> used;
  // Slot names in the order they were asked, so a test can prove that a value was not requested at
  // all.
  std::vector<std::string> calls;
};

// ---------------------------------------------------------------------------------------------
// The ground's list

TEST_F(SearchTest, IsSeeAnimalTakesTheFirstFreeLivingAnimalInRangeOfAListGivenThroughTheSeam) {
  struct Row {
    const char* name;
    // Changes the pair after both are created and before the search runs.
    std::function<void(AnimalActor& near, AnimalActor& far)> prepare;
    const char* found;  // null: none
  };
  // With range 10, the first animal stands at distance 8 and the second at 3. The unchanged pair
  // answers "first", so list order decides and not distance. Moving the first to exactly 10 rules
  // it out, so the range test is strict. Standoff leaves an animal eligible, while Dying and Dead
  // do not.
  const std::vector<Row> rows = {
      {"first in list wins over a nearer later one", [](AnimalActor&, AnimalActor&) {}, "first"},
      {"a marked one is skipped", [](AnimalActor& a, AnimalActor&) { a.IsMarked = true; }, "second"},
      {"a dead one is skipped", [](AnimalActor& a, AnimalActor&) { a.state = AnimalState::Dead; }, "second"},
      {"a dying one is skipped", [](AnimalActor& a, AnimalActor&) { a.state = AnimalState::Dying; }, "second"},
      {"standoff still counts", [](AnimalActor& a, AnimalActor&) { a.state = AnimalState::Standoff; }, "first"},
      {"exactly at the range is out", [](AnimalActor& a, AnimalActor&) { a.transform()->SetPosition(Vector3(10, 0, 0)); },
       "second"},
      {"a destroyed entry is skipped", [](AnimalActor& a, AnimalActor&) { engine::DestroyImmediate(a.gameObject()); },
       "second"},
      {"nobody free", [](AnimalActor& a, AnimalActor& b) { a.IsMarked = b.IsMarked = true; }, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* hunter = MakeHunter("hunter");
    hunter->SetHunterState(EHunterState::HuntFor);
    AnimalActor* first = MakeAnimal("first", Vector3(8, 0, 0));
    AnimalActor* second = MakeAnimal("second", Vector3(0, 0, 3));
    row.prepare(*first, *second);
    const auto list = List({first, second});
    const bool hit = HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list);
    EXPECT_EQ(hit, row.found != nullptr);
    if (row.found == nullptr) {
      // A miss must leave the hunter as it was: no target and still in HuntFor.
      EXPECT_EQ(hunter->Target(), nullptr);
      EXPECT_EQ(hunter->HunterState(), EHunterState::HuntFor);
      continue;
    }
    ASSERT_NE(hunter->Target(), nullptr);
    EXPECT_EQ(hunter->Target()->gameObject()->name, row.found);
    // A hit does more than choose: it switches the hunter to Shotting, marks the animal for that
    // hunter and stamps the search clock with the current game time.
    EXPECT_EQ(hunter->HunterState(), EHunterState::Shotting);
    EXPECT_EQ(hunter->Target()->MarkHunter.Get(), hunter);
    EXPECT_FLOAT_EQ(hunter->lastFindAnimalTime, static_cast<float>(engine::Time::time()));
  }
}

TEST_F(SearchTest, TheRegistryAnswersNoListSoEverySearchFindsNobody) {
  // Null here means that there is no list at all, which the tasks must treat as finding nobody
  // instead of reading through it.
  EXPECT_EQ(HuntSim::HuntGroundRegistry::GetGameObjects(HuntSim::EHGType::Animals, 0), nullptr);
  HunterActor* hunter = MakeHunter("hunter");
  hunter->SetHunterState(EHunterState::HuntFor);
  MakeAnimal("deer", Vector3(1, 0, 0));  // in the scene, close, free: still not listed

  // The range of 10 would cover the deer at distance 1, so the failure comes from the list and not
  // from distance.
  auto* see = Begin({{"type", "IsSeeAnimal"}, {"fields", {{"customRange", Val(10)}}}}, json::array(), hunter);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(see), "Failure");
  EXPECT_EQ(hunter->Target(), nullptr);

  HuntDog* dog = MakeDog("dog");
  auto* closest = Begin({{"type", "CheckClosestAnimalAction"}}, json::array(), dog);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(closest), "Failure");
  EXPECT_EQ(dog->Target(), nullptr);

  // Drops earlier messages, so the error check below covers just the two tasks that follow.
  log.Clear();
  // The last argument is the ground, which comes back in the error text as "ground 4". Both tasks
  // are begun before the frames run, and their errors are expected in that order.
  auto* first = Begin({{"type", "GetFirstAnimalAction"}, {"fields", {{"animal", Var("A")}}}},
                      {VarDecl("A", "SceneObject")}, hunter, 4);
  auto* shoot = Begin({{"type", "ShootFirstAnimalAction"}}, json::array(), hunter, 4);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(first), "Failure");
  EXPECT_EQ(StatusText(shoot), "Failure");
  EXPECT_THAT(Errors(), ElementsAre("GetFirstAnimalAction: ground 4 has no animal",
                                    "ShootFirstAnimalAction: ground 4 has no animal"));
  // The failed shoot task must not have half claimed anything: neither target nor state may
  // change.
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_EQ(hunter->HunterState(), EHunterState::HuntFor);
}

TEST_F(SearchTest, AMarkAndAMoveAreSeenByTheNextSearchAtOnce) {
  HunterActor* hunter = MakeHunter("hunter");
  hunter->SetHunterState(EHunterState::HuntFor);
  AnimalActor* deer = MakeAnimal("deer", Vector3(20, 0, 0));
  const auto list = List({deer});
  // The deer is at distance 20, outside the range of 10.
  EXPECT_FALSE(HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list));
  // Moved into range with no frame in between: the position read is fresh.
  deer->transform()->SetPosition(Vector3(5, 0, 0));
  HunterActor* other = MakeHunter("other");
  other->SetHunterState(EHunterState::HuntFor);
  // The deer now stands at 5, well in range, so the other hunter's mark is the one thing left to
  // refuse it.
  deer->Mark(other);
  EXPECT_FALSE(HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list));
  // Nothing but the mark changes before the next pick, so its success shows that the removal is
  // seen without a frame passing.
  deer->RemoveAllMark();
  EXPECT_TRUE(HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list));
  EXPECT_EQ(hunter->Target(), deer);

  // The dog's nearest, likewise: a move under its parent and a mark between two picks.
  auto* group = engine::GameObject::Create("HG0");
  HuntDog* dog = MakeDog("dog");
  AnimalActor* a = MakeAnimal("a", Vector3(4, 0, 0));
  AnimalActor* b = MakeAnimal("b", Vector3(6, 0, 0));
  a->transform()->SetParent(group->transform(), true);
  b->transform()->SetParent(group->transform(), true);
  const auto animals = List({a, b});
  group->transform()->SetPosition(Vector3(0, 0, 0));
  // The group stands at the origin, so this puts b at world x = 1 while a stays at 4. A search
  // using b's former place at 6 would choose a.
  b->transform()->SetLocalPosition(Vector3(1, 0, 0));
  EXPECT_EQ(HuntSim::CheckClosestAnimalAction::Pick(*dog, *animals), b);
  // Frees both the dog and b from the first pick, so the second one starts with two unclaimed
  // animals.
  dog->SetTarget(nullptr);
  b->RemoveAllMark();
  group->transform()->SetPosition(Vector3(0, 0, 100));  // both move with the container
  // With the group at z = 100, a lands at world z = 100 - 100.5 = -0.5, half a unit from the dog,
  // while b is at (1, 0, 100). The answer flips to a only if the parent's move and the local move
  // are both read.
  a->transform()->SetLocalPosition(Vector3(0, 0, -100.5f));
  EXPECT_EQ(HuntSim::CheckClosestAnimalAction::Pick(*dog, *animals), a);
}

TEST_F(SearchTest, SteadyFailingSearchesAllocateNothing) {
  HunterActor* hunter = MakeHunter("hunter");
  hunter->SetHunterState(EHunterState::HuntFor);
  HuntDog* dog = MakeDog("dog");
  auto list = std::make_shared<HuntSim::AnimalList>();
  for (int i = 0; i < 50; ++i) {
    // The animals stand at x = 50 to 99, beyond the hunter's range of 10. Even ones are also
    // marked and odd ones have isCollectedMeat set, so the searches walk the full list without a
    // catch.
    AnimalActor* a = MakeAnimal("a" + std::to_string(i), Vector3(50.0f + i, 0, 0));
    if (i % 2 == 0) a->IsMarked = true;
    else a->isCollectedMeat = true;
    list->push_back(engine::Ref<HuntActor>(a));
  }
  // Positions are read once before counting, so that any first-read caching is not counted.
  ASSERT_FALSE(HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list));
  long allocations = 0;
  {
    // The counter has its own block and is read inside it, so the gtest check afterwards adds
    // nothing to the number.
    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame) {
      HuntSim::IsSeeAnimal::Pick(*hunter, 10, *list);
      HuntSim::CheckClosestAnimalAction::Pick(*dog, *list);
      // Takes the list as a raw pointer, so the call copies no shared_ptr.
      HuntSim::GetHuntGoToPos::Farthest(Vector3::zero(), list.get());
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
}

TEST_F(SearchTest, TheDogsAndHuntersWaitingChecksTickWithoutAllocating) {
  // The dog's wait for game as its tree runs it, restarted every frame, and the hunter's checks beside it.
  HunterActor* hunter = MakeHunter("hunter");
  hunter->SetHunterState(EHunterState::HuntFor);
  HuntDog* dog = MakeDog("dog");
  // Links the dog to its hunter before its tree starts, as the waiting dog would have it.
  dog->Hunter = engine::Ref<HunterActor>(hunter);
  auto list = std::make_shared<HuntSim::AnimalList>();
  for (int i = 0; i < 40; ++i) {
    AnimalActor* a = MakeAnimal("a" + std::to_string(i), Vector3(2.0f + i, 0, 0));
    // All 40 start marked, so the dog's check keeps failing until one is freed at the end of the
    // test.
    a->IsMarked = true;
    list->push_back(engine::Ref<HuntActor>(a));
  }
  auto* check = BeginAs<HuntSim::CheckClosestAnimalAction>(
      {{"type", "UntilSuccess"}, {"children", {{{"type", "CheckClosestAnimalAction"}}}}}, json::array(), dog);
  ASSERT_EQ(check, nullptr);  // the decorator is the task slot; its child is next
  // Position 4 in the flat task list is the decorator's child. If the tree's layout shifts, the
  // cast gives null and the assert below stops the test before the pointer is used.
  check = dynamic_cast<HuntSim::CheckClosestAnimalAction*>(Tree()->Tasks()[4]);
  ASSERT_NE(check, nullptr);
  // Has to be set before the first tick; without it the check would have no list to walk and the
  // count would prove little.
  check->testAnimals = list;
  // Tree() answers the tree of the latest Begin, so this pointer must be taken before the hunter's
  // tree is begun.
  bt::TreeComponent* dogTree = Tree();
  // The hunter is in HuntFor and has no target, so both checks fail on each tick and their
  // decorators keep restarting them. Parallel keeps the two branches going side by side.
  Begin({{"type", "Parallel"},
         {"children",
          {{{"type", "UntilSuccess"},
            {"children", {{{"type", "CheckHunterState"}, {"fields", {{"State", "Shotting"}}}}}}},
           {{"type", "UntilSuccess"}, {"children", {{{"type", "CheckTarget"}}}}}}}},
        json::array(), hunter);
  bt::TreeComponent* hunterTree = Tree();
  // Three uncounted ticks let both trees get past their start, so one-time allocations there stay
  // out of the measurement.
  for (int i = 0; i < 3; ++i) {
    dogTree->Tick();
    hunterTree->Tick();
  }
  // The child may be seen either between restarts or just failed; both mean the wait is still on.
  ASSERT_TRUE(check->IsRunning() || StatusText(check) == "Failure");
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    // Twenty ticks of each tree must total zero, so even one allocation per restart would show up
    // as at least 20.
    for (int i = 0; i < 20; ++i) {
      dogTree->Tick();
      hunterTree->Tick();
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(dog->Target(), nullptr);
  // Freed, the next tick takes it.
  static_cast<AnimalActor*>((*list)[3].Get())->IsMarked = false;
  // Entry 3, at x = 5, is now the one unmarked animal, so a single tick must give the dog exactly
  // that target.
  dogTree->Tick();
  EXPECT_EQ(dog->Target(), (*list)[3].Get());
}

// ---------------------------------------------------------------------------------------------
// GetHuntGoToPos

json GoTo(json extra = json::object()) {
  json fields = {{"CenterPoint", Var("Center")}, {"Range", Val(10)}, {"ResultPos", Var("Result")}};
  // An extra field replaces a default of the same name or is added beside it, as with insideCircle
  // in the ring test.
  for (auto& [k, v] : extra.items()) fields[k] = v;
  return {{"type", "GetHuntGoToPos"}, {"fields", fields}};
}
// These names must match the Center and Result that GoTo binds.
json GoToVars() { return {VarDecl("Center", "Vector3"), VarDecl("Result", "Vector3")}; }

TEST_F(SearchTest, TheSearchSpotFollowsPreferPosTheClockAndTheFarthestAnimal) {
  struct Row {
    const char* name;
    Vector3 prefer;
    float clockAge;  // < 0: the clock is stopped (-1)
    std::vector<Vector3> animals;
    std::vector<bool> marked;
    // False leaves the task's list unset, which is a different case from an empty list.
    bool listed;
    Vector3 result;
    bool clockStarted;  // the clock reads "now" afterwards
    // A preferPos that was used is reset to zero; one that was ignored keeps its value.
    Vector3 preferAfter;
  };
  const Vector3 zero = Vector3::zero();
  // Since ring queries answer their centre here, a result equal to this point means that the
  // centre ring was chosen.
  const Vector3 self(5, 0, 0);
  // The order of choice is preferPos, then the farthest unmarked animal once the clock is 15 s
  // old, then the ring round the centre. At 14.5 s the ring still answers; at exactly 15 s the
  // animal does. The aim stops Range short of that animal on the line from the hunter: from x = 5
  // towards 35 it is 35 - 10 = 25. For an animal at 9 the same sum gives 9 - 10 = -1, past the
  // hunter on the far side.
  const std::vector<Row> rows = {
      {"preferPos wins over the clock and the centre, once", {3, 0, 4}, 20, {{35, 0, 0}}, {false}, true, {3, 0, 4},
       false, zero},
      {"a tiny preferPos counts as none", {0.000001f, 0, 0}, 0, {}, {}, true, self, true, {0.000001f, 0, 0}},
      {"stopped clock starts, centre ring", zero, -1, {{35, 0, 0}}, {false}, true, self, true, zero},
      {"running clock, centre ring", zero, 14.5f, {{35, 0, 0}}, {false}, true, self, false, zero},
      {"past 15 s: Range short of the farthest", zero, 15, {{35, 0, 0}, {15, 0, 0}}, {false, false}, true,
       {25, 0, 0}, false, zero},
      {"a marked farthest is skipped", zero, 16, {{45, 0, 0}, {25, 0, 0}}, {true, false}, true, {15, 0, 0}, false,
       zero},
      {"equal distances: the later wins", zero, 16, {{35, 0, 0}, {5, 0, 30}}, {false, false}, true, {5, 0, 20}, false,
       zero},
      {"nearer than Range: the aim lies behind the hunter", zero, 16, {{9, 0, 0}}, {false}, true, {-1, 0, 0}, false,
       zero},
      {"no list: centre ring", zero, 16, {{35, 0, 0}}, {false}, false, self, false, zero},
      {"nobody unmarked: centre ring", zero, 16, {{35, 0, 0}}, {true}, true, self, false, zero},
  };
  stepper.StepFrames(160);  // 20 s of game time, so that a clock 16 s old still reads above 0
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HunterActor* hunter = MakeHunter("hunter", self);
    hunter->preferPos = row.prefer;
    auto list = std::make_shared<HuntSim::AnimalList>();
    for (std::size_t i = 0; i < row.animals.size(); ++i) {
      AnimalActor* a = MakeAnimal("a" + std::to_string(i), row.animals[i]);
      a->IsMarked = row.marked[i];
      list->push_back(engine::Ref<HuntActor>(a));
    }
    auto* task = BeginAs<HuntSim::GetHuntGoToPos>(GoTo(), GoToVars(), hunter);
    ASSERT_NE(task, nullptr);
    // Set while the task still waits to start, so its first run already sees the list.
    if (row.listed) task->testAnimals = list;
    const float now = static_cast<float>(engine::Time::time()) + 0.125f;  // the task starts in the next frame
    // Negative ages stand for the stopped clock, written as -1. For the others the start time is
    // counted back from the frame in which the task will run: age 15 means now - 15.
    hunter->lastFindAnimalTime = row.clockAge < 0 ? -1 : now - row.clockAge;
    const float before = hunter->lastFindAnimalTime;
    stepper.Step();
    EXPECT_EQ(StatusText(task), "Success");
    EXPECT_EQ(P(Get<Vector3>("Result")), P(row.result));
    // Compared exactly, since the tiny preferPos would round to the same text as zero.
    EXPECT_EQ(hunter->preferPos, row.preferAfter);
    // The clock may be written only when it was to be started; in the other rows it must keep the
    // value set above, even after a farthest animal was used.
    EXPECT_FLOAT_EQ(hunter->lastFindAnimalTime, row.clockStarted ? now : before);
    // The centre is stored in each row, including those where preferPos or an animal decided the
    // result.
    EXPECT_EQ(P(Get<Vector3>("Center")), P(self));
  }
}

TEST_F(SearchTest, TheCentreIsKeptAcrossRunsOfOneBehaviourAndZeroedWhenItCompletes) {
  HunterActor* hunter = MakeHunter("hunter", Vector3(5, 0, 0));
  // A value other than -1 counts as a running clock, so the task goes to the ring without
  // restarting it.
  hunter->lastFindAnimalTime = 1;
  // The gate between the two searches holds the second one back, which leaves room to move the
  // hunter within a single behaviour.
  json twice = {{"type", "Sequence"}, {"children", {GoTo(), {{"type", "TestGate"}}, GoTo()}}};
  Begin(twice, GoToVars(), hunter);
  stepper.StepFrames(2);
  EXPECT_EQ(P(Get<Vector3>("Center")), P(Vector3(5, 0, 0)));
  // If the second search took a fresh centre, it would now store (-7, 0, 2) instead of (5, 0, 0).
  hunter->transform()->SetPosition(Vector3(-7, 0, 2));
  stepper.StepFrames(1);
  EXPECT_EQ(P(Get<Vector3>("Center")), P(Vector3(5, 0, 0)));
  EXPECT_EQ(P(Get<Vector3>("Result")), P(Vector3(5, 0, 0)));
  // Ending the run is what resets the centre; without that, a later behaviour would search round
  // the place where this one began.
  Tree()->StopRun();
  EXPECT_EQ(Get<Vector3>("Center"), Vector3::zero());
}

TEST_F(SearchTest, TheRingLiesBetweenEightyAndAHundredPercentOfRangeOrInsideTheCircle) {
  // A walkable 41 × 41 grid at step 1 around the origin on ground 0.
  std::string text = "{\"points\": [";
  // Builds 1681 points by hand. The first, at (-20, -20), gets no comma before it, which keeps the
  // JSON valid.
  for (int x = -20; x <= 20; ++x)
    for (int z = -20; z <= 20; ++z)
      text += (x == -20 && z == -20 ? "" : ", ") + std::string("{\"x\": ") + std::to_string(x) +
              ", \"y\": 0, \"z\": " + std::to_string(z) + ", \"w\": 0}";
  text += "]}";
  // Replaces the empty file from the constructor, so here the queries return real points and not
  // their centre.
  WritePoints(0, text);
  struct Row {
    bool inside;
    float min;
  };
  // With Range 10 the ring starts at 80 percent, which is 8. Inside the circle the lower bound
  // drops to 0, while the upper bound stays at 10.
  for (const Row& row : {Row{false, 8}, Row{true, 0}}) {
    SCOPED_TRACE(row.inside ? "inside" : "ring");
    // Starts too high, and farthest too low, so that the first draw replaces both.
    float nearest = 1e9f;
    float farthest = 0;
    // The spot is drawn at random, so 40 runs are gathered and the bounds are checked on their
    // extremes.
    for (int i = 0; i < 40; ++i) {
      HunterActor* hunter = MakeHunter("hunter");
      hunter->lastFindAnimalTime = 1;
      Begin(GoTo({{"insideCircle", row.inside}}), GoToVars(), hunter);
      stepper.StepFrames(2);
      // The hunter and so the centre are at the origin, which makes the length of the result its
      // distance from the centre.
      const float d = Get<Vector3>("Result").magnitude();
      nearest = std::min(nearest, d);
      farthest = std::max(farthest, d);
    }
    EXPECT_GE(nearest, row.min - 1e-4f);
    EXPECT_LE(farthest, 10 + 1e-4f);
    if (row.inside) {
      // At least one of the 40 spots must fall nearer than the ring allows; otherwise insideCircle
      // would have had no visible effect.
      EXPECT_LT(nearest, 8);
    }
  }
}

TEST_F(SearchTest, WithoutAPointFinderTheSearchFailsOnceTheClockAndCentreAreSet) {
  // Takes the finder down with its parent, so the fixture's finder pointer must not be used in the
  // rest of this test.
  engine::DestroyImmediate(engine::GameObject::Find("Game1NavMesh"));
  HunterActor* hunter = MakeHunter("hunter", Vector3(2, 0, 0));
  auto* task = Begin(GoTo(), GoToVars(), hunter);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Failure");
  // The failure does not undo the earlier steps: the clock is running and the centre is stored
  // although no spot was found.
  EXPECT_GT(hunter->lastFindAnimalTime, 0);
  EXPECT_EQ(P(Get<Vector3>("Center")), P(Vector3(2, 0, 0)));
  EXPECT_THAT(Errors(), ElementsAre("GetHuntGoToPos: NavPathFinder missing on hunter (GameObject)"));
}

// ---------------------------------------------------------------------------------------------
// Set-up

TEST_F(SearchTest, SearchAnimationsFollowTheDrawAndTheClipLengths) {
  Answer(TSBridge::HunterSpeed, 3.5f);
  Answer(TSBridge::HunterMoveAnimationSpeed, 1.25f);
  // The two arrival clips have different lengths, 2.5 and 4, so a time read from the wrong clip is
  // noticed. WalkSee is there as the default state.
  auto parsed = engine::AnimatorController::Parse(
      R"({"format": "hunt-animator/1",
          "clips": [{"name": "SqualResearch", "length": 2.5, "loop": false},
                    {"name": "scratching his head single", "length": 4, "loop": false},
                    {"name": "WalkSee", "length": 1, "loop": true}],
          "layers": [{"name": "Base Layer", "defaultState": "WalkSee",
                      "states": [{"name": "WalkSee", "clip": "WalkSee"}]}]})",
      "Hunter.controller");
  ASSERT_THAT(parsed.errors, IsEmpty());
  struct Row {
    int draw;
    const char* clip;
    float length;
  };
  // The draw is split in half: 0 to 49 takes SqualResearch and 50 to 99 the other clip. Rows 49
  // and 50 pin the border, and 0 and 99 the ends.
  for (const Row& row : {Row{0, "SqualResearch", 2.5f}, Row{49, "SqualResearch", 2.5f},
                         Row{50, "scratching his head single", 4}, Row{99, "scratching his head single", 4}}) {
    SCOPED_TRACE(row.draw);
    HunterActor* hunter = MakeHunter("hunter");
    hunter->eHuntType = EHuntType::Normal;
    auto* model = engine::GameObject::Create("Model");
    // The animator sits on a child of the hunter, so the task has to look below the hunter's own
    // object to find the clip lengths.
    model->transform()->SetParent(hunter->transform(), false);
    model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(parsed.asset);
    testsupport::ScriptedRandom random;
    // Must be queued before the frames run, because the task draws when it starts.
    random.QueueInt(row.draw);
    Begin({{"type", "SetHunterSearchAnimAction"},
           {"fields",
            {{"MoveAnimation", Var("Move")},
             {"ArrivedAnimation", Var("Arrived")},
             {"ArriveAnimationTime", Var("ArriveTime")},
             {"MoveSpeed", Var("Speed")},
             {"MoveAnimationSpeed", Var("AnimSpeed")}}}},
          {VarDecl("Move", "String"), VarDecl("Arrived", "String"), VarDecl("ArriveTime", "Float"),
           VarDecl("Speed", "Float"), VarDecl("AnimSpeed", "Float")},
          hunter);
    stepper.StepFrames(2);
    // Exactly one draw per run; a second would shift the sequence for whatever draws next.
    EXPECT_THAT(random.Draws(), ElementsAre("Range(0,100)"));
    EXPECT_EQ(Get<std::string>("Move"), "WalkSee");
    EXPECT_EQ(Get<std::string>("Arrived"), row.clip);
    EXPECT_FLOAT_EQ(Get<float>("ArriveTime"), row.length);
    EXPECT_FLOAT_EQ(Get<float>("Speed"), 3.5f);
    EXPECT_FLOAT_EQ(Get<float>("AnimSpeed"), 1.25f);
  }
  // Without an animator the clip counts as missing: no time.
  HunterActor* bare = MakeHunter("bare");
  Begin({{"type", "SetHunterSearchAnimAction"}, {"fields", {{"ArriveAnimationTime", Var("ArriveTime")}}}},
        {VarDecl("ArriveTime", "Float")}, bare);
  // Starting from 9 shows that the missing clip writes 0 and does not just leave the output
  // untouched.
  Set("ArriveTime", 9.0f);
  stepper.StepFrames(2);
  EXPECT_FLOAT_EQ(Get<float>("ArriveTime"), 0);
}

TEST_F(SearchTest, HunterInfoWritesOnlyBoundOutputsAndAsksOnlyForThose) {
  // All five slots get an answer, including ones that should stay unasked, so an unwanted question
  // would appear in calls.
  Answer(TSBridge::HunterSpeed, 3);
  Answer(TSBridge::EscapeSpeed, 7);
  Answer(TSBridge::HuntRange, 12);
  Answer(TSBridge::ChaseRange, 20);
  Answer(TSBridge::DizzTime, 2);
  HunterActor* hunter = MakeHunter("hunter", Vector3(1, 0, 2));
  hunter->eHuntType = EHuntType::Normal;
  const json vars = {VarDecl("Self", "SceneObject"), VarDecl("SelfPos", "Vector3"), VarDecl("TargetPos", "Vector3"),
                     VarDecl("Target", "SceneObject"), VarDecl("Animal", "Huntable"), VarDecl("Speed", "Float"),
                     VarDecl("Escape", "Float"), VarDecl("Range", "Float")};
  // The output fields carry other names than the variables they write, for example HuntSpeed goes
  // to Speed.
  const json task = {{"type", "GetHunterInfoAction"},
                     {"fields",
                      {{"Self", Var("Self")},
                       {"SelfPos", Var("SelfPos")},
                       {"TargetPosition", Var("TargetPos")},
                       {"Target", Var("Target")},
                       {"Animal", Var("Animal")},
                       {"HuntSpeed", Var("Speed")},
                       {"EscapeSpeed", Var("Escape")},
                       {"HuntRange", Var("Range")}}}};

  // Without a target: the target's outputs stay, TargetPosition is zeroed.
  Begin(task, vars, hunter);
  // Both outputs are filled in advance to tell writing from leaving alone: the position must go to
  // zero, while Escape must still read 5.
  Set("TargetPos", Vector3(9, 9, 9));
  Set("Escape", 5.0f);
  stepper.StepFrames(2);
  EXPECT_EQ(Get<engine::Ref<engine::GameObject>>("Self").Get(), hunter->gameObject());
  EXPECT_EQ(Get<Vector3>("SelfPos"), Vector3(1, 0, 2));
  EXPECT_EQ(Get<Vector3>("TargetPos"), Vector3::zero());
  EXPECT_FLOAT_EQ(Get<float>("Escape"), 5);
  EXPECT_FLOAT_EQ(Get<float>("Speed"), 3);
  EXPECT_FLOAT_EQ(Get<float>("Range"), 12);
  // ChaseRange and DizzTime are unbound: never asked.
  EXPECT_THAT(calls, ElementsAre("HunterSpeed", "HuntRange"));

  // Starts a new record, so the second expectation lists the second run alone.
  calls.clear();
  AnimalActor* deer = MakeAnimal("deer", Vector3(4, 0, 6));
  hunter->SetTarget(deer);
  Begin(task, vars, hunter);
  stepper.StepFrames(2);
  EXPECT_EQ(Get<engine::Ref<engine::GameObject>>("Target").Get(), deer->gameObject());
  EXPECT_EQ(Get<engine::Ref<HuntActor>>("Animal").Get(), deer);
  EXPECT_EQ(Get<Vector3>("TargetPos"), Vector3(4, 0, 6));
  EXPECT_FLOAT_EQ(Get<float>("Escape"), 7);
  // EscapePosition is unbound: no escape point is asked for.
  EXPECT_THAT(calls, ElementsAre("EscapeSpeed", "HunterSpeed", "HuntRange"));
}

TEST_F(SearchTest, InitCopiesTheRecordAndDropsOnlyItsOwnMark) {
  HunterActor* hunter = MakeHunter("hunter");
  HunterActor* other = MakeHunter("other");
  // Far above the bound of 0.125 checked below, so the first row passes only if the task resets
  // it.
  hunter->CurBehaviorTime = 40;
  struct Row {
    const char* name;
    HunterActor* marker;
    bool markedAfter;
  };
  for (const Row& row : {Row{"own mark", hunter, false}, Row{"someone else's mark", other, true}}) {
    SCOPED_TRACE(row.name);
    AnimalActor* deer = MakeAnimal("deer", Vector3(3, 0, 0));
    // The mark and the target are set separately, so the animal can be this hunter's target while
    // someone else holds its mark.
    deer->Mark(row.marker);
    hunter->SetTarget(deer);
    Begin({{"type", "InitHunterAction"}}, json::array(), hunter);
    // The record is filled after Begin and before the frames, since the task copies it when it
    // starts.
    info->HuntGroundId = 3;
    info->AttributeId = 7;
    info->WeaponId = 2;
    info->EHuntType = EHuntType::Dog;
    stepper.StepFrames(2);
    EXPECT_EQ(hunter->Target(), nullptr);
    EXPECT_EQ(deer->IsMarked, row.markedAfter);
    // The target is dropped in both rows, but another hunter's mark survives with its owner
    // intact.
    EXPECT_EQ(deer->MarkHunter.Get(), row.markedAfter ? other : nullptr);
    EXPECT_EQ(hunter->HuntGroundId, 3);
    EXPECT_EQ(hunter->AttributeId, 7);
    EXPECT_EQ(hunter->WeaponId, 2);
    EXPECT_EQ(hunter->eHuntType, EHuntType::Dog);
    EXPECT_LE(hunter->CurBehaviorTime, 0.125f);  // reset, then at most this frame's own growth
  }
}

TEST_F(SearchTest, TasksThatNeedAHunterFailWithOneErrorOnAnotherActor) {
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  for (const char* type : {"InitHunterAction", "GetHunterInfoAction", "SetHunterSearchAnimAction", "GetHuntGoToPos",
                           "ResetHunterLastFIndTime", "StartAimIkConditional", "ShowShotLineAction",
                           "ShootFirstAnimalAction", "ClearHuntTargetAction", "CloseTargetAndAimAction"}) {
    SCOPED_TRACE(type);
    log.Clear();
    // The tree runs on an animal, so the hunter lookup fails. The node's comment is given to show
    // that it reaches the message, in brackets at the end.
    auto* task = Begin({{"type", type}, {"comment", "node 7"}}, json::array(), deer);
    stepper.StepFrames(2);
    EXPECT_EQ(StatusText(task), "Failure");
    // One error after two frames: the failure is reported once and not again on the next tick.
    EXPECT_THAT(Errors(), ElementsAre(std::string(type) + ": HunterActor missing on deer (GameObject) (node 7)"));
  }
}

TEST_F(SearchTest, TheFollowPositionIsOffsetInTheFrameOfTheLineOfApproach) {
  HunterActor* hunter = MakeHunter("hunter");
  struct Row {
    Vector3 target;
    Vector3 offset;
    Vector3 expected;
  };
  // Offset z runs along the line from the hunter to the target and offset x to its right. For a
  // target at (10, 0, 0) forward is +x and right is -z, so (1, 0, -2) gives x = 10 - 2 = 8 and z =
  // -1. Height is added unchanged, as the third row shows.
  for (const Row& row : {Row{{0, 0, 10}, {1, 0, -2}, {1, 0, 8}}, Row{{10, 0, 0}, {1, 0, -2}, {8, 0, -1}},
                         Row{{-10, 0, 0}, {0, 3, 0}, {-10, 3, 0}}}) {
    Begin({{"type", "GetFollowPosAction"},
           {"fields", {{"TargetPos", Val({row.target.x, row.target.y, row.target.z})},
                       {"FollowOffset", Val({row.offset.x, row.offset.y, row.offset.z})},
                       {"FollowPos", Var("Out")}}}},
          {VarDecl("Out", "Vector3")}, hunter);
    stepper.StepFrames(2);
    EXPECT_EQ(P(Get<Vector3>("Out")), P(row.expected));
  }
}

// ---------------------------------------------------------------------------------------------
// FollowMoveAction

class FollowTest : public SearchTest {
 protected:
  json Follow(json extra = json::object()) {
    json fields = {{"FollowTarget", Var("Target")}, {"FollowDistance", Val(2)}, {"CheckInterval", 0.5}};
    for (auto& [k, v] : extra.items()) fields[k] = v;
    return {{"type", "FollowMoveAction"}, {"fields", fields}};
  }
  bt::Task* Start(HuntActor* actor, engine::GameObject* target, json extra = json::object(),
                  const std::string& comment = {}) {
    json node = Follow(std::move(extra));
    if (!comment.empty()) node["comment"] = comment;
    auto* task = Begin(node, {VarDecl("Target", "SceneObject")}, actor);
    // Begin has to come first, as it creates the tree that holds this variable; the frames stepped
    // afterwards then find the target in place.
    Set("Target", engine::Ref<engine::GameObject>(target));
    return task;
  }
};

TEST_F(FollowTest, TheFollowerMovesAtOnceRepeatsEachIntervalAndStopsWithinTheDistance) {
  HunterActor* hunter = MakeHunter("hunter");
  auto* mover = hunter->gameObject()->AddComponent<RecordingMover>();
  AnimalActor* deer = MakeAnimal("deer", Vector3(10, 0, 0));
  auto* task = Start(hunter, deer->gameObject(), {{"FollowSpeed", Val(4)}});
  stepper.StepFrames(2);
  // The speed is set before the move is issued, and the first move does not wait for an interval
  // to pass.
  EXPECT_THAT(mover->calls, ElementsAre("ChangeSpeed 4", "MoveTo (10,0,0) FollowMoveAction 0"));
  // This hunter has no NavMeshAgent to compute a stop distance from, so one warning is logged and
  // the minimum falls back to 1.
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "开启跟随, hunter跟随停止距离无法计算"), 1u);
  EXPECT_FLOAT_EQ(dynamic_cast<HuntSim::FollowMoveAction*>(task)->followDistanceMin, 1);
  // Ticks 2 and 3 wait; the 4th (0.5 s at 0.125) issues the move again, to where the target is now.
  deer->transform()->SetPosition(Vector3(12, 0, 0));
  stepper.StepFrames(1);
  // Still inside the interval: the target has moved, but no new request may go out yet.
  EXPECT_EQ(mover->calls.size(), 2u);
  stepper.StepFrames(1);
  EXPECT_EQ(mover->calls.back(), "MoveTo (12,0,0) FollowMoveAction 0");
  EXPECT_EQ(StatusText(task), "Running");
  // Directly above counts as reached: the distance is taken on the ground plane.
  deer->transform()->SetPosition(Vector3(1, 30, 1));
  stepper.StepFrames(1);
  // On the ground plane the deer is about 1.41 away, under the follow distance of 2, although it
  // is 30 units higher.
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(mover->calls.back(), "StopMove");
}

TEST_F(FollowTest, TheStopDistanceComesFromTheAgentAndSpeedZeroKeepsTheMoversSpeed) {
  struct Row {
    float radius;
    Vector3 scale;
    float expected;
  };
  // The minimum is the agent's radius times the larger of the x and z scale, plus 1: 0.5 * 3 + 1 =
  // 2.5 and 1 * 4 + 1 = 5. The y scale of 9 in the second row must not count.
  for (const Row& row : {Row{0.5f, {2, 1, 3}, 2.5f}, Row{1, {4, 9, 1}, 5}}) {
    HunterActor* hunter = MakeHunter("hunter");
    hunter->transform()->SetLocalScale(row.scale);
    auto* mover = hunter->gameObject()->AddComponent<RecordingMover>();
    hunter->gameObject()->AddComponent<engine::NavMeshAgent>()->SetRadius(row.radius);
    // A quarter unit beyond the expected stop distance, so the follower has to keep running at
    // first.
    AnimalActor* deer = MakeAnimal("deer", Vector3(row.expected + 0.25f, 0, 0));
    log.Clear();
    // FollowDistance 0.5 is smaller than both computed minimums, so the minimum is what ends the
    // follow.
    auto* task = Start(hunter, deer->gameObject(), {{"FollowSpeed", Val(0)}, {"FollowDistance", Val(0.5)}});
    stepper.StepFrames(2);
    EXPECT_FLOAT_EQ(dynamic_cast<HuntSim::FollowMoveAction*>(task)->followDistanceMin, row.expected);
    EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "开启跟随, hunter跟随停止距离无法计算"), 0u);
    EXPECT_EQ(mover->calls.front().rfind("MoveTo", 0), 0u);  // no ChangeSpeed first
    EXPECT_EQ(StatusText(task), "Running");
    deer->transform()->SetPosition(Vector3(row.expected, 0, 0));
    stepper.StepFrames(1);
    // Standing exactly at the stop distance counts as reached, unlike the strict range of
    // IsSeeAnimal.
    EXPECT_EQ(StatusText(task), "Success");
  }
}

TEST_F(FollowTest, ALostTargetFailsAndAnAnimalFollowerLosesItsMarks) {
  // The follower is itself an animal here; its own mark, and not the target's, is what must be
  // gone at the end.
  AnimalActor* wolf = MakeAnimal("wolf", Vector3::zero());
  wolf->gameObject()->AddComponent<RecordingMover>();
  wolf->IsMarked = true;
  AnimalActor* deer = MakeAnimal("deer", Vector3(10, 0, 0));
  auto* task = Start(wolf, deer->gameObject());
  stepper.StepFrames(3);
  EXPECT_EQ(StatusText(task), "Running");
  log.Clear();
  // The target vanishes while the follow is running, so the loss is found by a later tick and not
  // at the start.
  engine::DestroyImmediate(deer->gameObject());
  stepper.StepFrames(1);
  EXPECT_EQ(StatusText(task), "Failure");
  EXPECT_THAT(Errors(), ElementsAre("FollowMoveAction.Move, FollowTarget 为空, 不继续进行, 行为 BType=, moveAgent=wolf "
                                    "(RecordingMover)"));
  // The mark is released on failure too; otherwise searches would go on skipping the wolf.
  EXPECT_FALSE(wolf->IsMarked);
}

TEST_F(FollowTest, WithoutAMoverOrWhenTheMoverFailsTheErrorIsLoggedAndTheTaskFails) {
  HunterActor* hunter = MakeHunter("hunter");
  AnimalActor* deer = MakeAnimal("deer", Vector3(10, 0, 0));
  auto* task = Start(hunter, deer->gameObject(), json::object(), "chase");
  log.Clear();
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Failure");
  const auto errors = Errors();
  // Stops the test before front() would read an empty vector. Just the first message is checked,
  // so further ones may follow it.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(),
            "NavMove Fail, BType: ; moveAgent= null; FollowTarget= deer (GameObject); Comment: chase error: no IMove on "
            "hunter (GameObject)");

  auto* mover = hunter->gameObject()->AddComponent<RecordingMover>();
  // The mover now throws from MoveTo. The task has to catch that, put the exception's text into
  // its message and fail, not let it leave the tick.
  mover->failMoves = true;
  task = Start(hunter, deer->gameObject());
  log.Clear();
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Failure");
  ASSERT_FALSE(Errors().empty());
  EXPECT_THAT(Errors().front(), HasSubstr("NavMove Fail, BType: ; moveAgent= hunter (RecordingMover); FollowTarget= deer"));
  EXPECT_THAT(Errors().front(), HasSubstr("error: no path"));
}

// ---------------------------------------------------------------------------------------------
// Target checks, aim, shot line, first animal, clearing

TEST_F(SearchTest, CheckTargetAnswersTheDogsTargetElseTheHuntersElseFails) {
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  HunterActor* hunter = MakeHunter("hunter");
  HuntDog* dog = MakeDog("dog");
  dog->Hunter = engine::Ref<HunterActor>(hunter);
  struct Row {
    const char* name;
    HuntActor* actor;
    std::function<void()> prepare;
    bool success;
  };
  // The rows run in order on the same actors, so each prepare sets what it depends on. In the
  // second row the dog has no target while its hunter does, and the check still fails: a dog
  // answers for its own target alone. An animal that is neither dog nor hunter fails as well.
  const std::vector<Row> rows = {
      {"dog with a target", dog, [&] { dog->SetTarget(deer); }, true},
      {"dog without, its hunter with one", dog,
       [&] {
         dog->SetTarget(nullptr);
         hunter->SetTarget(deer);
       },
       false},
      {"hunter with a target", hunter, [&] { hunter->SetTarget(deer); }, true},
      {"hunter without", hunter, [&] { hunter->SetTarget(nullptr); }, false},
      {"an animal", deer, [] {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.prepare();
    auto* task = Begin({{"type", "CheckTarget"}, {"fields", {{"Target", Var("T")}}}}, {VarDecl("T", "Huntable")},
                       row.actor);
    stepper.StepFrames(2);
    EXPECT_EQ(StatusText(task) == "Success", row.success);
    // A failed check must leave the output empty, so a caller cannot pick up a target from it.
    EXPECT_EQ(Get<engine::Ref<HuntActor>>("T").Get(), row.success ? deer : nullptr);
  }
}

TEST_F(SearchTest, TheAimRigTakesTheTargetAndIsReleasedWhenTheHunterGoesBackToItsVehicle) {
  HunterActor* hunter = MakeHunter("hunter");
  auto* rig = hunter->gameObject()->AddComponent<pkg::AimRig>();
  auto* aim = Begin({{"type", "StartAimIkConditional"}}, json::array(), hunter);
  stepper.StepFrames(2);
  // Having no target is not a failure: the conditional succeeds and leaves the rig without one.
  EXPECT_EQ(StatusText(aim), "Success");
  EXPECT_EQ(rig->target.Get(), nullptr);  // no target: nothing to aim at

  AnimalActor* deer = MakeAnimal("deer", Vector3(0, 0, 9));
  hunter->SetTarget(deer);
  Begin({{"type", "StartAimIkConditional"}}, json::array(), hunter);
  stepper.StepFrames(2);
  // The rig takes the target's transform, not a copied position.
  EXPECT_EQ(rig->target.Get(), deer->transform());
  EXPECT_FLOAT_EQ(rig->positionWeight, 1);

  // No aim task runs here: the change to VehicleBack itself has to clear the rig's target and
  // bring its weight to 0.
  Begin({{"type", "SetHunterStateAction"}, {"fields", {{"HunterState", "VehicleBack"}}}}, json::array(), hunter);
  stepper.StepFrames(2);
  EXPECT_EQ(hunter->HunterState(), EHunterState::VehicleBack);
  EXPECT_EQ(rig->target.Get(), nullptr);
  EXPECT_FLOAT_EQ(rig->positionWeight, 0);
}

TEST_F(SearchTest, TheShotLineShowsAndHidesAndTheSearchClockStops) {
  HunterActor* hunter = MakeHunter("hunter");
  auto* root = engine::GameObject::Create("Root");
  // The line sits two levels down, as hunter, Root, shootline, and starts hidden so that the first
  // round has something to change.
  root->transform()->SetParent(hunter->transform(), false);
  auto* line = engine::GameObject::Create("shootline");
  line->transform()->SetParent(root->transform(), false);
  line->SetActive(false);
  hunter->lastFindAnimalTime = 12;
  for (bool active : {true, false}) {
    Begin({{"type", "ShowShotLineAction"}, {"fields", {{"Active", active}}}}, json::array(), hunter);
    stepper.StepFrames(2);
    EXPECT_EQ(line->activeSelf(), active);
  }
  Begin({{"type", "ResetHunterLastFIndTime"}}, json::array(), hunter);
  stepper.StepFrames(2);
  // The value -1 is the stopped clock, which the next search for a spot starts afresh.
  EXPECT_EQ(hunter->lastFindAnimalTime, -1);
}

TEST_F(SearchTest, TheFirstAnimalTasksTakeTheFirstEntryThatIsStillThere) {
  HunterActor* hunter = MakeHunter("hunter");
  AnimalActor* gone = MakeAnimal("gone", Vector3::zero());
  AnimalActor* deer = MakeAnimal("deer", Vector3(30, 0, 0));
  AnimalActor* elk = MakeAnimal("elk", Vector3(1, 0, 0));
  const auto list = List({gone, deer, elk});
  // Destroyed after the list was built, so the first entry is still there but refers to nothing
  // and has to be stepped over.
  engine::DestroyImmediate(gone->gameObject());

  auto* get = BeginAs<HuntSim::GetFirstAnimalAction>(
      {{"type", "GetFirstAnimalAction"}, {"fields", {{"animal", Var("A")}}}}, {VarDecl("A", "SceneObject")}, hunter);
  get->testAnimals = list;
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(get), "Success");
  // The deer is 30 away and the elk 1, so this is again order in the list and not distance.
  EXPECT_EQ(Get<engine::Ref<engine::GameObject>>("A").Get(), deer->gameObject());

  auto* shoot = BeginAs<HuntSim::ShootFirstAnimalAction>({{"type", "ShootFirstAnimalAction"}}, json::array(), hunter);
  shoot->testAnimals = list;
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(shoot), "Success");
  EXPECT_EQ(hunter->Target(), deer);
  // ShootFirstAnimalAction claims the animal as well: target, state and mark all change, while
  // GetFirstAnimalAction above just writes its output.
  EXPECT_EQ(hunter->HunterState(), EHunterState::Shotting);
  EXPECT_EQ(deer->MarkHunter.Get(), hunter);
  EXPECT_TRUE(deer->IsMarked);
  // The task's hunter slot was left unbound and is filled with the actor that runs the tree.
  EXPECT_EQ(shoot->hunter.Get(), hunter);
}

TEST_F(SearchTest, CloseDropsOnlyTheOwnMarkWhileClearDropsEveryMark) {
  struct Row {
    const char* type;
    bool otherHoldsMark;
    bool viaSlot;  // the hunter comes from the `hunter` slot
    bool markedAfter;
  };
  // The second row is the one that separates the types: Close leaves a mark held by another
  // hunter, where Clear removes it. The last row repeats Clear with the hunter named by the slot.
  const std::vector<Row> rows = {
      {"CloseTargetAndAimAction", false, false, false},
      {"CloseTargetAndAimAction", true, false, true},
      {"ClearHuntTargetAction", true, false, false},
      {"ClearHuntTargetAction", true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + (row.otherHoldsMark ? " other's mark" : " own mark") +
                 (row.viaSlot ? " via slot" : ""));
    HunterActor* hunter = MakeHunter("hunter");
    HunterActor* other = MakeHunter("other");
    HuntDog* dog = MakeDog("dog");
    AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
    deer->Mark(row.otherHoldsMark ? other : hunter);
    // Adds the dog's mark beside the hunter's, so the two can be checked separately below.
    deer->BeingTrack(dog);
    hunter->SetTarget(deer);
    json task = {{"type", row.type}};
    json vars = json::array();
    HunterActor* runner = hunter;
    if (row.viaSlot) {
      task["fields"] = {{"hunter", Var("H")}};
      vars = {VarDecl("H", "Huntable")};
      runner = other;  // the tree runs on another hunter, the slot names this one
    }
    Begin(task, vars, runner);
    if (row.viaSlot) Set("H", engine::Ref<HuntActor>(hunter));
    // The runner has no target of its own, so in the slot row the deer can be cleared only through
    // the hunter named there.
    other->SetTarget(nullptr);
    stepper.StepFrames(2);
    EXPECT_EQ(hunter->Target(), nullptr);
    EXPECT_EQ(deer->IsMarked, row.markedAfter);
    // Clear removes the hunter's and the dog's marks together; Close must leave the dog tracking
    // the animal.
    if (std::string(row.type) == "ClearHuntTargetAction") {
      EXPECT_EQ(deer->MarkDog.Get(), nullptr);
      EXPECT_EQ(deer->MarkHunter.Get(), nullptr);
    } else {
      EXPECT_EQ(deer->MarkDog.Get(), dog);
    }
  }
}

}  // namespace
}  // namespace huntsearch
