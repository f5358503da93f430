/*
 * Runs the version-2 animal tasks, one or a few at a time, against records on ground 2 and checks
 * what they leave behind: tags, record fields, tree variables, actor fields, bridge calls and
 * warnings. Several cases are tables whose rows each make a new animal, so tags from one row
 * cannot reach the next. The attack case instead keeps its actors across rows, which makes the row
 * order matter. Random draws and frame steps are controlled by the tests, so limits and tick
 * counts can be checked exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "V2AnimalFixture.h"
#include "hunt/V2AnimalTasks.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "platform/engine/Time.h"
#include "support/ScriptedRandom.h"

namespace v2animal {
namespace {

using HuntGame::TSBridge;
using ObjRef = engine::Ref<engine::GameObject>;
using TrRef = engine::Ref<engine::Transform>;

class V2AnimalTaskTest : public V2AnimalTest {};

TEST_F(V2AnimalTaskTest, PreparePositionComesFromThePathElseTheVectorTag) {
  // The point and the vector tag get different positions, so the value in `pos` tells which source
  // was used.
  engine::GameObject* point = Point(GroundPath("PreparePoses/1"), {4, 0, 9});
  struct Row {
    const char* name;
    const char* path;  // null: never written
    bool writeV3;
    Vector3 want;
    bool wantTrans;
    std::size_t warnings;
  };
  const std::vector<Row> rows = {
      {"an existing point", "HuntVer2BehaviorPoses/HuntGround2/PreparePoses/1", true, {4, 0, 9}, true, 0},
      {"no path, no vector: the origin", nullptr, false, {0, 0, 0}, false, 0},
      {"an empty path takes the vector", "", true, {-3, 0, 5}, false, 0},
      {"a path that finds nothing takes the vector, with a warning",
       "HuntVer2BehaviorPoses/HuntGround2/PreparePoses/7", true, {-3, 0, 5}, false, 1},
  };
  int uid = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    auto rec = Animal(++uid);
    // A null path leaves the tag unset, which the table keeps apart from a tag holding an empty
    // string.
    if (row.path != nullptr) rec->SetTag<std::string>(HuntSim::HuntKeys::PreparePos, row.path);
    if (row.writeV3) rec->SetTag<Vector3>(HuntSim::HuntKeys::PreparePosV3, {-3, 0, 5});
    Run(Leaf("AnimalGetPreparePosAction", {{"preparePos", Ref("pos")}, {"prepareTrans", Ref("tr")}}), rec,
        json::array({Decl("pos", "Vector3"), Decl("tr", "Transform")}));
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(Var<Vector3>("pos"), row.want);
    EXPECT_EQ(Var<TrRef>("tr").Get(), row.wantTrans ? point->transform() : nullptr);
    EXPECT_EQ(Warnings("AnimalGetPreparePosAction: no prepare point HuntVer2BehaviorPoses/HuntGround2/PreparePoses/7, "
                       "UID=" + std::to_string(uid)),
              row.warnings);
  }
}

TEST_F(V2AnimalTaskTest, PrepareDistanceIsStrictlyInside) {
  struct Row {
    float x;
    json inDist;  // null: the default 3
    const char* want;
  };
  // A null leaves inDist out of the task's fields, so 3 applies: 2.9 passes and 3.0 itself fails.
  // With 5, 4.5 passes and 6 fails.
  const std::vector<Row> rows = {{2.9f, nullptr, "ok"}, {3.0f, nullptr, "failed"}, {4.5f, 5.0f, "ok"}, {6, 5.0f, "failed"}};
  int uid = 20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    auto rec = Animal(++uid, {row.x, 0, 0});
    // The target at the origin makes the animal's x its distance.
    json fields = {{"preparePos", V(json::array({0, 0, 0}))}};
    if (!row.inDist.is_null()) fields["inDist"] = V(row.inDist);
    Run(Leaf("CheckPreparePosDist", fields), rec);
    EXPECT_EQ(Outcome(), row.want);
  }
}

TEST_F(V2AnimalTaskTest, PrepareReportsMarkTheBoardAndCallTheScriptOnce) {
  auto rec = Animal(5);
  int calls = 0;
  rec->SetTag<HuntSim::TagAction>(HuntSim::HuntKeys::OnAnimalPrepareMoveFinish, HuntSim::TagAction([&] { ++calls; }));
  const json seq = {Leaf("AnimalPrepareMoveFinishAction"), Leaf("AnimalCallSelfPreparedAction"),
                    Leaf("AnimalCallSelfPreparedAction")};
  Run(seq, rec);
  EXPECT_EQ(Outcome(), "ok");
  // The fallback 0 differs from the wanted 1, so a tag never written fails the check.
  EXPECT_EQ(rec->GetTag<int>(HuntSim::HuntKeys::PrepareMoveFinish, 0), 1);
  EXPECT_EQ(calls, 1) << "the second run finds the callback cleared";
  EXPECT_FALSE(rec->GetTag<HuntSim::TagAction>(HuntSim::HuntKeys::OnAnimalPrepareMoveFinish, HuntSim::TagAction()));
  // No callback at all: nothing to call, still success.
  Run(Leaf("AnimalCallSelfPreparedAction"), Animal(6));
  EXPECT_EQ(Outcome(), "ok");
}

TEST_F(V2AnimalTaskTest, PrepareWaitRunsOnHuntTime) {
  struct Row {
    const char* name;
    float waitTime;  // < 0: never written
    float mul;
    int ticks;  // ticks until success, the start tick counted
  };
  // dt 0.125: 4 s are 32 ticks, or 16 at a multiplier of 2.
  const std::vector<Row> rows = {{"unset: the first tick", -1, 1, 1}, {"4 s", 4, 1, 32}, {"4 s at 2x", 4, 2, 16}};
  int uid = 30;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HuntSim::HuntTuning::SetHuntGroundSpeedMul(row.mul);
    auto rec = Animal(++uid);
    if (row.waitTime >= 0) rec->SetTag<float>(HuntSim::HuntKeys::PrepareWaitTime, row.waitTime);
    stepper.Step();  // a frame time for the start tick
    Run(Leaf("AnimalWaitOnPrepareAction"), rec);
    // Run has already made the first tick when it returns, so the count starts at 1; the 4 s row
    // then steps 31 times.
    int ticks = 1;
    while (Outcome() == "running" && ticks < 100) {
      stepper.Step();
      ++ticks;
    }
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(ticks, row.ticks);
  }
}

TEST_F(V2AnimalTaskTest, VanishingResetsOnlyTheCustomersAimingAtIt) {
  auto animal = Animal(7);
  auto a = Customer(1), b = Customer(2), elsewhere = Customer(3);
  auto otherAnimal = Animal(8);
  // Two customers aim at the vanishing UID 7 and one at 8. The second animal carries the same tag
  // value as the first two, so a reset that went by the tag alone would show.
  a->SetTag<int>(HuntSim::HuntKeys::AimingAnimal, 7);
  b->SetTag<int>(HuntSim::HuntKeys::AimingAnimal, 7);
  elsewhere->SetTag<int>(HuntSim::HuntKeys::AimingAnimal, 8);
  otherAnimal->SetTag<int>(HuntSim::HuntKeys::AimingAnimal, 7);
  int closed = 0;
  AnimalActorOf(animal)->OnCloseLockUI = AnimalActor::Callback([&] { ++closed; });
  Run(Leaf("AnimalWillVanish"), animal);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_TRUE(animal->GetTag<bool>(HuntSim::HuntKeys::AnimalWillVanish, false));
  EXPECT_EQ(closed, 1);
  // The reset writes -1 rather than removing the tag: a removed tag would read as the fallback 0.
  EXPECT_EQ(a->GetTag<int>(HuntSim::HuntKeys::AimingAnimal, 0), -1);
  EXPECT_EQ(b->GetTag<int>(HuntSim::HuntKeys::AimingAnimal, 0), -1);
  EXPECT_EQ(elsewhere->GetTag<int>(HuntSim::HuntKeys::AimingAnimal, 0), 8);
  EXPECT_EQ(otherAnimal->GetTag<int>(HuntSim::HuntKeys::AimingAnimal, 0), 7) << "only customers";
}

TEST_F(V2AnimalTaskTest, AttackKnocksOutOnlyTheNamedActingCustomer) {
  auto animal = Animal(9);
  // This animal joins the list ahead of the customer with the same UID, so a search by UID alone
  // would come to it first.
  auto sameUidAnimal = Animal(4);
  auto target = Customer(4);
  auto other = Customer(5);
  auto unlisted = Customer(6, {}, false);
  struct Row {
    int uid;
    std::vector<bool> wantFree;  // target, other, unlisted, the animal of UID 4
  };
  // UID 6 belongs to a customer outside the acting list, 99 to nobody. The rows share their actors
  // and the test never sets isFree back, so the row that clears it comes last.
  const std::vector<Row> rows = {{6, {true, true, true, true}}, {99, {true, true, true, true}},
                                 {4, {false, true, true, true}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.uid);
    Run(Leaf("AnimalAttackCustomer", {{"targetUid", V(row.uid)}}), animal);
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ((std::vector<bool>{target->isFree, other->isFree, unlisted->isFree, sameUidAnimal->isFree}),
              row.wantFree);
  }
  // A listed customer whose actor is gone counts as not found.
  auto gone = Customer(12);
  // The record stays in the acting list after its actor is destroyed, so the UID can still be
  // matched there while the player reference is empty. The task then leaves isFree alone and
  // warns.
  engine::DestroyImmediate(gone->player->gameObject());
  Run(Leaf("AnimalAttackCustomer", {{"targetUid", V(12)}}), animal);
  EXPECT_TRUE(gone->isFree);
  EXPECT_EQ(Warnings("AnimalAttackCustomer: the actor of UID 12 is gone"), 1u);
}

TEST_F(V2AnimalTaskTest, SettersAndCompletionReasons) {
  auto rec = Animal(3);
  rec->SetTag<int>(HuntSim::HuntKeys::LastShotMe, 4);
  rec->SetTag<int>(HuntSim::HuntKeys::AttackedByCustomer, 1);
  rec->SetTag<int>(HuntSim::HuntKeys::FerocityLevel, 3);
  // The braces become a JSON array, since their elements are objects rather than name and value
  // pairs, so Run takes them as two tasks. The second writes into `f`, declared in the last
  // argument.
  Run({Leaf("RemoveAttacked"), Leaf("GetFerocityLevel", {{"FerocityLevel", Ref("f")}})}, rec, json::array({Decl("f", "Int")}));
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(rec->GetTag<int>(HuntSim::HuntKeys::LastShotMe, 0), -1);
  // The fallback 1 makes a missing tag fail: RemoveAttacked has to write 0, not delete the tag.
  EXPECT_EQ(rec->GetTag<int>(HuntSim::HuntKeys::AttackedByCustomer, 1), 0);
  EXPECT_EQ(Var<int>("f"), 3);
  for (const auto& [task, word] : std::vector<std::pair<std::string, std::string>>{
           {"SetCompleteReasonPrepareToAction", "PrepareToAction"},
           {"SetCompleteReasonVanish", "Vanish"},
           {"SetCompleteReasonBodyPickUp", "BodyPickUp"}}) {
    // The three tasks share one record. As the words differ, a task that wrote nothing would leave
    // the previous word in place and fail.
    Run(Leaf(task), rec);
    EXPECT_EQ(rec->CompletedResult, word) << task;
  }
}

TEST_F(V2AnimalTaskTest, TimelineRollSucceedsOnADrawStrictlyBelowTheRate) {
  struct Row {
    const char* type;  // null: the default "Idle"
    float rate;        // < 0: never written
    float draw;
    const char* want;
  };
  const std::vector<Row> rows = {
      {nullptr, -1, 0.0f, "failed"},  // an unset rate is 0
      {nullptr, 0.5f, 0.49f, "ok"},      {nullptr, 0.5f, 0.5f, "failed"},
      {"Fly", 1.0f, 0.99f, "ok"},        {"Fly", 1.0f, 1.0f, "failed"},  // a rate of 1 fails on a draw of 1
  };
  int uid = 40;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type ? row.type : "Idle") + " " + std::to_string(row.rate));
    auto rec = Animal(++uid);
    const std::string type = row.type ? row.type : "Idle";
    // The task's type picks the tag: "Fly" reads PlayTimelineRateFly, and no type at all reads
    // PlayTimelineRateIdle.
    if (row.rate >= 0) rec->SetTag<float>("PlayTimelineRate" + type, row.rate);
    testsupport::ScriptedRandom random;
    random.QueueValue(row.draw);
    json fields = json::object();
    if (row.type != nullptr) fields["TimelineType"] = V(row.type);
    Run(Leaf("CheckAnimalPlayTimelineRateAction", fields), rec);
    EXPECT_EQ(Outcome(), row.want);
    // The draw is made once in each row, even when the rate is unset, so an unset rate does not
    // shift the random sequence.
    EXPECT_THAT(random.Draws(), ::testing::ElementsAre("Value()"));
  }
}

TEST_F(V2AnimalTaskTest, FadeBloodLootAndMissReachTheActorAndTheScripts) {
  auto rec = Animal(14, {1, 2, 3});
  rec->AttributeId = 31;
  AnimalActor* actor = AnimalActorOf(rec);
  // Time is read once, before the first run. Neither run advances the clock, so the second fade
  // counts from the same moment and begins at now + 2.
  const float now = static_cast<float>(engine::Time::time());
  Run(Leaf("AnimalShowFadeOutAfterAction"), rec);
  EXPECT_FLOAT_EQ(actor->fadeOutBegin, now) << "defaults: at once";
  EXPECT_FLOAT_EQ(actor->fadeOutDuration, 1.0f);
  Run(Leaf("AnimalShowFadeOutAfterAction", {{"after", V(2)}, {"duration", V(3)}}), rec);
  EXPECT_FLOAT_EQ(actor->fadeOutBegin, now + 2);
  EXPECT_FLOAT_EQ(actor->fadeOutDuration, 3.0f);

  std::vector<std::string> loot;
  TSBridge::TryGenerateHgRaityLoot = [&](int hg, HuntGame::TransformRef tr, int attr, int uid) {
    loot.push_back(std::to_string(hg) + " " + (tr.Get() == actor->transform() ? "body" : "?") + " " +
                   std::to_string(attr) + " " + std::to_string(uid));
  };
  Run(Leaf("AnimalTryGenerateHgRaityLootAction"), rec);
  // Ground, the actor's own transform, AttributeId and UID, in the order of the delegate's
  // parameters.
  EXPECT_THAT(loot, ::testing::ElementsAre("2 body 31 14"));

  std::vector<HuntGame::StrColorParam> shown;
  // GetSelfObj puts the animal's own object into `a`, and the miss task reads it from there, so it
  // has to come first in the sequence.
  const json miss = {Leaf("GetSelfObj", {{"uid", Ref("uid")}, {"obj", Ref("a")}}),
                     Leaf("AnimalShowMissAction", {{"animal", Ref("a")}})};
  const json vars = json::array({Decl("a", "SceneObject"), Decl("uid", "Int")});
  Run(miss, rec, vars);
  EXPECT_EQ(Outcome(), "ok") << "an unset text delegate shows nothing";
  TSBridge::CustomStrUiAction = [&](HuntGame::StrColorParam p) { shown.push_back(p); };
  Run(miss, rec, vars);
  EXPECT_THAT(shown, ::testing::IsEmpty()) << "no Point child: nothing";
  // One of the two came from the run before the delegate was set, so a missing Point is reported
  // whether or not there is a delegate.
  EXPECT_EQ(Warnings("AnimalShowMissAction: no Point below hgObj_Animal_UID14"), 2u) << "one a run";
  engine::GameObject* anchor = engine::GameObject::Create("Point");
  anchor->transform()->SetParent(actor->transform(), false);
  Run(miss, rec, vars);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Str, "MISS");
  // The text is tied to the Point child, not to the animal's root.
  EXPECT_EQ(shown[0].Target.Get(), anchor->transform());
  EXPECT_EQ(shown[0].Deviation, Vector3::zero());
  EXPECT_EQ(shown[0].TextCol, static_cast<engine::Color>(engine::Color32{255, 101, 53, 255}));
  EXPECT_EQ(shown[0].OutlineCol, static_cast<engine::Color>(engine::Color32{255, 249, 226, 255}));
}

TEST_F(V2AnimalTaskTest, EveryTaskWithoutARecordFails) {
  // An acting state and a listed customer rule out an idle or empty ground as the reason for a
  // failure.
  HuntGroundRegistry::SetHgState(kGround, HuntSim::HgState::Acting);
  Customer(1);  // something on the ground to look at
  // The leaves get no fields, so they run on their defaults.
  for (const char* task :
       {"AnimalGetPreparePosAction", "CheckPreparePosDist", "AnimalPrepareMoveFinishAction",
        "AnimalCallSelfPreparedAction", "AnimalWaitOnPrepareAction", "AnimalWillVanish", "AnimalAttackCustomer",
        "RemoveAttacked", "GetFerocityLevel", "SetCompleteReasonPrepareToAction", "SetCompleteReasonVanish",
        "SetCompleteReasonBodyPickUp", "AnimalShowBloodAction", "AnimalShowFadeOutAfterAction", "AnimalShowMissAction",
        "AnimalTryGenerateHgRaityLootAction", "CheckAnimalPlayTimelineRateAction", "BodyDropToFloor",
        "AnimalBodySlideOutAction", "WaitBodyPickUp", "PlayKnockTreeAction", "GetSpreadOutPos",
        "RandomNewSpreadOutPos", "SetSpreadBackTarget", "SetCustomerPreparedToBatch",
        "WaitAllAliveCustomerPreparedToBatch", "CheckAllAliveCustomerPreparedToBatch", "CheckHasAliveAnimal",
        "CheckHasAliveCustomer", "CheckHasAnyCustomer", "CheckCustoemrNotUseMachinegun", "GetAimAnimName",
        "BirdPlayTimeline", "BirdPlayTimelineOnPrepare", "BirdCloseTimeline", "GetBirdBatch", "IsBirdAlarmed",
        "AlarmBatchBirds", "CheckBatchBirdAllDeath", "BirdGetEscapePosAction", "GetCustomerBirdHuntingFormation",
        "CustomerWaitAlarmBird", "FindNotAimedAliveBird"}) {
    SCOPED_TRACE(task);
    RunWithoutRecord(Leaf(task));
    // No frame is stepped after the start, and a task that waited would read "running", so the
    // failure has to come at once.
    EXPECT_EQ(Outcome(), "failed");
  }
  // Index 0 is the customer added above. The fallback is false, so the check fails only if one of
  // the tasks wrote true to this tag.
  EXPECT_FALSE(HuntGroundRegistry::huntingList[kGround][0]->GetTag<bool>("BirdAlarmedBatch0", false))
      << "nothing written";
}

}  // namespace
}  // namespace v2animal
