/*
 * Checks how customers spread out over a numbered row of stand points, wait for each other in
 * batches and query who is present. The walk keeps its state in tags on the customer's record: a
 * current step and a target step, with a task result of failed meaning still on the way and ok
 * meaning arrived. Each Run executes a leaf or a sequence on a record, and later runs on that
 * record continue from the tags left by earlier ones. Random draws are scripted where a result
 * depends on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "V2AnimalFixture.h"
#include "hunt/SpreadTasks.h"
#include "sim/HuntKeys.h"
#include "support/ScriptedRandom.h"

namespace v2animal {
namespace {

namespace K = HuntSim::HuntKeys;

class SpreadTaskTest : public V2AnimalTest {
 protected:
  // Stand points 20 units apart along x, so only one is ever within reach.
  void Row(int count = 12) {
    // Point i stands at x = 20 * i, so the default row covers x 0 to 220 under the names 0 to 11.
    for (int i = 0; i < count; ++i) Point(GroundPath("CustomerSpreadOutPoses/" + std::to_string(i)), {20.0f * i, 0, 0});
  }
  // Two bullets make a customer count as armed, which the batch tasks require before they wait for
  // it.
  static void Armed(const InfoPtr& c) { c->SetTag<int>(K::WeaponBulletAmount, 2); }
};

// A new customer enters from just outside the row, at -1 for a target in the lower half or at 12
// for the upper half, and then visits each point up to the target. From 0 the neighbour across the
// wrap is 11, reached in one step, while from 11 to 0 the walk passes every point in between.
TEST_F(SpreadTaskTest, CustomersWalkThePointsTowardsTheirTarget) {
  Row();
  struct Case {
    const char* name;
    int target;
    int cur;  // -2: a new customer
    std::vector<int> walk;
  };
  const std::vector<Case> cases = {
      {"target 3 from the lower end", 3, -2, {-1, 0, 1, 2, 3}},
      {"target 8 from the upper end", 8, -2, {12, 11, 10, 9, 8}},
      {"0 to 11 across the wrap", 11, 0, {11}},
      {"11 to 0 backwards", 0, 11, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  int uid = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rec = Customer(++uid, {-500, 0, 300});
    rec->SetTag<int>(K::CustomerSpreadOutTargetStep, c.target);
    if (c.cur != -2) {
      rec->SetTag<int>(K::CustomerSpreadOutCurStep, c.cur);
      // The customer is put on its current point, so the first tick counts that point as reached
      // and moves on.
      rec->player->transform()->SetPosition({20.0f * c.cur, 0, 0});
    }
    std::vector<int> walk;
    // Thirty ticks bound the loop; the longest expected walk has eleven entries.
    for (int tick = 0; tick < 30; ++tick) {
      Run(Leaf("GetSpreadOutPos", {{"SpreadOutStepPos", Ref("pos")}}), rec, json::array({Decl("pos", "Vector3")}));
      const int cur = rec->GetTag<int>(K::CustomerSpreadOutCurStep, -99);
      // Records a step only when it changes. The first comparison is with the starting step, so a
      // start at 0 is not listed, while a new customer's -2 matches no step and its -1 or 12 is.
      if ((walk.empty() ? c.cur : walk.back()) != cur) walk.push_back(cur);
      if (Outcome() == "ok") break;
      ASSERT_EQ(Outcome(), "failed") << "short of the target";
      // Jumping to the returned position stands in for the walk, so the next tick finds the
      // customer within reach of that point.
      rec->player->transform()->SetPosition(Var<Vector3>("pos"));
    }
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(walk, c.walk);
  }
}

TEST_F(SpreadTaskTest, TheWalkTargetIsAStandPointPlusADiscOffset) {
  Row();
  auto rec = Customer(3, {-500, 0, 0});
  // With no target tag the sequence number 2 serves as target. It is in the lower half, so the
  // customer enters at -1 and heads for point 0.
  rec->SetTag<int>(K::CustomerSeq, 2);  // the target's default
  testsupport::ScriptedRandom random;
  random.QueueFloat(0);       // the disc's angle
  random.QueueValue(0.25f);   // the disc's radius: sqrt(0.25)
  random.QueueValue(0.5f);    // the spread
  Run(Leaf("GetSpreadOutPos", {{"SpreadOutStepPos", Ref("pos")}, {"around", V(4)}}), rec,
      json::array({Decl("pos", "Vector3")}));
  EXPECT_EQ(Outcome(), "failed");
  EXPECT_EQ(rec->GetTag<int>(K::CustomerSpreadOutCurStep, -99), -1) << "2 is in the lower half";
  EXPECT_EQ(random.Draws().size(), 3u);
  EXPECT_EQ(random.Draws()[1], "Value()");
  EXPECT_EQ(random.Draws()[2], "Value()");
  const Vector3 pos = Var<Vector3>("pos");
  EXPECT_NEAR(pos.x, 0 + 0.5f * 0.5f * 4, 1e-5f) << "point 0 plus (0.5 x 0.5 x 4, 0, 0)";
  EXPECT_NEAR(pos.z, 0, 1e-5f);
}

// A draw below 0.5 moves the target down one and a draw from 0.5 up moves it up one, modulo the
// row: 11 + 1 gives 0, 0 - 1 gives 11, and with five points 4 + 1 gives 0. Going back splits the
// row in half: of twelve points 5 goes to 0 and 6 to 11; of four points 2 goes to 3.
TEST_F(SpreadTaskTest, NewTargetsWrapAndSpreadBackGoesToTheNearerEnd) {
  struct Case {
    const char* task;
    json fields;
    int target;  // < 0: unset
    int seq;     // < 0: unset
    float draw;
    int want;
  };
  const std::vector<Case> cases = {
      {"RandomNewSpreadOutPos", json::object(), 11, -1, 0.5f, 0},
      {"RandomNewSpreadOutPos", json::object(), 0, -1, 0.4f, 11},
      {"RandomNewSpreadOutPos", json::object(), 5, -1, 0.49f, 4},
      {"RandomNewSpreadOutPos", json::object(), -1, 7, 0.7f, 1},  // unset: 0, not the sequence number
      {"RandomNewSpreadOutPos", {{"sparedOutMax", 5}}, 4, -1, 0.9f, 0},
      {"SetSpreadBackTarget", json::object(), 5, -1, 0, 0},
      {"SetSpreadBackTarget", json::object(), 6, -1, 0, 11},
      {"SetSpreadBackTarget", json::object(), -1, 7, 0, 11},  // unset: the sequence number
      {"SetSpreadBackTarget", {{"sparedOutMax", V(4)}}, 2, -1, 0, 3},
  };
  int uid = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task) + " " + std::to_string(c.target));
    auto rec = Customer(++uid);
    if (c.target >= 0) rec->SetTag<int>(K::CustomerSpreadOutTargetStep, c.target);
    if (c.seq >= 0) rec->SetTag<int>(K::CustomerSeq, c.seq);
    testsupport::ScriptedRandom random;
    random.QueueValue(c.draw);
    Run(Leaf(c.task, c.fields), rec);
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_EQ(rec->GetTag<int>(K::CustomerSpreadOutTargetStep, -99), c.want);
  }
}

// The row of points exists, so the failure comes from the count alone. Zero and negative counts
// are refused before the target tag is touched, which is why it still reads 3.
TEST_F(SpreadTaskTest, ARowOfNoPointsFailsInsteadOfWrappingForever) {
  Row();
  const std::vector<std::pair<std::string, json>> cases = {
      {"GetSpreadOutPos", {{"sparedOutMax", V(0)}}},
      {"RandomNewSpreadOutPos", {{"sparedOutMax", -3}}},
      {"SetSpreadBackTarget", {{"sparedOutMax", V(0)}}},
  };
  for (const auto& [task, fields] : cases) {
    SCOPED_TRACE(task);
    auto rec = Customer(5);
    rec->SetTag<int>(K::CustomerSpreadOutTargetStep, 3);
    Run(Leaf(task, fields), rec);
    EXPECT_EQ(Outcome(), "failed");
    EXPECT_EQ(log.Count(engine::ELogLevel::Error, task + ": sparedOutMax must be at least 1"), 1u);
    EXPECT_EQ(rec->GetTag<int>(K::CustomerSpreadOutTargetStep, -99), 3);
  }
}

TEST_F(SpreadTaskTest, AMissingStandPointCountsAsArrived) {
  // No Row() here: the first point the customer would head for is absent, and the task answers ok
  // with a warning instead of sending it nowhere.
  auto rec = Customer(5);
  rec->SetTag<int>(K::CustomerSpreadOutTargetStep, 3);
  Run(Leaf("GetSpreadOutPos"), rec);
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_EQ(Warnings("GetSpreadOutPos: no stand point HuntVer2BehaviorPoses/HuntGround2/CustomerSpreadOutPoses/0"), 1u);
}

TEST_F(SpreadTaskTest, BatchWaitsCountOnlyFreeArmedCustomers) {
  auto runner = Customer(1);
  Armed(runner);
  // The mark is a tag whose name ends in the batch number, so batches are independent of each
  // other.
  std::string key = "PreparedToBatch3";
  // Alone and not yet ready: the wait holds, then the own mark releases it.
  Run(Leaf("WaitAllAliveCustomerPreparedToBatch", {{"batch", 3}}), runner);
  EXPECT_EQ(Outcome(), "running");
  // Both leaves run in one sequence: the first marks the runner, and the wait then sees that mark
  // in the same run.
  Run({Leaf("SetCustomerPreparedToBatch", {{"batch", 3}}), Leaf("WaitAllAliveCustomerPreparedToBatch", {{"batch", 3}})},
      runner);
  EXPECT_EQ(runner->GetTag<int>(key, 0), 1);
  EXPECT_EQ(Outcome(), "ok");

  auto knockedOut = Customer(2);
  // Armed but not free, so its missing mark holds nobody up.
  Armed(knockedOut);
  knockedOut->isFree = false;
  auto empty = Customer(3);  // no bullets at all
  auto itemOnly = Customer(4);
  itemOnly->SetTag<int>("ItemBulletAmount", 1);
  auto animal = Animal(5);  // animals never count
  Run(Leaf("WaitAllAliveCustomerPreparedToBatch", {{"batch", 3}}), runner);
  EXPECT_EQ(Outcome(), "running") << "the item-armed customer is not ready";
  Run(Leaf("CheckAllAliveCustomerPreparedToBatch", {{"batch", V(3)}}), runner);
  EXPECT_EQ(Outcome(), "failed");
  itemOnly->SetTag<int>(key, 1);
  stepper.Step();
  Run(Leaf("CheckAllAliveCustomerPreparedToBatch", {{"batch", V(3)}}), runner);
  EXPECT_EQ(Outcome(), "ok");
  // One item bullet owned and one used leaves none. The mark is taken back as well, so the ok
  // below can only come from the empty ammunition.
  itemOnly->SetTag<int>("ItemBulletUsed", 1);
  itemOnly->SetTag<int>(key, 0);
  Run(Leaf("WaitAllAliveCustomerPreparedToBatch", {{"batch", 3}}), runner);
  EXPECT_EQ(Outcome(), "ok") << "out of ammunition: no longer waited for";
  Run(Leaf("CheckAllAliveCustomerPreparedToBatch", {{"batch", V(4)}}), runner);
  EXPECT_EQ(Outcome(), "failed") << "another batch";
  (void)empty;
  (void)animal;
}

TEST_F(SpreadTaskTest, PresenceChecksMachinegunAndAimAnimation) {
  // The asking customer is not counted itself: with nobody else present, all three presence checks
  // fail.
  auto self = Customer(1, {}, false);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> acting;  // type, free
    std::vector<std::string> want;                     // animal, alive customer, any customer
  };
  const std::vector<Case> cases = {
      {"nobody", {}, {"failed", "failed", "failed"}},
      {"a taken animal and a knocked-out customer", {{"Animal", false}, {"Customer", false}}, {"failed", "failed", "ok"}},
      {"a free animal and a free customer", {{"Animal", true}, {"Customer", true}}, {"ok", "ok", "ok"}},
  };
  int uid = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the actors of the previous row, which would otherwise still be found on this ground.
    HuntGroundRegistry::huntingList[kGround].clear();
    for (const auto& [type, free] : c.acting) {
      auto r = type == "Animal" ? Animal(++uid) : Customer(++uid);
      r->isFree = free;
    }
    std::vector<std::string> got;
    for (const char* task : {"CheckHasAliveAnimal", "CheckHasAliveCustomer", "CheckHasAnyCustomer"}) {
      Run(Leaf(task), self);
      got.push_back(Outcome());
    }
    EXPECT_EQ(got, c.want);
  }
  Run(Leaf("CheckCustoemrNotUseMachinegun"), self);
  EXPECT_EQ(Outcome(), "ok");
  self->SetTag<int>(K::UseMachinegun, 1);
  Run(Leaf("CheckCustoemrNotUseMachinegun"), self);
  EXPECT_EQ(Outcome(), "failed");
  self->SetTag<std::string>(K::AimAnim, "AimRifle");
  Run(Leaf("GetAimAnimName", {{"aimAnimName", Ref("n")}}), self, json::array({Decl("n", "String")}));
  EXPECT_EQ(Var<std::string>("n"), "AimRifle");
}

}  // namespace
}  // namespace v2animal
