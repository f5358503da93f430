/*
 * Drives the hunt ground registry, the tree tasks that ask it for state, and some template,
 * child-copying and point-lookup helpers. The fixture makes records; the registry numbers and
 * lists them, a hunt start moves them from preparing to hunting, and removal puts them on an ended
 * list that later hunt starts count down. Lists, states and the id counter are static, so the
 * expected UIDs follow the order of adding within a test. Tests that watch running trees make the
 * scene first. Task tests wrap one task in a small tree and read from the hook journal which
 * branch it took.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "sim/ActorNode.h"
#include "sim/AddChildHelper.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntGroundTasks.h"
#include "sim/SimTypes.h"
#include "sim/StateHelper.h"

namespace simtest {
namespace {

using HuntSim::EHGType;
using HuntSim::HuntGroundRegistry;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::IsEmpty;
using Registry = HuntGroundRegistry;

// The actor tells which ground it left.
class ListeningActor : public HuntSim::HuntActor {
  ENGINE_COMPONENT(ListeningActor, HuntSim::HuntActor)
  std::vector<std::string>* journal = nullptr;
  void Action() override {
    if (journal) journal->push_back("Action " + gameObject()->name);
  }
  void OnRemoveFromHuntGround(int hgId) override {
    if (journal) journal->push_back("left " + std::to_string(hgId));
  }
};

// The registry component is added in the constructor, so the static root is already set when a
// test body begins. Tests may destroy registryObject themselves; after that the pointer must not
// be used.
struct HuntGroundTest : RuntimeTest {
  HuntGroundTest() {
    registryObject = engine::GameObject::Create("HuntGroundRegistry");
    registryObject->AddComponent<HuntGroundRegistry>();
  }

  // Makes a record that is not yet on any list. The UID of -1 and the object name "fresh" are
  // placeholders which adding to a ground replaces, so a test can see that numbering and naming
  // took place. The acting argument is the name of the acting tree; a preparing tree other than
  // the record's own has to be set afterwards.
  std::shared_ptr<BehaviorInfo> Actor(const std::string& type, int ground, const std::string& acting = "Deer") {
    auto info = NewRecord(-1, acting);
    info->actorType = type;
    info->HuntGroundId = ground;
    info->player.Get()->gameObject()->name = "fresh";
    return info;
  }
  // Keeps the log order, so callers can check by index which of two matching messages came first,
  // or just count them.
  std::vector<std::string> ErrorsWith(const std::string& part) const {
    std::vector<std::string> out;
    for (const std::string& e : Errors())
      if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
  }
  // Looks up with find on a const map, so asking about a ground never creates an entry for it. A
  // missing ground and an empty list both give an empty result; tests that must tell them apart
  // use count on the map.
  static std::vector<int> Uids(const Registry::ListMap& map, int ground) {
    std::vector<int> out;
    auto it = map.find(ground);
    if (it != map.end())
      for (const auto& b : it->second) out.push_back(b->UID);
    return out;
  }

  engine::GameObject* registryObject = nullptr;
};

TEST_F(HuntGroundTest, AddingNumbersNamesAndGroupsActorsBelowOneNodePerGroundAndType) {
  auto a = Actor("Animal", 3);
  auto b = Actor("Animal", 3);
  auto h = Actor("Hunter", 5);
  // Moving the registry off the origin makes the position check below meaningful. Were the local
  // position kept on reparenting, the actor would end at (11, 2, 3) in the world instead of (1, 2,
  // 3).
  registryObject->transform()->SetLocalPosition(engine::Vector3(10, 0, 0));
  a->player.Get()->transform()->SetLocalPosition(engine::Vector3(1, 2, 3));
  Registry::AddActorToHuntGroundNoStartBehavior(a, HgState::Preparing);
  // The hunter of ground 5 is added between the two animals of ground 3, so a counter kept per
  // ground would give b the UID 1 and not 2.
  Registry::AddActorToHuntGroundNoStartBehavior(h, HgState::Acting);
  Registry::AddActorToHuntGroundNoStartBehavior(b, HgState::Preparing);

  EXPECT_EQ(a->UID, 0);
  EXPECT_EQ(h->UID, 1) << "ids run across grounds";
  EXPECT_EQ(b->UID, 2);
  EXPECT_EQ(Registry::UidUsed, 3);
  EXPECT_EQ(a->player.Get()->gameObject()->name, "hgObj_Animal_UID0");
  EXPECT_EQ(h->player.Get()->gameObject()->name, "hgObj_Hunter_UID1");
  EXPECT_THAT(Uids(Registry::preparingList, 3), ElementsAre(0, 2));
  EXPECT_THAT(Uids(Registry::huntingList, 5), ElementsAre(1));

  engine::Transform* root = registryObject->transform();
  ASSERT_EQ(root->childCount(), 2) << "HG3 and HG5, each made once";
  engine::Transform* animals = root->Find("HG3/Animal");
  ASSERT_NE(animals, nullptr);
  EXPECT_EQ(animals->childCount(), 2);
  EXPECT_EQ(a->player.Get()->transform()->parent(), animals);
  EXPECT_EQ(a->player.Get()->transform()->position(), engine::Vector3(1, 2, 3)) << "the world position stays";
  EXPECT_EQ(h->player.Get()->transform()->parent(), root->Find("HG5/Hunter"));
  // Asking for the container directly must return the node that adding made, not a second one of
  // the same name.
  EXPECT_EQ(Registry::GetContainerParentPath(3, "Animal"), animals);
}

// The container cache holds handles: a destroyed world's nodes are made again, as scene roots once the
// registry itself is gone.
TEST_F(HuntGroundTest, AContainerIsRemadeAfterItsWorldIsDestroyed) {
  // Kept just to compare addresses. The node lies below the registry object, so it is destroyed
  // together with it by the next call and must not be read afterwards.
  engine::Transform* first = Registry::GetContainerParentPath(3, "Animal");
  engine::DestroyImmediate(registryObject);
  EXPECT_EQ(Registry::root.Get(), nullptr) << "the destroyed registry's root is cleared";

  engine::Transform* again = Registry::GetContainerParentPath(3, "Animal");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
  ASSERT_NE(again->parent(), nullptr);
  EXPECT_EQ(again->parent()->gameObject()->name, "HG3");
  EXPECT_EQ(again->parent()->parent(), nullptr) << "with no registry the ground node is a root of the scene";
  // "Hunter" has no cached container yet, so this call has to build one, and it must hang below
  // the HG3 node that already stands in the scene instead of making another HG3.
  EXPECT_EQ(Registry::GetContainerParentPath(3, "Hunter")->parent(), again->parent()) << "the root is found again";

  auto* newer = engine::GameObject::Create("World2");
  newer->AddComponent<HuntGroundRegistry>();
  EXPECT_EQ(Registry::root.Get(), newer->transform()) << "the last created registry serves";
  // The container stays where it is, below the HG3 at the scene's top level, even though a new
  // registry root now exists. The cache is asked first, and a live entry wins over the current
  // root.
  EXPECT_EQ(Registry::GetContainerParentPath(3, "Animal"), again) << "a live cached node is kept";
}

TEST_F(HuntGroundTest, ARecordWithoutALiveActorIsListedAndNumberedButNotNamedAndANullRecordIsRefused) {
  MakeScene();
  auto lonely = Actor("Animal", 3);
  // Destroys the actor's object but leaves the record. The record's player is a handle, so it now
  // reads as null, which is the case the registry has to cope with.
  engine::DestroyImmediate(lonely->player.Get()->gameObject());
  log.Clear();
  Registry::AddActorToHuntGroundNoStartBehavior(nullptr, HgState::Preparing);
  Registry::AddActorToHuntGroundNoStartBehavior(lonely, HgState::Preparing);
  EXPECT_EQ(lonely->UID, 0) << "the refused null record took no id";
  EXPECT_THAT(Uids(Registry::preparingList, 3), ElementsAre(0));
  EXPECT_EQ(registryObject->transform()->childCount(), 0) << "no container is made for it";
  // The two adds above account for the two errors; the record without an actor is reported but
  // still listed, while the null one is dropped.
  EXPECT_EQ(ErrorsWith("HuntGroundRegistry").size(), 2u);

  Registry::ActionHuntGround(3);  // Action is skipped; the tree still starts
  EXPECT_TRUE(lonely->behaviorActing);
  // A normal record added afterwards takes UID 1 and joins the hunting list behind record 0, which
  // the hunt start moved there despite its missing actor.
  Registry::AddActorToHuntGroundAndStartBehavior(Actor("Animal", 3), HgState::Acting);
  EXPECT_THAT(Uids(Registry::huntingList, 3), ElementsAre(0, 1));
}

TEST_F(HuntGroundTest, GroundStatesAreMadeOnFirstUseAndTheCheckLogsTheSameWordsForEveryState) {
  // Reading the state of an unknown ground both answers Preparing and stores it, so this getter
  // changes hgStates.
  EXPECT_EQ(Registry::GetHgState(9), HgState::Preparing);
  EXPECT_EQ(Registry::hgStates.count(9), 1u) << "recorded";
  Registry::SetHgState(4, HgState::Acting);
  auto rec = NewRecord(1, "Deer", false);
  rec->HuntGroundId = 4;
  log.Clear();
  EXPECT_TRUE(Registry::CheckHuntGroundState(rec, HgState::Acting));
  EXPECT_FALSE(Registry::CheckHuntGroundState(rec, HgState::Preparing));
  // Just the check that answered false logs. The text holds the word Acting although Preparing was
  // asked for, since the wording does not vary with the state; the ground number does.
  EXPECT_THAT(Errors(), ElementsAre("猎场不在Acting状态, 猎场=4"));

  // Addresses are compared because the function hands out the static maps themselves. Changes made
  // through the returned reference reach the registry's real lists.
  EXPECT_EQ(&Registry::GetListByHgState(HgState::Acting), &Registry::huntingList);
  EXPECT_EQ(&Registry::GetListByHgState(HgState::Preparing), &Registry::preparingList);
  EXPECT_EQ(&Registry::GetListByHgState(static_cast<HgState>(2)), &Registry::huntEndList);
}

// An ended record counts down once per hunt start of its ground (default 2) and is recycled, preparing
// tree first, where the count reaches 0.
TEST_F(HuntGroundTest, TheHuntStartCountdownRecyclesEndedRecords) {
  // The tag is the number of hunt starts the ended record lasts. With tag 3 the count goes 3, 2,
  // 1, 0 and the recycle falls on start 3; with no tag the default of 2 reaches 0 on start 2.
  struct Case {
    const char* name;
    int tag;  // 0: no tag
    int recycledAtStart;
  };
  for (const Case& c : {Case{"no tag", 0, 2}, Case{"tag 1", 1, 1}, Case{"tag 3", 3, 3}}) {
    SCOPED_TRACE(c.name);
    // Restarts the id counter and empties the lists, so each case's record is UID 0 again, as the
    // expected messages below spell out. The scene is made once and shared by the cases.
    Registry::ResetStatics();
    if (managerObject == nullptr) MakeScene();
    // Unknown tree names make each recycle log its state, in call order.
    auto rec = Actor("Animal", 3, "Gone");
    rec->behaviorTypePreparing = "Away";
    // The record has to be on the hunting list first, because removal by UID takes it from there
    // to the ended list, where the countdown applies.
    Registry::AddActorToHuntGroundNoStartBehavior(rec, HgState::Acting);
    Registry::RemoveActorByUidFromHuntGround(3, rec->UID);
    EXPECT_EQ(rec->player.Get(), nullptr) << "the player is cleared";
    // Set before the first hunt start, so that the first countdown already works from this value
    // and not from the default.
    if (c.tag != 0) rec->SetTag<int>("WillRemoveAfterCheckTimes", c.tag);
    for (int start = 1; start <= 3; ++start) {
      // Cleared on every start, so the errors gathered below belong to this start alone and an
      // earlier recycle cannot be mistaken for a new one.
      log.Clear();
      Registry::ActionHuntGround(3);
      const auto recycled = ErrorsWith("找不到要开启的行为");
      if (start == c.recycledAtStart) {
        // An assert and not an expect, because the next lines index both entries.
        ASSERT_EQ(recycled.size(), 2u) << "start " << start;
        EXPECT_THAT(recycled[0], HasSubstr("Away, 猎场=3, UID=0, actorType=Animal, hgState=Preparing"));
        EXPECT_THAT(recycled[1], HasSubstr("Gone, 猎场=3, UID=0, actorType=Animal, hgState=Acting"));
        EXPECT_THAT(Uids(Registry::huntEndList, 3), IsEmpty());
      } else {
        EXPECT_THAT(recycled, IsEmpty()) << "start " << start;
      }
    }
  }
}

TEST_F(HuntGroundTest, ARemovedActorsStillRunningTreeIsEndedAndPooledAtItsRecycle) {
  MakeScene();
  auto rec = Actor("Animal", 3);
  Registry::AddActorToHuntGroundNoStartBehavior(rec, HgState::Preparing);
  Registry::ActionHuntGround(3);
  // A copy of the reference, so the run can still be asked about after the record has been
  // recycled.
  const BehaviorRef run = rec->behaviorActing;
  ASSERT_TRUE(run);
  // The plain pointer is taken while the run is live. It identifies the pooled object later on,
  // when the reference to this run counts as finished, and lets the test see the same object serve
  // another actor.
  HuntSim::Behavior* behavior = run.Get();
  Registry::RemoveActorByUidFromHuntGround(3, rec->UID);
  // With a count of 1 the very next hunt start is the one that recycles the record. Until then the
  // removed actor's tree keeps running and nothing is in the pool.
  rec->SetTag<int>("WillRemoveAfterCheckTimes", 1);
  EXPECT_TRUE(Tree(run)->IsRunning()) << "removal leaves the run going";
  EXPECT_EQ(PoolSize(), 0u);
  Registry::ActionHuntGround(3);
  EXPECT_TRUE(run.IsFinished());
  EXPECT_FALSE(behavior->BehaviorTree()->IsRunning());
  EXPECT_THAT(reports, IsEmpty()) << "ended without a report";
  EXPECT_EQ(PoolSize(), 1u);
  auto next = Actor("Animal", 3);
  // Starting a tree of the same name takes the behaviour back out of the pool, so the pool size
  // falls from 1 to 0 again.
  Registry::AddActorToHuntGroundAndStartBehavior(next, HgState::Acting);
  EXPECT_EQ(next->behaviorActing.Get(), behavior) << "the next actor reuses the pooled tree";
  EXPECT_EQ(PoolSize(), 0u);
}

TEST_F(HuntGroundTest, TheHuntStartMovesPreparingRecordsAndStartsEveryActingRecordAgain) {
  MakeScene();
  auto early = Actor("Hunter", 3);
  auto late = Actor("Animal", 3);
  Registry::AddActorToHuntGroundNoStartBehavior(early, HgState::Acting);
  Registry::AddActorToHuntGroundNoStartBehavior(late, HgState::Preparing);
  Registry::ActionHuntGround(3);
  EXPECT_EQ(Registry::GetHgState(3), HgState::Acting);
  // The record that was already acting keeps its place, and the one that was preparing is appended
  // behind it, which gives 0 then 1.
  EXPECT_THAT(Uids(Registry::huntingList, 3), ElementsAre(0, 1));
  EXPECT_THAT(Uids(Registry::preparingList, 3), IsEmpty());
  // Copied before the second hunt start, which puts a new run into the record's behaviorActing.
  // Without the copy the first run could not be shown to be still going.
  const BehaviorRef first = early->behaviorActing;
  EXPECT_TRUE(first);
  EXPECT_TRUE(late->behaviorActing);

  Registry::ActionHuntGround(3);
  EXPECT_NE(early->behaviorActing, first) << "an acting record gets a second acting behaviour";
  EXPECT_FALSE(first.IsFinished());

  // The arguments are ground and UID. Record 0 changes lists, and record 1 stays on the hunting
  // list.
  Registry::MoveActorFromActingToPreparing(3, 0);
  EXPECT_THAT(Uids(Registry::huntingList, 3), ElementsAre(1));
  EXPECT_THAT(Uids(Registry::preparingList, 3), ElementsAre(0));
}

TEST_F(HuntGroundTest, AddAndStartRunsActionThenTheTreeOfTheNamedState) {
  MakeScene();
  std::vector<std::string> journal;
  auto rec = Actor("Animal", 3);
  auto* listening = rec->player.Get()->gameObject()->AddComponent<ListeningActor>();
  // The record must point at the added component, as the registry calls Action through the
  // record's player. The component sits on the same object, so naming and parenting are
  // unaffected.
  rec->player = listening;
  listening->journal = &journal;
  // Actor and tree write into one journal, which is what makes their order visible. The actor's
  // entry already holds the name hgObj_Animal_UID0, so numbering and naming come before Action,
  // and Action before the tree's first tick.
  Hooks::Get().actions["work.OnStart"] = [&](bt::Task&) { journal.push_back("tree"); };
  Registry::AddActorToHuntGroundAndStartBehavior(rec, HgState::Preparing);
  EXPECT_THAT(journal, ElementsAre("Action hgObj_Animal_UID0", "tree"));
  EXPECT_TRUE(rec->behaviorPreparing);
  EXPECT_FALSE(rec->behaviorActing);
}

// Several records may share a UID: removal and moving take every one of them.
TEST_F(HuntGroundTest, DuplicateUidsAreAllRemovedOrMoved) {
  auto a = Actor("Animal", 3);
  auto b = Actor("Hunter", 3);
  auto c = Actor("Animal", 3);
  for (const auto& r : {a, b, c}) Registry::AddActorToHuntGroundNoStartBehavior(r, HgState::Acting);
  // The UIDs can be made equal only after adding, because adding assigns its own number to each
  // record.
  b->UID = 0;
  c->UID = 0;
  // The hunting list is a, b, c. Walking it from index 2 down and appending each match gives c, b,
  // a, so entries can be taken out without shifting those still to be visited.
  Registry::MoveActorFromActingToPreparing(3, 0);
  ASSERT_EQ(Registry::preparingList[3].size(), 3u);
  EXPECT_EQ(Registry::preparingList[3][0], c) << "walked from the last index";
  EXPECT_EQ(Registry::preparingList[3][2], a);

  // Puts the three records back on the hunting list, the list that the removal below works on.
  Registry::ActionHuntGround(3);
  Registry::RemoveActorByUidFromHuntGround(3, 0);
  EXPECT_THAT(Uids(Registry::huntingList, 3), IsEmpty());
  EXPECT_EQ(Registry::huntEndList[3].size(), 3u);
  for (const auto& r : {a, b, c}) EXPECT_EQ(r->player.Get(), nullptr);

  Registry::RemoveActorByUidFromHuntGround(8, 0);  // a ground with no hunting list
  EXPECT_EQ(Registry::huntEndList.count(8), 1u) << "the ended list is made all the same";
  EXPECT_EQ(Registry::huntingList.count(8), 0u);
}

TEST_F(HuntGroundTest, FindingAndProcessingWalkTheStatesListAndReachRecordsAddedOnTheWay) {
  auto a = Actor("Animal", 3);
  auto b = Actor("Hunter", 3);
  Registry::AddActorToHuntGroundNoStartBehavior(a, HgState::Acting);
  Registry::AddActorToHuntGroundNoStartBehavior(b, HgState::Acting);
  auto isHunter = [](const Registry::InfoPtr& r) { return r->actorType == "Hunter"; };
  // Without a third argument the Acting list is searched; the next call finds nothing in
  // Preparing, and an unknown ground gives null too.
  EXPECT_EQ(Registry::FindBehavoirInfo(3, isHunter), b);
  EXPECT_EQ(Registry::FindBehavoirInfo(3, isHunter, HgState::Preparing), nullptr);
  EXPECT_EQ(Registry::FindBehavoirInfo(4, isHunter), nullptr);

  std::vector<int> seen;
  Registry::ProcessBehavoirInfos(3, [&](const Registry::InfoPtr& r) {
    seen.push_back(r->UID);
    // The condition limits this to one append. If each visit added a record, the walk would never
    // reach the end of the list. Since the list can grow during a visit, the walk has to compare
    // with its current size each time.
    if (r == a) Registry::AddActorToHuntGroundNoStartBehavior(Actor("Dog", 3), HgState::Acting);
  });
  EXPECT_THAT(seen, ElementsAre(0, 1, 2)) << "the appended record is visited";
  Registry::ProcessBehavoirInfos(4, [&](const Registry::InfoPtr&) { seen.push_back(-1); });
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Registry::preparingList.count(4), 0u) << "looking makes no list";
}

TEST_F(HuntGroundTest, AnimalsPrepareOnceAndGoldMarksEveryRecordOfBothLists) {
  MakeScene();
  auto deer = Actor("Animal", 3);
  auto hunter = Actor("Hunter", 3);
  auto acting = Actor("Animal", 3);
  Registry::AddActorToHuntGroundNoStartBehavior(deer, HgState::Preparing);
  Registry::AddActorToHuntGroundNoStartBehavior(hunter, HgState::Preparing);
  Registry::AddActorToHuntGroundNoStartBehavior(acting, HgState::Acting);
  Registry::RunAnimalPrepareBehavior(3);
  const BehaviorRef prepared = deer->behaviorPreparing;
  // A repeated call must not start a second run. The record's HaveRunAnimalPrepareBehavior tag is
  // what marks it as done, so the reference copied above still equals the one in the record.
  Registry::RunAnimalPrepareBehavior(3);
  EXPECT_TRUE(prepared);
  EXPECT_EQ(deer->behaviorPreparing, prepared) << "started once";
  EXPECT_FALSE(hunter->behaviorPreparing) << "not an animal";
  EXPECT_FALSE(acting->behaviorPreparing) << "not preparing";
  EXPECT_TRUE(deer->GetTag<bool>("HaveRunAnimalPrepareBehavior", false));

  for (bool on : {true, false}) {
    Registry::ChangeGoldAllAliveAnimals(3, on);
    // Turning gold on stores 2 and turning it off stores 1, and the tag is not removed. The
    // default of 0 given here makes a record that was skipped stand out from both. The hunter is
    // marked like the animals.
    for (const auto& r : {deer, hunter, acting}) EXPECT_EQ(r->GetTag<float>("GoldAnimalMoneyMul", 0), on ? 2 : 1);
  }
}

// A first tick may finish its behaviour, and that record's finish callback may remove records by UID while
// the hunt start walks the list.
TEST_F(HuntGroundTest, AFirstTickFinishThatRemovesRecordsLeavesTheOthersStarting) {
  // This tree finishes during its first tick, that is, while the call that starts it has not yet
  // returned. The file has to exist before MakeScene is given its name.
  WriteTree("Quick", Doc({{"type", "SimpleStartAction"}}).dump());
  MakeScene({"Deer", "Quick"});
  auto quick = Actor("Animal", 3, "Quick");
  auto doomed = Actor("Animal", 3);
  auto after = Actor("Hunter", 3);
  for (const auto& r : {quick, doomed, after}) Registry::AddActorToHuntGroundNoStartBehavior(r, HgState::Preparing);
  // Runs inside ActionHuntGround's own walk. It takes UIDs 0 and 1 off the hunting list while
  // record 0 is being started, so record 2 slides from index 2 to index 0 and must still get its
  // turn.
  quick->TotalFinish = HuntSim::FinishCallback([&](std::string) {
    Registry::RemoveActorByUidFromHuntGround(3, quick->UID);
    Registry::RemoveActorByUidFromHuntGround(3, doomed->UID);
  });
  Registry::ActionHuntGround(3);
  EXPECT_THAT(Uids(Registry::huntingList, 3), ElementsAre(2));
  EXPECT_THAT(Uids(Registry::huntEndList, 3), ElementsAre(0, 1));
  EXPECT_FALSE(doomed->behaviorActing) << "it left before its turn";
  EXPECT_TRUE(after->behaviorActing);
  EXPECT_TRUE(Tree(after->behaviorActing)->IsRunning());

  // The same in the animals' preparation: a first-tick finish that starts the hunt empties the preparing
  // list, and the animals behind it go on as acting without preparing.
  auto quickPrep = Actor("Animal", 4);
  // Just the preparing tree is the quick one. The acting tree stays "Deer", so this record can go
  // on to act normally.
  quickPrep->behaviorTypePreparing = "Quick";
  std::vector<std::shared_ptr<BehaviorInfo>> waiting;
  // The id counter goes on from the first half of the test, hence UIDs 3, 4 and 5 on ground 4.
  for (const auto& r : {quickPrep, Actor("Animal", 4), Actor("Animal", 4)}) {
    Registry::AddActorToHuntGroundNoStartBehavior(r, HgState::Preparing);
    if (r != quickPrep) waiting.push_back(r);
  }
  bool started = false;
  quickPrep->TotalFinish = HuntSim::FinishCallback([&](std::string) {
    // exchange sets the flag and returns its former value, so the hunt is started on the first
    // finish and a later finish of the same record cannot start it again.
    if (!std::exchange(started, true)) Registry::ActionHuntGround(4);
  });
  Registry::RunAnimalPrepareBehavior(4);
  EXPECT_TRUE(started);
  EXPECT_THAT(Uids(Registry::huntingList, 4), ElementsAre(3, 4, 5));
  // The preparing walk was left with nothing behind the first animal. The other two therefore have
  // neither a preparing run nor the tag, yet they act, since the nested hunt start reached them.
  for (const auto& r : waiting) {
    EXPECT_FALSE(r->behaviorPreparing);
    EXPECT_FALSE(r->GetTag<bool>("HaveRunAnimalPrepareBehavior", false));
    EXPECT_TRUE(r->behaviorActing);
  }
}

TEST_F(HuntGroundTest, RemovingFromTheGroundClearsTheActorsBehaviourAndTellsIt) {
  std::vector<std::string> journal;
  auto* go = engine::GameObject::Create("Dog");
  auto* actor = go->AddComponent<ListeningActor>();
  actor->journal = &journal;
  MakeScene();
  actor->behavior = Start(NewRecord(4));
  Registry::RemoveFromHuntGround(EHGType::None, actor, 3);
  EXPECT_TRUE(actor->behavior) << "None does nothing";
  Registry::RemoveFromHuntGround(EHGType::Animals, actor, 3, registryObject->transform());
  EXPECT_FALSE(actor->behavior);
  EXPECT_EQ(go->transform()->parent(), nullptr) << "the new parent is not used";
  Registry::RemoveFromHuntGround(EHGType::Animals, nullptr, 3);
  // Three removals were made but one entry is written: the None type returns before telling the
  // actor, and the null actor has nobody to tell.
  EXPECT_THAT(journal, ElementsAre("left 3"));
  Registry::AddToHuntGround(EHGType::Animals, actor, 3);
  // Adding an actor by type leaves nothing to look up, so the query still answers null.
  EXPECT_EQ(Registry::GetGameObjects(EHGType::Animals, 3), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The registry and state tasks

struct GroundTaskTest : HuntGroundTest {
  // One task, then "ok" on success; "failed" when it fails. Each call ends the last run and starts on a
  // fresh manager and tree name, as the manager caches trees by name.
  void WriteTaskTree(const json& task) {
    // The old run is ended first, while its manager still lives and before the hooks are replaced.
    // Anything it writes into the journal on ending is then thrown away with the old hooks and
    // cannot pass for the next task's outcome.
    if (ref && !ref.IsFinished()) ref.Finish(false);
    Hooks::Get() = Hooks();
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    treeName = "T" + std::to_string(++trees);
    // If the task succeeds, the sequence moves on and "ok" starts. If it fails, the sequence fails
    // and the selector falls through to "failed". While it runs, neither hook has started.
    WriteTree(treeName, Doc({{"type", "Selector"},
                             {"children", {{{"type", "Sequence"}, {"children", {task, Hook("ok")}}}, Hook("failed")}}})
                            .dump());
    MakeScene({treeName});
  }
  std::shared_ptr<BehaviorInfo> Begin(const json& task, bool withRecord = true, bool isFree = true) {
    WriteTaskTree(task);
    auto rec = Actor("Animal", 3, treeName);
    // Set before the start, because starting already ticks the tree once and the task may read the
    // flag in that tick.
    rec->isFree = isFree;
    // Without a record the tree is started with a null one. The returned record is then not
    // connected to the run.
    ref = withRecord ? Start(rec) : manager->StartBehavior(treeName, treeName, nullptr);
    return rec;
  }
  // Reads the journal from its beginning and answers with the first of the two hooks that started;
  // neither means the task is still running.
  std::string Outcome() const {
    for (const std::string& e : Hooks::Get().journal) {
      if (e == "ok.OnStart") return "ok";
      if (e == "failed.OnStart") return "failed";
    }
    return "running";
  }
  // Holds the run of the latest Begin, so that the next one can end it.
  BehaviorRef ref;
  std::string treeName;
  int trees = 0;
};

TEST_F(GroundTaskTest, CheckAndWaitHgStateFollowTheGroundsState) {
  Registry::SetHgState(3, HgState::Acting);
  Begin({{"type", "CheckHgState"}, {"fields", {{"CheckState", "Acting"}}}});
  EXPECT_EQ(Outcome(), "ok");

  Begin({{"type", "CheckHgState"}, {"fields", {{"CheckState", "Preparing"}}}});
  EXPECT_EQ(Outcome(), "failed");

  // Forgets the Acting state set at the top, so the wait starts on a ground that has no recorded
  // state at all.
  Registry::ResetStatics();
  Begin({{"type", "WaitHgState"}, {"fields", {{"UntilState", "Acting"}}}});
  stepper.Step();
  EXPECT_EQ(Outcome(), "running");
  EXPECT_EQ(Registry::hgStates.at(3), HgState::Preparing) << "waiting gives the ground its state";
  Registry::SetHgState(3, HgState::Acting);
  // Changing the state does not tell the tree; the waiting task notices it on its next tick.
  stepper.Step();
  EXPECT_EQ(Outcome(), "ok");
}

// Time is asked first, then freedom.
TEST_F(GroundTaskTest, WaitWhileIsFreeAnswersTimeFirstThenFreedom) {
  struct Case {
    const char* name;
    float waitSec;
    bool freeAfterStart;
    int steps;  // of 0.125 s after the start
    const char* outcome;
  };
  // The elapsed time must be greater than waitSec, not equal. With 0.25 and two steps of 0.125 the
  // sum is exactly 0.25, so the task still runs; with 0.1 one step is enough, and it succeeds even
  // though the actor is no longer free.
  const Case cases[] = {
      {"no time has passed, free", 0, true, 0, "running"},
      {"no time has passed, not free", 0, false, 0, "failed"},
      {"waitSec 0 after one frame", 0, true, 1, "ok"},
      {"time up wins over not free", 0.1f, false, 1, "ok"},
      {"time left, free", 1, true, 2, "running"},
      {"time left, not free", 1, false, 2, "failed"},
      {"exactly waitSec is not yet over", 0.25f, true, 2, "running"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Moves the clock on between cases, so the check of begin below proves that the task noted the
    // current time and not zero or an earlier start.
    stepper.Step();
    // Not free before the start: the first tick already sees it.
    auto rec = Begin({{"type", "WaitWhileIsFree"}, {"fields", {{"waitSec", c.waitSec}}}}, true,
                     c.freeAfterStart || c.steps > 0);
    auto* wait = FindTask<HuntSim::WaitWhileIsFree>(Tree(ref));
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->begin, static_cast<float>(engine::Time::time()));
    rec->isFree = c.freeAfterStart;
    stepper.StepFrames(c.steps);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

TEST_F(GroundTaskTest, SimpleStartActionFirstEndsTheBehaviourAndReportsTheResultWord) {
  // The second child would write to the journal if the sequence went on, so its absence shows that
  // the run ended inside the first task.
  WriteTree("T", Doc({{"type", "Sequence"}, {"children", {{{"type", "SimpleStartAction"}}, Hook("never")}}}).dump());
  MakeScene({"T"});
  auto rec = NewRecord(7, "T");
  rec->CompletedResult = "Fled";
  ref = Start(rec);
  // The report carries the record's UID and its CompletedResult, here 7 and "Fled".
  EXPECT_THAT(reports, ElementsAre("7:Fled"));
  EXPECT_TRUE(ref.IsFinished());
  EXPECT_THAT(Hooks::Get().journal, Not(Contains("never.OnStart")));
}

TEST_F(GroundTaskTest, AddAndRemoveThroughTheRegistrySucceedWithANullTarget) {
  for (const char* type : {"AddToHuntGroundAction", "RemoveFromHuntGround"}) {
    SCOPED_TRACE(type);
    Begin({{"type", type}, {"fields", {{"HuntGroundType", "Animals"}, {"target", {{"value", nullptr}}}}}});
    EXPECT_EQ(Outcome(), "ok");
  }
}

TEST_F(GroundTaskTest, ATaskWhoseBehaviourHasNoRecordFails) {
  // The free-wait gets 10 seconds so that an expired time cannot answer success before the missing
  // record is noticed.
  for (const json& task : {json{{"type", "CheckHgState"}}, json{{"type", "WaitHgState"}},
                           json{{"type", "WaitWhileIsFree"}, {"fields", {{"waitSec", 10}}}},
                           json{{"type", "AddToHuntGroundAction"}}, json{{"type", "RemoveFromHuntGround"}}}) {
    SCOPED_TRACE(task.dump());
    Begin(task, false);
    EXPECT_EQ(Outcome(), "failed");
  }
}

TEST_F(GroundTaskTest, AnActorsNodeIsFoundByKeyThroughTheTreesVariables) {
  // The two tasks are linked by the tree variables declared below: the first writes the actor's
  // object into "actor", the second reads it and writes the node it found into "root".
  json doc = Doc({{"type", "Sequence"},
                      {"children",
                       {{{"type", "GetActorAction"},
                         {"fields", {{"Param", {{"Type", "Actor"}}}, {"Actor", {{"var", "actor"}}}}}},
                        {{"type", "GetActorNodeAction"},
                         {"fields", {{"Actor", {{"var", "actor"}}}, {"Key", {{"value", "Head"}}}, {"Root", {{"var", "root"}}}}}},
                        Hook("ok", "Success")}}});
  doc["variables"] = {{{"name", "actor"}, {"type", "SceneObject"}}, {{"name", "root"}, {"type", "SceneObject"}}};
  WriteTree("T", doc.dump());
  MakeScene({"T"});
  auto rec = NewRecord(1, "T");
  engine::GameObject* model = rec->player.Get()->gameObject();
  auto* head = engine::GameObject::Create("HeadNode");
  head->transform()->SetParent(model->transform(), false);
  // Added before the start, as the first tick already looks for it. "Head" is deliberately the
  // second entry, so picking the first entry without comparing keys would give the model.
  model->AddComponent<HuntSim::ActorNodeComponent>()->Roots = {{"Other", model->transform()}, {"Head", head->transform()}};
  ref = Start(rec);
  bt::TreeComponent* tree = Tree(ref);
  ASSERT_NE(tree, nullptr);
  using ObjectVar = bt::Variable<engine::Ref<engine::GameObject>>;
  // The cast gives null when the variable is missing or of another type, which the assert catches
  // before either value is read.
  auto actorVar = std::dynamic_pointer_cast<ObjectVar>(tree->GetVariable("actor"));
  auto rootVar = std::dynamic_pointer_cast<ObjectVar>(tree->GetVariable("root"));
  ASSERT_TRUE(actorVar && rootVar);
  EXPECT_EQ(actorVar->value.Get(), model);
  EXPECT_EQ(rootVar->value.Get(), head);
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(GroundTaskTest, NodeLookupTakesTheFirstMatchKeepsRootOnAMissAndLogsAMissingComponent) {
  auto* model = engine::GameObject::Create("Model");
  auto* first = engine::GameObject::Create("First");
  auto* second = engine::GameObject::Create("Second");
  auto* earlier = engine::GameObject::Create("Earlier");
  struct Case {
    const char* name;
    bool component;
    bool actor;
    const char* key;
    const char* want;  // the root's name afterwards
    bool logs;
  };
  for (const Case& c : {Case{"first match wins", true, true, "Head", "First", false},
                        Case{"no match keeps the root", true, true, "Tail", "Earlier", false},
                        Case{"no component", false, true, "Head", "Earlier", true},
                        Case{"no actor", false, false, "Head", "Earlier", true}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Destroyed at once, so that the two cases without a component find none left over from the
    // case before.
    if (auto* old = model->GetComponent<HuntSim::ActorNodeComponent>()) engine::DestroyImmediate(old);
    if (c.component)
      model->AddComponent<HuntSim::ActorNodeComponent>()->Roots = {{"Head", first->transform()},
                                                                    {"Head", second->transform()}};
    HuntSim::GetActorNodeAction task;
    // Gives the variable a known starting value. A lookup that finds nothing must leave "Earlier"
    // in place, not clear it.
    task.Root.Set(earlier);
    task.GetCurrActorRoot(c.actor ? model : nullptr, c.key);
    ASSERT_NE(task.Root.Get().Get(), nullptr);
    EXPECT_EQ(task.Root.Get().Get()->name, c.want);
    if (c.logs) {
      EXPECT_THAT(Errors(), ElementsAre("人物模型上没有这个脚本：ActorNodeComponent"));
    } else {
      EXPECT_THAT(Errors(), IsEmpty());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Templates, helpers and points

TEST_F(HuntGroundTest, TemplatesCarryActorNodesAndTheAddChildHelperCopiesItsChildBelowEachParent) {
  // The component names in the JSON are resolved through registered types, so this has to come
  // before FromJson.
  HuntSim::RegisterSimTypes();
  engine::AssetResult child = engine::ObjectTemplate::FromJson(R"({"root": {"name": "Eye"}})", "Eye");
  ASSERT_TRUE(child.ok()) << child.message;
  // Ids and refs are local to the template: parent 2 is Head, which has a Socket child, and parent
  // 3 is Tail, which has none. That gives the helper one parent it can serve and one it must
  // report.
  engine::AssetResult loaded = engine::ObjectTemplate::FromJson(R"({"root": {"id": 1, "name": "Deer",
    "components": [{"type": "HuntSim.ActorNodeComponent", "fields": {"Roots": [{"Key": "Head", "Root": {"ref": 2}}, {"Key": "None"}]}},
                   {"type": "HuntSim.AddChildHelper", "fields": {"parents": [{"ref": 2}, {"ref": 3}], "childPath": "Socket"}},
                   {"type": "HuntSim.StateHelper", "fields": {"stringInfos": ["a"]}}, {"type": "HuntSim.HuntGroundRegistry"}],
    "children": [{"id": 2, "name": "Head", "children": [{"name": "Socket"}]}, {"id": 3, "name": "Tail"}]}})",
                                                                "Deer");
  ASSERT_TRUE(loaded.ok()) << loaded.message;
  auto tpl = std::static_pointer_cast<engine::ObjectTemplate>(loaded.asset);
  engine::GameObject* deer = engine::Instantiate(*tpl);
  auto* nodes = deer->GetComponent<HuntSim::ActorNodeComponent>();
  ASSERT_NE(nodes, nullptr);
  ASSERT_EQ(nodes->Roots.size(), 2u);
  EXPECT_EQ(nodes->Roots[0].Key, "Head");
  EXPECT_EQ(nodes->Roots[0].Root.Get(), deer->transform()->Find("Head")) << "the copy's own node";
  EXPECT_EQ(nodes->Roots[1].Root.Get(), nullptr);
  EXPECT_EQ(Registry::root.Get(), deer->transform()) << "the template's copy is the last created registry";

  auto* helper = deer->GetComponent<HuntSim::AddChildHelper>();
  ASSERT_NE(helper, nullptr);
  helper->Do();  // no child: nothing
  helper->child = std::static_pointer_cast<engine::ObjectTemplate>(child.asset);
  log.Clear();
  helper->Do();
  engine::Transform* socket = deer->transform()->Find("Head/Socket");
  ASSERT_EQ(socket->childCount(), 1);
  EXPECT_EQ(socket->GetChild(0)->gameObject()->name, "Eye") << "exactly the child's name, no (Clone)";
  // The parent without the socket path is logged and skipped, and the copy below Head is made
  // regardless.
  EXPECT_THAT(Errors(), ElementsAre("Tail cant find child from Socket"));

  auto* state = deer->GetComponent<HuntSim::StateHelper>();
  ASSERT_NE(state, nullptr);
  state->AddInfo("a", "b", "c");
  HuntSim::StateExtension::AddInfo(deer, "a", "b", "c");
  EXPECT_THAT(state->stringInfos, ElementsAre("a")) << "the aids change nothing";
}

TEST_F(HuntGroundTest, PointsAreFoundWhenActiveAndTheCachedEntryStaysAfterDestruction) {
  auto& finder = HuntSim::BehaviorPointFinder::instance();
  EXPECT_EQ(&finder, &HuntSim::BehaviorPointFinder::instance());
  auto* poses = engine::GameObject::Create("HuntVer2BehaviorPoses");
  auto* point = engine::GameObject::Create("CenterPoint");
  point->transform()->SetParent(poses->transform(), false);
  const std::string path = "HuntVer2BehaviorPoses/CenterPoint";
  // An inactive point counts as a miss. As the miss is not remembered, the same path is found as
  // soon as the point is switched on.
  point->SetActive(false);
  EXPECT_EQ(finder.FindPoint(path).Get(), nullptr);
  EXPECT_EQ(finder.cachedPoints.count(path), 0u) << "a miss is not cached";
  point->SetActive(true);
  EXPECT_EQ(finder.FindPoint(path).Get(), point);
  engine::DestroyImmediate(point);
  // A new, active point now stands at the same path, yet the lookup answers from the cache, whose
  // handle has died and reads as null. The path is not searched again while the entry exists.
  auto* other = engine::GameObject::Create("CenterPoint");
  other->transform()->SetParent(poses->transform(), false);
  EXPECT_EQ(finder.cachedPoints.count(path), 1u);
  EXPECT_EQ(finder.FindPoint(path).Get(), nullptr) << "the cached, destroyed entry answers";
}

}  // namespace
}  // namespace simtest
