/*
 * Drives the meat collecting tasks through a stepped behaviour tree and compares what they leave
 * behind: script calls, animator plays, hunter positions and end times. A typical test lays out
 * pieces with Pieces, starts the task with Collect and steps it with RunToEnd, which also fills
 * the trail of x positions. The script bridge is static, so its delegates write into the running
 * fixture and are cleared before and after a test. Frames last 0.125 s and a fresh task begins at
 * 0.25, so the expected end times are sums of run, reap and one closing tick. The plain TEST cases
 * feed fixed draws to the spot choosing functions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/MeatCollectTasks.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/AnimalActor.h"
#include "sim/HuntDog.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"

namespace huntvehicle {
namespace {

using engine::Vector3;
using HuntGame::TSBridge;
using HuntSim::AnimalActor;
using HuntSim::CollectDeadAnimalAction;
using HuntSim::HunterActor;
using ::testing::ElementsAre;

// Rounds to thousandths so that float noise does not reach the compared strings. Adding 0.0f turns
// a negative zero into a plain one: -0.0001 rounds to -0, which would otherwise print with its
// sign.
std::string Pos(const Vector3& v) {
  std::ostringstream s;
  auto r = [](float f) { return std::round(f * 1000) / 1000 + 0.0f; };
  s << "(" << r(v.x) << ", " << r(v.y) << ", " << r(v.z) << ")";
  return s.str();
}

// Holds one hunter with an animator and one target animal with Uid 7. The pointers are borrowed
// from engine objects, so a test that destroys the animal must not use the pointer again before
// replacing it.
class MeatCollectTest : public HunterVehicleTest {
 protected:
  // Clears the bridge before filling it, because the delegates are static and outlive a fixture.
  // Calls are recorded as text in the order they come, so one ElementsAre checks payment, progress
  // and disappearance together.
  MeatCollectTest() {
    ResetBridge();
    // No point files: every ring sample answers its centre, the random point the ground's safe point.
    auto* nav = engine::GameObject::Create("Game1NavMesh");
    auto* finderObject = engine::GameObject::Create("NavPathFinder");
    finderObject->transform()->SetParent(nav->transform(), false);
    finderObject->AddComponent<HuntSim::NavPathFinder>();

    TSBridge::AddAnimalProfitAction = script::Delegate<void(HuntGame::AnimalProfitRecord)>(
        [this](HuntGame::AnimalProfitRecord r) {
          // substr cuts and does not round: a third of 0.8 is 0.266667 and is recorded as 0.266.
          events.push_back("pay " + std::to_string(r.AnimalUid) + " " + std::to_string(r.ProfitPercent).substr(0, 5) +
                           " at " + Pos(r.Position));
        });
    TSBridge::collectMeatCallback = script::Delegate<void()>([this] { events.push_back("collected-meat"); });
    TSBridge::NotifyAnimalDisappeared =
        script::Delegate<void(int, int, int)>([this](int, int, int uid) { events.push_back("gone " + std::to_string(uid)); });
    // Reads the member when called, so a test can still change meatCount after construction. The
    // payments expected below are 0.8 divided by this count, such as 0.400 for two pieces.
    TSBridge::GetMeatCount = script::Delegate<int(int, int)>([this](int, int) { return meatCount; });
    TSBridge::GetCollectBodyMoneyRate = script::Delegate<float(int)>([](int) { return 0.8f; });

    auto* hunterObject = engine::GameObject::Create("Hunter");
    hunter = hunterObject->AddComponent<HunterActor>();
    anim = hunterObject->AddComponent<engine::Animator>();
    auto* deer = engine::GameObject::Create("Deer");
    animal = deer->AddComponent<AnimalActor>();
    animal->Uid = 7;
    hunter->SetTarget(animal);
  }
  // Several delegates capture this; left set, they would let a later call write into a destroyed
  // fixture.
  ~MeatCollectTest() override { ResetBridge(); }

  // Also covers two members the constructor does not fill: the restore callback, which the task
  // registers, and the block flag, which some tests raise.
  static void ResetBridge() {
    TSBridge::AddAnimalProfitAction = nullptr;
    TSBridge::collectMeatCallback = nullptr;
    TSBridge::NotifyAnimalDisappeared = nullptr;
    TSBridge::GetMeatCount = nullptr;
    TSBridge::GetCollectBodyMoneyRate = nullptr;
    TSBridge::RestoreCollectMeatBlockCallback = nullptr;
    TSBridge::blockAfterCollectedFirstMeat = false;
  }

  // Pieces on the x axis, as children of the animal; `tapped` ones are already taken by the player.
  void Pieces(const std::vector<float>& xs, const std::vector<int>& tapped = {}) {
    // emplace replaces earlier lists, so a second call starts over. The three lists run in
    // parallel by index and need the same length.
    animal->meatObjs.emplace();
    animal->meatObjsIsClicked.emplace(xs.size(), false);
    animal->meatObjsIsCollected.emplace(xs.size(), false);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      auto* piece = engine::GameObject::Create("Meat" + std::to_string(i));
      piece->transform()->SetParent(animal->transform(), false);
      piece->transform()->SetPosition({xs[i], 0, 0});
      animal->meatObjs->push_back(piece);
    }
    for (int k : tapped) {
      (*animal->meatObjsIsClicked)[static_cast<std::size_t>(k)] = true;
      (*animal->meatObjsIsCollected)[static_cast<std::size_t>(k)] = true;
    }
    animal->loadedMeat = true;
    // Tapped pieces count too, so the share of one piece does not grow when the player takes
    // another: three pieces with one tapped still pay 0.266 each.
    meatCount = static_cast<int>(xs.size());
  }

  // Run 4, walk 2 unless told otherwise.
  CollectDeadAnimalAction* Collect(json fields = json::object(), float run = 4, float walk = 2) {
    fields["oneMeatGotoSpeedRun"] = Var("Run");
    fields["oneMeatGotoSpeedWalk"] = Var("Walk");
    // A test may pass its own Dog or Trap field; otherwise both are bound to variables that stay
    // empty until a test sets them.
    if (!fields.contains("Dog")) fields["Dog"] = Var("Dog");
    if (!fields.contains("Trap")) fields["Trap"] = Var("Trap");
    auto* task = BeginAs<CollectDeadAnimalAction>(
        {{"type", "CollectDeadAnimalAction"}, {"fields", fields}},
        {VarDecl("Dog", "Huntable"), VarDecl("Trap", "Huntable"), VarDecl("Run", "Float"), VarDecl("Walk", "Float")},
        hunter);
    EXPECT_NE(task, nullptr);
    // The speeds get their values only now, after the tree exists. That is early enough because
    // the task begins at the first Step.
    Set("Run", run);
    Set("Walk", walk);
    return task;
  }
  // Steps until the task is no longer running; the frame's game time when it ended, or -1.
  float RunToEnd(const bt::Task* task, int maxFrames = 200) {
    // 200 frames are 25 s of steps, so a stuck task gives -1 instead of hanging. Tests that do not
    // care about the exact time just check for a result above 0.
    for (int i = 0; i < maxFrames; ++i) {
      stepper.Step();
      if (!task->IsRunning()) return static_cast<float>(engine::Time::time());
      // The closing frame returns before this line, so the trail holds running frames only; for a
      // fresh task index 0 is the frame at 0.25.
      trail.push_back(hunter->transform()->position().x);
    }
    return -1;
  }
  // Turns the recorded hashes back into names by comparing them with four known states; plays of
  // other states are dropped. The @0 suffix marks a play started on layer 0 at normalized time 0,
  // which in the expectations only the reap has.
  std::vector<std::string> Plays() const {
    std::vector<std::string> out;
    for (const auto& p : anim->plays()) {
      for (const char* name : {"Run", "Idle", "Walk", "Circulation_Reap"})
        if (p.hash == engine::Animator::StringToHash(name))
          out.push_back(std::string(name) + (p.normalizedTime == 0 && p.layer == 0 ? "@0" : ""));
    }
    return out;
  }
  // A collected piece is renamed to MeatObjCollected and deactivated, while a tapped one keeps its
  // own name and stays shown, so this text tells them apart. The piece must still exist.
  std::string PieceState(int k) const {
    engine::GameObject* go = (*animal->meatObjs)[static_cast<std::size_t>(k)].Get();
    return go->name + (go->activeSelf() ? " shown" : " hidden");
  }

  HunterActor* hunter = nullptr;
  engine::Animator* anim = nullptr;
  AnimalActor* animal = nullptr;
  int meatCount = 1;
  std::vector<std::string> events;
  std::vector<float> trail;
};

TEST_F(MeatCollectTest, OnePieceIsReapedAndPaidWhenTheWalkOffBegins) {
  Pieces({6});
  auto* task = Collect();
  // Starts at 0.25; the run of 4 m at 4 m/s ends at 1.25 two short of the piece, the reap at 2.0.
  EXPECT_FLOAT_EQ(RunToEnd(task), 2.125f);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_THAT(events, ElementsAre("pay 7 0.800 at (6, 0, 0)", "gone 7")) << "no collected-meat for the last piece";
  EXPECT_THAT(Plays(), ElementsAre("Run", "Circulation_Reap@0", "Walk"));
  EXPECT_EQ(PieceState(0), "MeatObjCollected hidden");
  // The lerp covers the full 6 m over 1.5 s and is cut off at the arrival (1.25): its last step is 1.125.
  EXPECT_FLOAT_EQ(trail.at(4), 2.0f);
  // Index 4 is the frame at 0.75, where 0.5 s of the 1.5 s lerp give a third of 6 m; index 7 is
  // 0.875 s in, or 3.5 m. The reap does not move the hunter, so the trail also ends at 3.5.
  EXPECT_FLOAT_EQ(trail.at(7), 3.5f);
  EXPECT_FLOAT_EQ(trail.back(), 3.5f);
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_TRUE(animal->isCollectedMeat);
  EXPECT_FLOAT_EQ((*animal->meatObjs)[0].Get()->transform()->localScale().x, 0.0f) << "shrunk over 0.75 s";
}

TEST_F(MeatCollectTest, ATappedPieceIsNeitherRunToNorPaid) {
  Pieces({6, 9, 12}, {1});
  meatCount = 3;
  auto* task = Collect();
  // Piece 0: 0.25 → 2.0; piece 1 tapped: skipped at 2.125; piece 2 from 3.5: 8.5 m, arrival 3.75, done 4.5.
  EXPECT_FLOAT_EQ(RunToEnd(task), 4.625f);
  // The tapped piece brings neither a payment nor a collected-meat call, and the last piece sends
  // only its payment, which leaves a single collected-meat for three pieces.
  EXPECT_THAT(events, ElementsAre("pay 7 0.266 at (6, 0, 0)", "collected-meat", "pay 7 0.266 at (12, 0, 0)", "gone 7"));
  EXPECT_THAT(Plays(), ElementsAre("Run", "Circulation_Reap@0", "Run", "Circulation_Reap@0", "Walk"));
  EXPECT_EQ(PieceState(1), "Meat1 shown");
  EXPECT_EQ(PieceState(2), "MeatObjCollected hidden");
  // The lerp from 3.5 covers 8.5 m in 2.125 s; its last step before the arrival is 1.5 s in and
  // adds 6 m.
  EXPECT_FLOAT_EQ(hunter->transform()->position().x, 9.5f);
}

TEST_F(MeatCollectTest, APieceWithinReachIsReapedAtTheNextTickWithoutARun) {
  Pieces({1.5f});
  auto* task = Collect();
  stepper.Step();  // 0.25: begins, no run
  // The Run play is issued even though the hunter never moves.
  EXPECT_THAT(Plays(), ElementsAre("Run"));
  stepper.Step();  // 0.375: reap
  EXPECT_THAT(Plays(), ElementsAre("Run", "Circulation_Reap@0"));
  EXPECT_FLOAT_EQ(hunter->transform()->position().x, 0.0f);
  // The 0.75 s of the reap count from the begin at 0.25, not from the reap play at 0.375, so the
  // piece is done at 1.0 and success follows one tick later.
  EXPECT_FLOAT_EQ(RunToEnd(task), 1.125f);
}

TEST_F(MeatCollectTest, TheGuideBlockHoldsTheHunterInIdleUntilRestored) {
  struct Row {
    const char* name;
    // Frames spent blocked after the second piece has begun. 4 frames are 0.5 s, still inside the
    // run of 0.875 s; 40 frames are 5 s, well past the 1.625 s of run and reap together.
    int blockedFrames;
    std::vector<std::string> plays;
  };
  // The second piece begins at 2.0 from 3.5: 5.5 m, a run of 0.875 s and a reap; the wait counts towards both.
  const std::vector<Row> rows = {
      {"restored within the run", 4, {"Run", "Circulation_Reap@0", "Idle", "Circulation_Reap@0", "Walk"}},
      {"restored after run and reap: finished at once", 40, {"Run", "Circulation_Reap@0", "Idle", "Walk"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    hunter->transform()->SetPosition({0, 0, 0});
    hunter->SetTarget(animal);
    anim->Rebind();
    // Both rows share one animator, so plays recorded before this row are cut from the front of
    // the list below.
    const std::size_t playsBefore = anim->plays().size();
    TSBridge::blockAfterCollectedFirstMeat = true;
    Pieces({6, 9});
    meatCount = 2;
    auto* task = Collect();
    // The first step lands on 0.25, so in the first row 15 steps reach 0.25 + 14 × 0.125 = 2.0.
    stepper.StepFrames(15);  // to 2.0: the first piece is finished and paid
    EXPECT_THAT(events, ElementsAre("pay 7 0.400 at (6, 0, 0)", "collected-meat"));
    stepper.StepFrames(row.blockedFrames);
    EXPECT_TRUE(task->IsRunning());
    EXPECT_FLOAT_EQ(hunter->transform()->position().x, 3.5f);
    EXPECT_EQ(events.size(), 2u);
    TSBridge::RestoreCollectMeatBlock();
    EXPECT_GT(RunToEnd(task), 0.0f);
    std::vector<std::string> plays = Plays();
    // The count was taken from the unfiltered record and Plays may return fewer entries, so min
    // keeps the erase inside the vector.
    plays.erase(plays.begin(), plays.begin() + static_cast<std::ptrdiff_t>(std::min(playsBefore, plays.size())));
    EXPECT_EQ(plays, row.plays);
    EXPECT_THAT(events, ElementsAre("pay 7 0.400 at (6, 0, 0)", "collected-meat", "pay 7 0.400 at (9, 0, 0)", "gone 7"));
    engine::DestroyImmediate(holder);
    // The next row needs an animal that has not been collected; SetTarget at the top of the loop
    // hands it to the hunter. Its Uid stays 7 to match the expected events.
    animal = engine::GameObject::Create("Deer")->AddComponent<AnimalActor>();
    animal->Uid = 7;
  }
}

TEST_F(MeatCollectTest, NoPiecesWalksOffAtOnceAndPaysNothing) {
  // Meat counts as loaded here although the piece list was never created. The task begins at 0.25
  // and succeeds one tick later, without even the disappearance call.
  animal->loadedMeat = true;
  auto* task = Collect();
  EXPECT_FLOAT_EQ(RunToEnd(task), 0.375f);
  EXPECT_TRUE(events.empty());
  EXPECT_THAT(Plays(), ElementsAre("Walk"));
  EXPECT_TRUE(animal->isCollectedMeat);
  EXPECT_EQ(hunter->Target(), nullptr);
}

TEST_F(MeatCollectTest, NoTargetLogsAndSucceedsWithoutMoving) {
  hunter->SetTarget(nullptr);
  // Both debug values reappear in the logged error, where they describe a target that is no longer
  // there to ask.
  hunter->debugTargetName = "鹿";
  hunter->debugHuntType = "标记";
  auto* task = Collect();
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(log.Count(engine::ELogLevel::Error, "收肉目标为空!!! 猎人名Hunter, 目标名=鹿, 行为=标记"), 1u);
  EXPECT_TRUE(anim->plays().empty());
}

TEST_F(MeatCollectTest, UnsetSpeedsMoveAtOnceWithOneWarningEach) {
  Pieces({6, 9});
  meatCount = 2;
  // Dividing a distance by zero or NaN would give a travel time no lerp can use. Both speeds are
  // taken as no travel time instead, so the hunter jumps straight to the reaping spot.
  auto* task = Collect(json::object(), 0, std::nanf(""));
  const float end = RunToEnd(task);
  // Two reaps of 0.75 s each and nothing else: 0.25 → 1.0, 1.0 → 1.75, success the tick after.
  EXPECT_FLOAT_EQ(end, 1.875f);
  // Two pieces are run to, yet one warning is expected, so the warning goes by field and not by
  // run.
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "CollectDeadAnimalAction: oneMeatGotoSpeedRun is 0.000000, moving at once"), 1u);
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning, "CollectDeadAnimalAction: oneMeatGotoSpeedWalk is nan, moving at once"), 1u);
  for (float x : trail) EXPECT_TRUE(std::isfinite(x));
  EXPECT_FLOAT_EQ(hunter->transform()->position().x, 7.0f) << "two short of the second piece";
}

TEST_F(MeatCollectTest, APieceGoneMidCollectionCountsAsTappedButIsRecorded) {
  Pieces({6, 9});
  meatCount = 2;
  auto* task = Collect();
  // Four steps reach 0.625, in the middle of the run to the first piece.
  stepper.StepFrames(4);
  engine::DestroyImmediate((*animal->meatObjs)[1].Get());
  RunToEnd(task);
  EXPECT_EQ(StatusText(task), "Success");
  // The missing piece pays nothing, but the collection still closes with gone 7. The
  // collected-meat call comes from the first piece, which is not the last in the list.
  EXPECT_THAT(events, ElementsAre("pay 7 0.400 at (6, 0, 0)", "collected-meat", "gone 7"));
  EXPECT_THAT(Plays(), ElementsAre("Run", "Circulation_Reap@0", "Walk"));
}

TEST_F(MeatCollectTest, AnAnimalGoneMidCollectionEndsThePayments) {
  Pieces({6, 9});
  meatCount = 2;
  auto* task = Collect();
  stepper.StepFrames(4);
  // The pieces are children of the animal and go with it, so nothing is left to reap and the plays
  // pass from Run to Walk. The animal pointer dangles from here on; the checks below use only the
  // hunter, the task and the recordings.
  engine::DestroyImmediate(animal->gameObject());
  RunToEnd(task);
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_THAT(events, ::testing::Not(::testing::Contains(::testing::StartsWith("pay"))));
  EXPECT_THAT(Plays(), ElementsAre("Run", "Walk"));
  EXPECT_EQ(hunter->Target(), nullptr);
}

TEST_F(MeatCollectTest, AnEarlyEndGivesTheAgentBackItsFlag) {
  Pieces({6});
  auto* agent = hunter->gameObject()->AddComponent<engine::NavMeshAgent>();
  ASSERT_TRUE(agent->enabled());
  auto* task = Collect();
  stepper.StepFrames(3);
  EXPECT_FALSE(agent->enabled()) << "off while the lerps move the hunter";
  // Stopping the tree cuts the task off before its normal ending, so the flag has to be given back
  // on this path as well as at success.
  Tree()->StopRun();
  EXPECT_FALSE(task->IsRunning());
  EXPECT_TRUE(agent->enabled());
  // And at success, for a full run.
  Tree()->StartRun();
  EXPECT_GT(RunToEnd(task), 0.0f);
  EXPECT_TRUE(agent->enabled());
}

TEST_F(MeatCollectTest, AStaleRestoreChangesNothing) {
  TSBridge::blockAfterCollectedFirstMeat = true;
  Pieces({6, 9});
  meatCount = 2;
  Collect();
  stepper.Step();  // the first run's task starts and registers its restore
  // A copy of the first run's callback, taken before the restart. Calling it during the second run
  // must not lift that run's block.
  const auto stale = TSBridge::RestoreCollectMeatBlockCallback.Get();
  Restart();
  stepper.StepFrames(15);  // the second run: its first piece is done, the second blocked
  const auto before = Plays();
  ASSERT_EQ(before.back(), "Idle");
  stale();
  // Four frames are 0.5 s, less than the 0.875 s run to the second piece. That is why the current
  // restore below still leads to a reap instead of finishing the piece at once.
  stepper.StepFrames(4);
  EXPECT_EQ(Plays(), before);
  TSBridge::RestoreCollectMeatBlock();
  auto* task = Find<CollectDeadAnimalAction>();
  EXPECT_GT(RunToEnd(task), 0.0f);
  std::vector<std::string> after = before;
  after.push_back("Circulation_Reap@0");
  after.push_back("Walk");
  EXPECT_EQ(Plays(), after);
}

TEST_F(MeatCollectTest, TheDogAndTrapTargetsAreClearedAtTheWalkOff) {
  // One piece at 1 m is within reach, so the walk-off comes after a single reap without a run.
  Pieces({1});
  auto* dog = engine::GameObject::Create("Dog")->AddComponent<HuntSim::HuntDog>();
  dog->Hunter = hunter;
  dog->SetTarget(animal);
  auto* trap = engine::GameObject::Create("Trap")->AddComponent<HuntSim::HuntTrap>();
  trap->hunter = hunter;
  trap->SetTargetValue(animal);
  auto* task = Collect();
  // The variables are declared as Huntable, so dog and trap are both stored as references to their
  // HuntActor base.
  Set("Dog", engine::Ref<HuntSim::HuntActor>(dog));
  Set("Trap", engine::Ref<HuntSim::HuntActor>(trap));
  EXPECT_GT(RunToEnd(task), 0.0f);
  EXPECT_EQ(dog->Target(), nullptr);
  EXPECT_EQ(trap->Target(), nullptr);
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_TRUE(animal->isCollectedMeat);
}

TEST(MeatCollectRules, PickUpSpotKeepsTheFirstOfEqualScoresAndTakesOnlyStrictlyLower) {
  const Vector3 hunter(0, 0, 0), meat(10, 0, 0);
  struct Row {
    const char* name;
    std::vector<Vector3> draws;
    Vector3 best;
  };
  // In the third row both spots lie between hunter and meat, so their two distances add up to 10
  // either way: 2 + 8 and 9 + 1. An even sum would tie and keep the first draw; 9 winning shows
  // that the distance to the meat weighs more.
  const std::vector<Row> rows = {
      {"all equal", std::vector<Vector3>(11, Vector3(0, 0, 4)), Vector3(0, 0, 4)},
      {"a tie later keeps the first", {{8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}, {8, 0, 0}}, {8, 0, 0}},
      {"near the meat wins over near the hunter",
       {{2, 0, 0}, {9, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}},
       {9, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::size_t i = 0;
    // The function must draw exactly 11 times: a twelfth draw would throw from at(), and fewer
    // would fail the count below.
    const Vector3 got = HuntSim::BestPickUpSpot(hunter, meat, [&] { return row.draws.at(i++); });
    EXPECT_EQ(i, 11u);
    EXPECT_EQ(got, row.best);
  }
}

TEST(MeatCollectRules, WalkOffLeansToThePreferredSpotOneAndAHalfToOne) {
  const Vector3 hunter(0, 0, 0), prefer(20, 0, 0);
  // Score 1.5·|q| + |q − prefer|: 4 ahead scores 22, 4 behind 30, staying 20.
  std::vector<Vector3> draws = {{-4, 0, 0}, {4, 0, 0}, {0, 0, 0}};
  // Pads the list to the 20 draws the function makes. The added spots score 22 and cannot beat the
  // 20 of staying, which is drawn third.
  draws.resize(20, Vector3(4, 0, 0));
  std::size_t i = 0;
  std::vector<Vector3> taken;
  const Vector3 got = HuntSim::BestWalkOffSpot(hunter, prefer, [&] { return draws.at(i++); },
                                               [&](const Vector3& q) { taken.push_back(q); });
  EXPECT_EQ(i, 20u);
  EXPECT_EQ(got, Vector3(0, 0, 0));
  // The callback fires for each new best, with scores 30, 22 and 20; the 17 padded draws are not
  // reported.
  EXPECT_THAT(taken, ElementsAre(Vector3(-4, 0, 0), Vector3(4, 0, 0), Vector3(0, 0, 0)));
}

TEST_F(MeatCollectTest, TheChainGoesNearestFirstAndKeepsTheLowerIndexOnTies) {
  struct Row {
    const char* name;
    std::vector<Vector3> pieces;
    std::vector<int> order;
  };
  // Row one goes 3, 5, 9. In row two the pieces are all 4 away, so index 0 wins; from there (4, 0,
  // 0) is about 5.7 away and (0, 0, -4) is 8. In row three both remaining pieces are 3 away from
  // the first, so the lower index goes next, for 10 m in total where starting at -2 would take 8.
  const std::vector<Row> rows = {
      {"greedy from the hunter", {{9, 0, 0}, {3, 0, 0}, {5, 0, 0}}, {1, 2, 0}},
      {"equal from the hunter: lower index", {{0, 0, 4}, {0, 0, -4}, {4, 0, 0}}, {0, 2, 1}},
      {"not the shortest tour", {{1, 0, 0}, {-2, 0, 0}, {4, 0, 0}}, {0, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (const Vector3& p : row.pieces) {
      auto* go = engine::GameObject::Create("p");
      go->transform()->SetPosition(p);
      refs.push_back(go);
    }
    EXPECT_EQ(HuntSim::NearestMeatChain({0, 0, 0}, refs), row.order);
  }
}

TEST_F(MeatCollectTest, PickUpPositionWaitsForMeatAndLogsEveryTickWithoutATarget) {
  hunter->SetTarget(nullptr);
  auto* task = BeginAs<HuntSim::GetPickUpMeatPosAction>(
      {{"type", "GetPickUpMeatPosAction"}, {"fields", {{"pos", Var("Pos")}}}}, {VarDecl("Pos", "Vector3")}, hunter);
  stepper.StepFrames(3);
  EXPECT_EQ(log.Count(engine::ELogLevel::Error,
                      "要捡肉的动物为空, 人=" + engine::Object::ToString(hunter) + ", 调试动物名=, 调试打猎类型="),
            3u);
  // The target is looked up again while the task runs, so one that appears late is still used.
  hunter->SetTarget(animal);
  stepper.Step();
  EXPECT_TRUE(task->IsRunning()) << "meat not loaded yet";
  // The far piece is listed first, so simply taking the first entry would fail the check below.
  Pieces({7, 3});
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
  // No walkable points here: every candidate is the nearest piece itself.
  EXPECT_EQ(Get<Vector3>("Pos"), Vector3(3, 0, 0));
}

// The lists name working state such as curMeatGotoBeginPos beside the tuning fields, so a field
// renamed in a task must be renamed here too.
TEST_F(MeatCollectTest, EveryFieldIsRegistered) {
  ExpectFields("GetPickUpMeatPosAction", {"pos", "hunter"});
  ExpectFields("CollectDeadAnimalAction",
               {"Trap", "Dog", "waitMeatOutDuration", "oneMeatCollectDist", "oneMeatScaleDuration",
                "oneMeatCollectAnimDuration", "oneMeatGotoSpeedRun", "oneMeatGotoSpeedWalk", "afterCollectGoToPos",
                "hunter", "animator", "navAgent", "navBeginState", "animal", "nearestMeatIds", "curMeatCollectedCount",
                "curMeatBeginCollectTime", "curMeatGotoDuration", "curMeatGotoDurationSamePos", "curMeatGotoBeginPos",
                "curMeatOnScale", "waitMeatOutRemain", "beginGotoBackPos", "afterCollectMeatPos", "beginGotoBackTime",
                "gotoBackDuration", "noTarget"});
}

}  // namespace
}  // namespace huntvehicle
