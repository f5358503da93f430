// The hunting dog: its own fields, its choice of animal, the standoff, and the hunter's side of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HunterSearchFixture.h"
#include "bridge/Bindings.h"
#include "bridge/TSBridge.h"
#include "hunt/DogTasks.h"
#include "sim/BTManager.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntTrap.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/SimTypes.h"
#include "platform/framework/Bindings.h"
#include "platform/packages/Bindings.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "sim/Bindings.h"
#include "util/Bindings.h"
#include "support/SimScripts.h"

namespace huntsearch {
namespace {

using HuntGame::TSBridge;
using HuntSim::AnimalActor;
using HuntSim::AnimalState;
using HuntSim::EHuntType;
using HuntSim::HuntActor;
using HuntSim::HuntDog;
using HuntSim::HunterActor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test starts with one hunter and one dog already bound to it, so a target given to the dog
// can be read back from the hunter. A test that needs an unbound dog makes another one or clears
// the Hunter reference itself.
class DogTest : public HunterSearchTest {
 protected:
  DogTest() {
    hunter = MakeHunter("hunter");
    dog = MakeDog("dog");
    dog->Hunter = engine::Ref<HunterActor>(hunter);
  }
  ~DogTest() override {
    // The speed delegates are static members of TSBridge and outlive the test. They are emptied
    // here so that the constants one test installs do not answer in the next.
    TSBridge::HunterSpeed.Set({});
    TSBridge::ChaseAnimalSpeed.Set({});
  }
  HunterActor* hunter = nullptr;
  HuntDog* dog = nullptr;
};

TEST_F(DogTest, TheDogIsLeftOutOfThePerFrameWalkAndRegistersItsTemplateField) {
  // Taken after the fixture has made its own hunter and dog, so the test compares differences: a
  // further dog adds 0, a further hunter adds 1.
  const std::size_t before = HuntSim::HuntableObjectEventDispatcher::Count();
  MakeDog("second dog");
  EXPECT_EQ(HuntSim::HuntableObjectEventDispatcher::Count(), before);
  MakeHunter("second hunter");
  EXPECT_EQ(HuntSim::HuntableObjectEventDispatcher::Count(), before + 1);
  HuntSim::RegisterSimTypes();
  const engine::TypeInfo* type = engine::ComponentTypes::Find("HuntSim.HuntDog");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(engine::ComponentTypes::FindField(*type, "dogHuntStopTimes"), nullptr);
  std::unique_ptr<engine::Component> made = engine::ComponentTypes::Create("HuntSim.HuntDog");
  auto* component = dynamic_cast<HuntDog*>(made.get());
  ASSERT_NE(component, nullptr);
  // These are the values of a freshly created component. With a stop value of 5 and a count of 0,
  // a new dog is timed out after five counts.
  EXPECT_EQ(component->dogHuntStopTimes, 5);
  EXPECT_EQ(component->dogHuntCurrentTimes, 0);
  EXPECT_FALSE(component->IsStanoff);
}

TEST_F(DogTest, FiveHuntsSinceStartHuntTimeTheDogOutButNotWhileItHoldsATarget) {
  // A count other than zero shows that StartHunt resets it, since a new dog would read 0 anyway.
  dog->dogHuntCurrentTimes = 3;
  dog->StartHunt();
  EXPECT_EQ(dog->dogHuntCurrentTimes, 0);
  AnimalActor* deer = MakeAnimal("deer", Vector3(3, 0, 0));
  struct Row {
    int increments;
    bool target;
    bool timeOut;
    const char* check;
  };
  // The running total is kept across the rows, because nothing resets the dog between them. The
  // rows therefore add 4, 1, 0 and 1 counts, and the third differs from the second only in having
  // no target.
  int done = 0;
  // With the default stop value of 5, a count of 4 is below the limit, 5 reaches it, and 6 shows
  // that the dog stays timed out beyond it. The second row has reached the limit too, but the held
  // target keeps the answer at false.
  for (const Row& row : {Row{4, false, false, "Failure"}, Row{5, true, true, "Failure"}, Row{5, false, true, "Success"},
                         Row{6, false, true, "Success"}}) {
    SCOPED_TRACE(std::to_string(row.increments) + (row.target ? " with a target" : ""));
    for (; done < row.increments; ++done) {
      // Alternately through the Dog slot from the hunter's tree and on the dog's own record.
      const bool viaSlot = done % 2 == 0;
      // Even steps run in the hunter's tree and name the dog through the field. Odd steps run on
      // the dog's own record without the field, so the action has to fall back to its owner. Both
      // ways must raise the same counter.
      Begin({{"type", "IncDogHuntTimesAction"}, {"fields", viaSlot ? json{{"Dog", Var("D")}} : json::object()}},
            viaSlot ? json{VarDecl("D", "Huntable")} : json::array(), viaSlot ? static_cast<HuntActor*>(hunter) : dog);
      // Begin declares D, so the variable can be filled only afterwards, and it must be filled
      // before the frames that run the task.
      if (viaSlot) Set("D", engine::Ref<HuntActor>(dog));
      stepper.StepFrames(2);
    }
    EXPECT_EQ(dog->dogHuntCurrentTimes, row.increments);
    // The rows set null, deer, null, null in turn. The dog never goes straight from one animal to
    // another, so no second-target error comes up here.
    dog->SetTarget(row.target ? deer : nullptr);
    EXPECT_EQ(dog->TimeOut(), row.timeOut);
    auto* check = Begin({{"type", "CheckDogTimeOut"}, {"fields", {{"Dog", Var("D")}}}}, {VarDecl("D", "Huntable")},
                        hunter);
    Set("D", engine::Ref<HuntActor>(dog));
    stepper.StepFrames(2);
    EXPECT_EQ(StatusText(check), row.check);
  }
}

TEST_F(DogTest, TheDogsTargetIsTheHuntersAndASecondOneIsLoggedAndTaken) {
  AnimalActor* deer = MakeAnimal("deer", Vector3(3, 0, 0));
  AnimalActor* elk = MakeAnimal("elk", Vector3(5, 0, 0));
  dog->SetTarget(deer);
  EXPECT_EQ(hunter->Target(), deer);
  EXPECT_EQ(hunter->debugTargetName, "deer");
  EXPECT_EQ(hunter->debugHuntType, "狗标记");
  EXPECT_THAT(Errors(), IsEmpty());
  // Marked before the swap, so that the checks further down can tell whether the swap drops the
  // mark.
  deer->BeingTrack(dog);
  dog->SetTarget(elk);
  // The error does not refuse the new target: the call logs it and still moves both dog and hunter
  // to the elk. Code that swaps targets must release the old animal itself.
  EXPECT_THAT(Errors(), ElementsAre("不允许追踪第二只 "));
  EXPECT_EQ(dog->Target(), elk);
  EXPECT_EQ(hunter->Target(), elk);
  EXPECT_EQ(hunter->debugTargetName, "elk");
  // The first stays marked by the dog: replacing a target releases nothing.
  EXPECT_TRUE(deer->IsMarked);
  EXPECT_EQ(deer->MarkDog.Get(), dog);
  // Clearing the dog's target clears the hunter's, without an error.
  log.Clear();
  dog->SetTarget(nullptr);
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(DogTest, TheDogTakesTheNearestAnimalStillAliveAndFree) {
  struct Row {
    const char* name;
    // Only the animal at distance 1 is spoiled. The one at distance 4 stays free, so picking it
    // proves that the filter ran, as distance alone would choose the other.
    std::function<void(AnimalActor&)> spoil;  // applied to the nearest
  };
  const std::vector<Row> rows = {
      {"marked by a hunter", [this](AnimalActor& a) { a.Mark(MakeHunter("other")); }},
      {"tracked by another dog", [this](AnimalActor& a) { a.BeingTrack(MakeDog("other dog")); }},
      {"attracted by a trap",
       [](AnimalActor& a) { a.Attract(engine::GameObject::Create("trap")->AddComponent<HuntSim::HuntTrap>()); }},
      {"in its spawn box", [](AnimalActor& a) { a.IsBornInBox = true; }},
      {"lying as meat pieces",
       [](AnimalActor& a) {
         a.meatObjs = std::vector<engine::Ref<engine::GameObject>>{engine::Ref<engine::GameObject>(
             engine::GameObject::Create("meat"))};
       }},
      {"collected", [](AnimalActor& a) { a.isCollectedMeat = true; }},
      {"dying", [](AnimalActor& a) { a.state = AnimalState::Dying; }},
      {"dead", [](AnimalActor& a) { a.state = AnimalState::Dead; }},
      {"destroyed", [](AnimalActor& a) { engine::DestroyImmediate(a.gameObject()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row so that no row depends on a target left on the dog before it.
    dog->SetTarget(nullptr);
    AnimalActor* near = MakeAnimal("near", Vector3(1, 0, 0));
    AnimalActor* far = MakeAnimal("far", Vector3(0, 0, 4));
    row.spoil(*near);
    // In the last row the near animal has already been destroyed, yet it still goes into the list.
    // The pick has to pass over such an entry as it does over a marked one.
    const auto list = List({near, far});
    EXPECT_EQ(HuntSim::CheckClosestAnimalAction::Pick(*dog, *list), far);
  }
  // An empty meat list is no meat, and of two at the same distance the earlier is taken.
  dog->SetTarget(nullptr);
  // Both animals lie 2 from the origin, in different directions. A later animal must be strictly
  // nearer to replace the one found so far, which makes the result follow the list order.
  AnimalActor* first = MakeAnimal("first", Vector3(0, 0, -2));
  AnimalActor* second = MakeAnimal("second", Vector3(2, 0, 0));
  // The list is present but holds nothing, so the pick must look at its content and not only at
  // whether there is a list.
  first->meatObjs = std::vector<engine::Ref<engine::GameObject>>{};
  EXPECT_EQ(HuntSim::CheckClosestAnimalAction::Pick(*dog, *List({first, second})), first);
}

TEST_F(DogTest, ThePickTracksTheAnimalAndWritesTheOutputsWhileAHeldTargetAnswersAtOnce) {
  AnimalActor* deer = MakeAnimal("deer", Vector3(6, 0, 0));
  AnimalActor* elk = MakeAnimal("elk", Vector3(2, 0, 0));
  // Set beforehand to show that a new pick ends an earlier standoff.
  dog->IsStanoff = true;
  auto* task = BeginAs<HuntSim::CheckClosestAnimalAction>(
      {{"type", "CheckClosestAnimalAction"}, {"fields", {{"Closest", Var("C")}, {"ClosestObj", Var("O")}}}},
      {VarDecl("C", "Huntable"), VarDecl("O", "SceneObject")}, dog);
  ASSERT_NE(task, nullptr);
  // The candidates are handed over before the first step. The deer at distance 6 comes first in
  // the list and the elk at 2 second, so list order cannot explain the result.
  task->testAnimals = List({deer, elk});
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(dog->Target(), elk);
  EXPECT_EQ(hunter->Target(), elk);
  EXPECT_EQ(elk->MarkDog.Get(), dog);
  EXPECT_TRUE(elk->IsMarked);
  EXPECT_FALSE(dog->IsStanoff);
  EXPECT_EQ(Get<engine::Ref<HuntActor>>("C").Get(), elk);
  EXPECT_EQ(Get<engine::Ref<engine::GameObject>>("O").Get(), elk->gameObject());

  // With a target held the check succeeds without choosing or writing.
  Set("C", engine::Ref<HuntActor>());
  Restart();
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(Get<engine::Ref<HuntActor>>("C").Get(), nullptr);
  // The deer was free during both runs; its missing mark shows that the second run tracked nobody.
  EXPECT_FALSE(deer->IsMarked);

  // Nobody free: failure, tick after tick.
  dog->SetTarget(nullptr);
  // The elk still carries the mark from the first pick, because clearing the dog's target does not
  // remove it. Marking the deer as well leaves no candidate.
  deer->IsMarked = true;
  Restart();
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Failure");
}

TEST_F(DogTest, TheStandoffHoldsTheTargetAndTheStateCheckSeesIt) {
  AnimalActor* deer = MakeAnimal("deer", Vector3(2, 0, 0));
  int standoffs = 0;
  deer->OnStandoff = AnimalActor::Callback([&] { ++standoffs; });
  // Starts a new check in the hunter's tree at each call, with the dog passed through D. It is
  // asked before and after the standoff, so the same check is seen to fail and then to succeed.
  const auto stateCheck = [&] {
    auto* check = Begin({{"type", "CheckDogState"}, {"fields", {{"Dog", Var("D")}}}}, {VarDecl("D", "Huntable")},
                        hunter);
    Set("D", engine::Ref<HuntActor>(dog));
    stepper.StepFrames(2);
    return StatusText(check);
  };
  EXPECT_EQ(stateCheck(), "Failure");
  dog->SetTarget(deer);
  // The task runs on the dog's own record and takes the animal from the dog's target, so the
  // target has to be set first.
  Begin({{"type", "DogStandoff"}}, json::array(), dog);
  stepper.StepFrames(2);
  EXPECT_TRUE(dog->IsStanoff);
  EXPECT_EQ(deer->state, AnimalState::Standoff);
  // Two frames were stepped, but the callback must run once for the standoff and not once per
  // frame.
  EXPECT_EQ(standoffs, 1);
  EXPECT_EQ(stateCheck(), "Success");

  // An animal that died meanwhile keeps its state.
  AnimalActor* dead = MakeAnimal("dead", Vector3(1, 0, 0));
  dead->state = AnimalState::Dead;
  // Going through null avoids the error that a direct change from the deer to another animal would
  // log.
  dog->SetTarget(nullptr);
  dog->SetTarget(dead);
  Begin({{"type", "DogStandoff"}}, json::array(), dog);
  stepper.StepFrames(2);
  EXPECT_EQ(dead->state, AnimalState::Dead);

  // No target: nothing changes, one error.
  dog->SetTarget(nullptr);
  // The standoffs above left the flag true. Without this reset the check below could not show that
  // a failed task leaves it alone.
  dog->IsStanoff = false;
  log.Clear();
  auto* none = Begin({{"type", "DogStandoff"}}, json::array(), dog);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(none), "Failure");
  EXPECT_FALSE(dog->IsStanoff);
  EXPECT_THAT(Errors(), ElementsAre("DogStandoff: target missing on dog (GameObject)"));
}

TEST_F(DogTest, SetDogBindsTheDogToTheHunterAndStartsItsTreeOnANewRecord) {
  // The node is under the manager and carries its type before the manager component is added, so
  // it is there to be found however early the manager looks.
  auto* managerObject = engine::GameObject::Create("BTManager");
  auto* node = engine::GameObject::Create("DogNode");
  node->transform()->SetParent(managerObject->transform(), false);
  node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = "Dog";
  managerObject->AddComponent<HuntSim::BTManager>();
  // The tree counts once and then idles. Idle keeps the sequence from finishing, so a restarted
  // sequence cannot add further counts.
  WriteTree("DogTree", R"({"format": "hunt-bt/1", "variables": [],
      "root": {"type": "Sequence", "children": [{"type": "IncDogHuntTimesAction"}, {"type": "Idle"}]}})");
  // The dog begins unbound and with an old count of 4, so both the binding and the reset have to
  // come from the action. The final count is 0 + 1 = 1; without the reset it would be 5.
  dog->Hunter = engine::Ref<HunterActor>();
  dog->dogHuntCurrentTimes = 4;
  // The trailing 2 is the ground id of the hunter's record. The record made for the dog must take
  // it over, while its player is the dog and not the hunter.
  auto* task = Begin({{"type", "SetDogAction"},
                      {"fields",
                       {{"DogObj", Var("DogObj")}, {"BehaviorType", "Dog"}, {"BehaviorName", "DogTree"},
                        {"Dog", Var("Dog")}}}},
                     {VarDecl("DogObj", "SceneObject"), VarDecl("Dog", "Huntable")}, hunter, 2);
  Set("DogObj", engine::Ref<engine::GameObject>(dog->gameObject()));
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(dog->Hunter.Get(), hunter);
  EXPECT_EQ(Get<engine::Ref<HuntActor>>("Dog").Get(), dog);
  HuntSim::Behavior* run = dog->behavior.Get();
  ASSERT_NE(run, nullptr);
  const auto record = run->Info();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->player.Get(), dog);
  EXPECT_EQ(record->EHGType, HuntSim::EHGType::None);
  EXPECT_EQ(record->HuntGroundId, 2);
  stepper.StepFrames(2);
  // The count restarted at StartHunt; the dog's own tree has counted once since.
  EXPECT_EQ(dog->dogHuntCurrentTimes, 1);
  // A tree load is itself logged as an error, so the list cannot be required to be empty. Each
  // entry must be that message and nothing else.
  for (const std::string& e : Errors()) EXPECT_EQ(e, "Behavior tree loaded -> DogTree");

  // A non-hunter owner leaves the dog without a hunter; an object without a dog fails.
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  // The owner is now an animal. The reference to the hunter bound above must be overwritten with
  // null, not kept from the earlier run.
  Begin({{"type", "SetDogAction"},
         {"fields", {{"DogObj", Var("DogObj")}, {"BehaviorType", "Dog"}, {"BehaviorName", "DogTree"}}}},
        {VarDecl("DogObj", "SceneObject")}, deer);
  Set("DogObj", engine::Ref<engine::GameObject>(dog->gameObject()));
  stepper.StepFrames(2);
  EXPECT_EQ(dog->Hunter.Get(), nullptr);
  auto* missing = Begin({{"type", "SetDogAction"}, {"fields", {{"DogObj", Var("DogObj")}}}},
                        {VarDecl("DogObj", "SceneObject")}, hunter);
  Set("DogObj", engine::Ref<engine::GameObject>(deer->gameObject()));
  // Cleared after the earlier runs, whose tree loads also log, so that exactly one error is left
  // to compare.
  log.Clear();
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(missing), "Failure");
  EXPECT_THAT(Errors(), ElementsAre("SetDogAction: HuntDog missing on deer (GameObject)"));
}

TEST_F(DogTest, TheDogsHunterGivesItsSpeedsAndADogWithoutAHunterIsLoggedNotDereferenced) {
  hunter->eHuntType = EHuntType::Dog;
  // The two delegates return different constants, so a mix-up of the hunt and chase outputs would
  // show.
  TSBridge::HunterSpeed = script::Delegate<float(int, int)>([](int, int) { return 3.0f; });
  TSBridge::ChaseAnimalSpeed = script::Delegate<float(int, int)>([](int, int) { return 9.0f; });
  auto* get = Begin({{"type", "GetDogHunterAction"}, {"fields", {{"HuntSpeed", Var("H")}, {"ChaseSpeed", Var("C")}}}},
                    {VarDecl("H", "Float"), VarDecl("C", "Float")}, dog);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(get), "Success");
  EXPECT_FLOAT_EQ(Get<float>("H"), 3);
  EXPECT_FLOAT_EQ(Get<float>("C"), 9);

  // This dog is never given a hunter, unlike the fixture's.
  HuntDog* stray = MakeDog("stray");
  AnimalActor* deer = MakeAnimal("deer", Vector3::zero());
  AnimalActor* elk = MakeAnimal("elk", Vector3::zero());
  log.Clear();
  // Three changes of target produce a single error in total, and the dog still keeps its own
  // target. The null in between rules out the second-animal message.
  stray->SetTarget(deer);
  stray->SetTarget(nullptr);
  stray->SetTarget(elk);
  EXPECT_EQ(stray->Target(), elk);
  EXPECT_THAT(Errors(), ElementsAre("HuntDog stray has no hunter"));
  log.Clear();
  auto* lost = Begin({{"type", "GetDogHunterAction"}}, json::array(), stray);
  stepper.StepFrames(2);
  EXPECT_EQ(StatusText(lost), "Failure");
  EXPECT_THAT(Errors(), ElementsAre("GetDogHunterAction: HunterActor missing on stray (GameObject)"));
}


TEST_F(DogTest, ScriptsSeeTheDogsFieldsCountAndTarget) {
  HuntSim::RegisterSimTypes();
  script::BindingTable table;
  testsupport::RegisterSimScriptBindings(table);
  auto env = testsupport::MakeScriptEnv(table);
  // The values in seen are collected in order. With stop value and count both 2 and no target,
  // TimeOut is true; after StartHunt the count is 0 and it is false. Assigning Target reaches the
  // hunter as SetTarget does, both spellings of the property read the same animal, and clearing it
  // leaves IsStanoff as it was.
  ASSERT_TRUE(env->Eval(R"(
    const S = host.HuntSim;
    const E = host.engine;
    globalThis.h = E.GameObject.Create("scripted hunter").AddComponent(S.HunterActor);
    globalThis.dog = E.GameObject.Create("scripted dog").AddComponent(S.HuntDog);
    globalThis.deer = E.GameObject.Create("deer").AddComponent(S.AnimalActor);
    dog.Hunter = h;
    dog.dogHuntStopTimes = 2;
    dog.dogHuntCurrentTimes = 2;
    globalThis.seen = [dog instanceof S.HuntActor, dog.Hunter === h, dog.TimeOut, dog.IsStanoff];
    dog.StartHunt();
    seen.push(dog.dogHuntCurrentTimes, dog.TimeOut);
    dog.Target = deer;
    seen.push(dog.Target === deer, dog.target === deer, h.Target === deer, h.debugHuntType);
    dog.IsStanoff = true;
    dog.Target = null;
    seen.push(h.Target === null, dog.IsStanoff);
  )"));
  // A failed evaluation becomes an empty string here and shows up as a plain mismatch.
  EXPECT_EQ(env->EvalAs<std::string>("seen.join()").value_or(""),
            "true,true,true,false,0,false,true,true,true,狗标记,true,true");
  env.reset();
}

}  // namespace
}  // namespace huntsearch
