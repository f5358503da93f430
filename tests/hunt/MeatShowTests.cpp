/*
 * Checks what happens around an animal's death: the meat show of the classic and the guide hunt,
 * the coin poof, the smoke and the miss text. Bridge delegates turn script calls into strings such
 * as "profit 3/7/40 reason 0 share 0.2", so one ordered list shows which calls came and in what
 * order. Most tests create a dead animal, begin a tree on it and step frames of 0.125 s until an
 * effect or an outcome appears. The bridge, the time scale and the speed factor are global, so
 * they are put back after use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicReactionFixture.h"
#include "hunt/GuideAnimalTasks.h"
#include "hunt/MeatShowTasks.h"
#include "util/NumberFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/AnimatorController.h"

namespace huntclassic {
namespace {

using HuntGame::TSBridge;
using HuntSim::DeathReason;

class MeatShowTest : public ClassicReactionTest {
 protected:
  MeatShowTest() {
    TSBridge::AddAnimalProfitAction = [this](HuntGame::AnimalProfitRecord r) {
      calls.push_back("profit " + std::to_string(r.HuntGroundId) + "/" + std::to_string(r.AttributeId) + "/" +
                      std::to_string(r.AnimalUid) + " reason " + std::to_string(r.DeathReason) + " share " +
                      HuntGame::NumberFormat::FormatG7(r.ProfitPercent));
    };
    TSBridge::NotifyAnimalDisappeared = [this](int hg, int id, int uid) {
      calls.push_back("gone " + std::to_string(hg) + "/" + std::to_string(id) + "/" + std::to_string(uid));
    };
    TSBridge::TagAnimalKilled = [this](int hg, int id, int uid) {
      calls.push_back("killed " + std::to_string(hg) + "/" + std::to_string(id) + "/" + std::to_string(uid));
    };
    TSBridge::ShowSmoke = [this](Vector3 at) { calls.push_back("smoke " + at.ToString()); };
    TSBridge::GetMeatCount = [](int, int) { return 3; };
  }
  // Also clears GetCollectBodyMoneyRate and CustomStrUiAction, which single tests fill with
  // lambdas that capture their local variables by reference; those references are dead once the
  // test body has ended.
  ~MeatShowTest() override {
    TSBridge::AddAnimalProfitAction = nullptr;
    TSBridge::NotifyAnimalDisappeared = nullptr;
    TSBridge::TagAnimalKilled = nullptr;
    TSBridge::ShowSmoke = nullptr;
    TSBridge::GetMeatCount = nullptr;
    TSBridge::GetCollectBodyMoneyRate = nullptr;
    TSBridge::CustomStrUiAction = nullptr;
    engine::Time::SetTimeScale(1);
  }
  // The place (1, 0, 2) is the one the expected smoke names, and the Uid is the last number in
  // 3/7/40. State and reason together decide between meat pieces and a body payment.
  AnimalActor* Dead(const std::string& name, AnimalState state = AnimalState::Dying,
                    DeathReason reason = DeathReason::NormalShot) {
    AnimalActor* a = MakeAnimal(name, Vector3(1, 0, 2), state);
    a->DeathReason = reason;
    a->Uid = 40;
    return a;
  }
  // The 5 given here does not set the wait: the shows below still come after 1 s, and the logged
  // text reads deadAnimDuration1.
  json Show(const char* type) { return {{"type", type}, {"fields", {{"deadAnimDuration", 5}}}}; }
  std::vector<std::string> calls;
};

// The classic show waits 1 s of real time, the tutorial's 1 s of game time.
TEST_F(MeatShowTest, TheShowWaitsASecondOfRealTimeAndTheGuideShowASecondOfGameTime) {
  struct Row {
    const char* type;
    float scale;
    int frames;  // from the start to the show, at dt 0.125
    bool counted;
  };
  // The stepped 0.125 s are real time, so the classic show needs 8 frames at either scale. On game
  // time a frame is worth 0.25 s at scale 2 and 0.0625 s at scale 0.5, which makes 4 and 16 frames
  // for the guide show.
  for (const Row& row : {Row{"AnimalShowMeatAction", 0.5f, 8, true}, Row{"AnimalShowMeatAction", 2, 8, true},
                         Row{"GuideAnimalShowMeatAction", 2, 4, false},
                         Row{"GuideAnimalShowMeatAction", 0.5f, 16, false}}) {
    SCOPED_TRACE(std::string(row.type) + " at " + std::to_string(row.scale));
    calls.clear();
    engine::Time::SetTimeScale(row.scale);
    HuntSim::HuntTuning::HuntGroundSpeedMul = 3;  // read by none of the clocks
    AnimalActor* deer = Dead("deer");
    Begin({Show(row.type)}, deer);  // starts at once
    int frames = 0;
    // The limit of 40 frames ends the loop if the pieces never come.
    while (!deer->meatObjs && frames < 40) {
      stepper.Step();
      ++frames;
    }
    EXPECT_EQ(frames, row.frames);
    EXPECT_EQ(deer->meatObjs->size(), 3u);
    std::vector<std::string> expected = {"smoke " + Vector3(1, 0, 2).ToString()};
    // Only the classic show reports the kill to the scripts; the guide show sends nothing but the
    // smoke.
    if (row.counted) expected.push_back("killed 3/7/40");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(Outcome(), "running") << "until the pieces are loaded";
    deer->loadedMeat = true;
    stepper.Step();
    EXPECT_EQ(Outcome(), "ok");
    // The destructor of this fixture resets the time scale but not this factor, so the row does
    // it.
    HuntSim::HuntTuning::HuntGroundSpeedMul = 1;
  }
}

TEST_F(MeatShowTest, AVehicleOrBunkerKillPaysTheBodyAtOnceWithoutPieces) {
  std::vector<int> rateAsked;
  struct Row {
    AnimalState state;
    DeathReason reason;
    bool body;
  };
  // Both conditions are needed for the body payment: the animal is still Dying and the reason is
  // Vehicle or Bunker. A vehicle kill that is already Dead gets pieces, as do the Tool and
  // Helicopter kills.
  for (const Row& row : {Row{AnimalState::Dying, DeathReason::Vehicle, true}, Row{AnimalState::Dying, DeathReason::Bunker, true},
                         Row{AnimalState::Dead, DeathReason::Vehicle, false},
                         Row{AnimalState::Dying, DeathReason::Tool, false},
                         Row{AnimalState::Dying, DeathReason::Helicopter, false}}) {
    for (bool tuned : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(row.reason)) + (tuned ? " tuned" : " default"));
      calls.clear();
      log.Clear();
      if (tuned)
        TSBridge::GetCollectBodyMoneyRate = [&](int id) {
          rateAsked.push_back(id);
          return 0.6f;
        };
      else
        TSBridge::GetCollectBodyMoneyRate = nullptr;
      AnimalActor* deer = Dead("deer", row.state, row.reason);
      Begin({Show("AnimalShowMeatAction")}, deer);
      // Ten frames are 1.25 s, enough to pass the 1 s wait and see what follows it.
      stepper.StepFrames(10);
      if (row.body) {
        // The list may be absent or empty; both mean that there is nothing for a hunter to
        // collect.
        EXPECT_FALSE(deer->meatObjs && !deer->meatObjs->empty()) << "no pieces";
        EXPECT_TRUE(deer->loadedMeat);
        EXPECT_TRUE(deer->isCollectedMeat);
        // Without the delegate the share falls back to 0.8.
        const std::string share = tuned ? "0.6" : "0.8";
        EXPECT_THAT(calls, ::testing::ElementsAre("smoke " + Vector3(1, 0, 2).ToString(), "killed 3/7/40",
                                                  "profit 3/7/40 reason " + std::to_string(static_cast<int>(row.reason)) +
                                                      " share " + share,
                                                  "gone 3/7/40"));
        EXPECT_EQ(Outcome(), "ok");
      } else {
        ASSERT_TRUE(deer->meatObjs);
        EXPECT_EQ(deer->meatObjs->size(), 3u);
        EXPECT_FALSE(deer->isCollectedMeat);
      }
    }
  }
  // The rate is asked for attribute 7 once in each of the two tuned body rows, and not at all when
  // pieces are shown.
  EXPECT_THAT(rateAsked, ::testing::ElementsAre(7, 7));
}

TEST_F(MeatShowTest, AnUnsetKillCounterIsReportedOnceAndTheShowGoesOn) {
  TSBridge::TagAnimalKilled = nullptr;
  for (int i = 0; i < 2; ++i) {
    // A bunker kill pays the body directly, so the show can succeed without waiting for loaded
    // pieces. The log is not cleared between the two rounds, which lets the count below prove that
    // the second one stays silent.
    AnimalActor* deer = Dead("deer", AnimalState::Dying, DeathReason::Bunker);
    Begin({Show("AnimalShowMeatAction")}, deer);
    stepper.StepFrames(10);
    EXPECT_EQ(Outcome(), "ok");
    EXPECT_TRUE(deer->isCollectedMeat);
  }
  EXPECT_EQ(ErrorCount("TSBridge.TagAnimalKilled is not set, using the default"), 1u);
}

TEST_F(MeatShowTest, AMissingAnimalKeepsTheShowRunningWithOneLog) {
  for (const char* type : {"AnimalShowMeatAction", "GuideAnimalShowMeatAction"}) {
    SCOPED_TRACE(type);
    calls.clear();
    log.Clear();
    // The tree runs on a hunter, so the task finds no animal. In 20 frames, or 2.5 s, it must
    // neither finish nor repeat its error.
    Begin({Show(type)}, MakeHunter("not an animal", Vector3(4, 0, 4)));
    stepper.StepFrames(20);
    EXPECT_EQ(Outcome(), "running");
    EXPECT_EQ(ErrorCount("换猎导期间  动物空了???"), 1u);
    // The classic show still sends its smoke, at the zero position for want of an animal, but no
    // kill; the guide show sends nothing.
    if (std::string(type) == "AnimalShowMeatAction") {
      EXPECT_THAT(calls, ::testing::ElementsAre("smoke " + Vector3::zero().ToString()));
    } else {
      EXPECT_THAT(calls, ::testing::IsEmpty());
    }
  }
}

TEST_F(MeatShowTest, ShowInfoLogsTheShowsClockEachTick) {
  AnimalActor* deer = Dead("deer");
  deer->showInfo = true;
  Begin({Show("GuideAnimalShowMeatAction")}, deer);
  stepper.Step();
  const auto warnings = log.Entries(engine::ELogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  // The begin time is read back from the task, so the expected text does not depend on when the
  // fixture started its clock.
  const float begin = Task<HuntSim::GuideAnimalShowMeatAction>()->beginDeadAnimTime;
  EXPECT_EQ(warnings.back().text, "时间=" + HuntGame::NumberFormat::FormatG7(static_cast<float>(engine::Time::time())) +
                                       ", beginDeadAnimTime=" + HuntGame::NumberFormat::FormatG7(begin) +
                                       ", deadAnimDuration1, beganShowMeatFalse");
}

TEST_F(MeatShowTest, TheCoinPoofPaysItsShareAfterCoinTimeThenWaitsForTheClip) {
  struct Row {
    const char* name;
    DeathReason reason;
    float coinTime;
    bool animator;
    // Without an animator there is no clip to wait for, so the task is done in the frame that
    // pays.
    int coinFrame;  // counted from the first tick (frame 1)
    int doneFrame;
    std::vector<std::string> coin;
  };
  // Frame n sees (n - 1) × 0.125 s on the clock: a CoinTime of 0 pays in frame 1, 0.5 s in frame
  // 5, and a clip of 2 s is over in frame 17. A normal kill pays a share of 0.2 here; vehicle and
  // bunker kills pay the full 1 and also report the animal gone.
  const std::vector<Row> rows = {
      {"normal, CoinTime 0, no animator", DeathReason::NormalShot, 0, false, 1, 1, {"profit 3/7/40 reason 0 share 0.2"}},
      {"vehicle, CoinTime 0.5", DeathReason::Vehicle, 0.5f, false, 5, 5,
       {"profit 3/7/40 reason 3 share 1", "gone 3/7/40"}},
      // The animator counts its clip from its own first frame.
      {"bunker with a 2 s clip", DeathReason::Bunker, 0, true, 1, 17,
       {"profit 3/7/40 reason 4 share 1", "gone 3/7/40"}},
  };
  // The clip does not loop and is the default state, so it plays from the animator's first frame
  // and has a definite end.
  auto parsed = engine::AnimatorController::Parse(
      R"({"format": "hunt-animator/1", "clips": [{"name": "Death", "length": 2, "loop": false}],
          "layers": [{"name": "Base Layer", "defaultState": "Death", "states": [{"name": "Death", "clip": "Death"}]}]})",
      "Deer.controller");
  ASSERT_THAT(parsed.errors, ::testing::IsEmpty());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    calls.clear();
    AnimalActor* deer = Dead("deer", AnimalState::Dying, row.reason);
    if (row.animator) deer->gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(parsed.asset);
    stepper.Step(0);  // the start's tick then sees a frame without time, which pays nothing
    Begin({{{"type", "AnimalCoinPoofAction"}, {"fields", {{"CoinTime", row.coinTime}}}}}, deer);
    EXPECT_THAT(calls, ::testing::IsEmpty());
    int coinAt = -1, doneAt = -1;
    // 24 frames leave room beyond the latest expected end in frame 17; a task that never finishes
    // leaves doneAt at -1.
    for (int frame = 1; frame <= 24 && doneAt < 0; ++frame) {
      stepper.Step();
      if (coinAt < 0 && !calls.empty()) coinAt = frame;
      if (Outcome() == "ok") doneAt = frame;
    }
    EXPECT_EQ(coinAt, row.coinFrame);
    EXPECT_EQ(doneAt, row.doneFrame);
    EXPECT_EQ(calls, row.coin);
  }
}

TEST_F(MeatShowTest, SmokeAndMissTextsGoToTheScriptsOnlyWhenTheyApply) {
  Begin({{{"type", "ShowSmokeAction"}, {"fields", {{"TargetPos", {{"value", {1, 2, 3}}}}}}}},
        MakeHunter("h", Vector3::zero()));
  EXPECT_EQ(Outcome(), "ok");
  EXPECT_THAT(calls, ::testing::ElementsAre("smoke " + Vector3(1, 2, 3).ToString()));
  // With no delegate and no TargetPos the action still succeeds, so a missing script handler does
  // not stop a tree.
  TSBridge::ShowSmoke = nullptr;
  Begin({{{"type", "ShowSmokeAction"}}}, MakeHunter("h", Vector3::zero()));
  EXPECT_EQ(Outcome(), "ok");

  std::vector<HuntGame::StrColorParam> shown;
  TSBridge::CustomStrUiAction = [&](HuntGame::StrColorParam p) { shown.push_back(p); };
  struct Row {
    const char* name;
    bool hitting;
    bool point;
    bool animal;
    bool shows;
    const char* outcome;
  };
  // The text needs a miss, a Root/Point under the hunter and an animal as target. The first two
  // only suppress it and the action still succeeds; a target that is not an animal makes it fail.
  for (const Row& row : {Row{"missed", false, true, true, true, "ok"}, Row{"hit", true, true, true, false, "ok"},
                         Row{"no Root/Point", false, false, true, false, "ok"},
                         Row{"no animal", false, true, false, false, "failed"}}) {
    SCOPED_TRACE(row.name);
    shown.clear();
    HunterActor* hunter = MakeHunter("shooter", Vector3(0, 0, 0));
    engine::Transform* point = nullptr;
    if (row.point) {
      auto* root = engine::GameObject::Create("Root");
      root->transform()->SetParent(hunter->transform(), false);
      auto* p = engine::GameObject::Create("Point");
      p->transform()->SetParent(root->transform(), false);
      point = p->transform();
    }
    AnimalActor* deer = Dead("deer");
    deer->isHitting = row.hitting;
    // The cast gives both branches the common base type. In the row without an animal the variable
    // holds the hunter, so it is set but of the wrong kind.
    HuntSim::HuntActor* held = row.animal ? static_cast<HuntSim::HuntActor*>(deer) : hunter;
    // The hook runs as the step before ShowMissAction, so the variable is filled by the time that
    // action reads it.
    hooks["prep.OnStart"] = [held](bt::Task& t) { SetVar(t, "target", engine::Ref<HuntSim::HuntActor>(held)); };
    auto rec = Begin({simtest::Hook("prep", "Success"),
                      {{"type", "ShowMissAction"},
                       {"fields",
                        {{"str", "Miss"},
                         {"textCol", {1, 0, 0, 1}},
                         {"outlineCol", {0, 0, 0, 1}},
                         {"animal", {{"var", "target"}}}}}}},
                     hunter, {{{"name", "target"}, {"type", "Huntable"}}});
    (void)rec;
    EXPECT_EQ(Outcome(), row.outcome);
    ASSERT_EQ(shown.size(), row.shows ? 1u : 0u);
    if (row.shows) {
      EXPECT_EQ(shown[0].Str, "Miss");
      // The text hangs on the Point transform and not on the hunter itself, raised by the
      // deviation of 2 checked next.
      EXPECT_EQ(shown[0].Target.Get(), point);
      EXPECT_EQ(shown[0].Deviation, Vector3(0, 2, 0));
      EXPECT_EQ(shown[0].TextCol, engine::Color(1, 0, 0, 1));
    }
  }
}

}  // namespace
}  // namespace huntclassic
