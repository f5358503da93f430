// The tutorial's step tasks: which three integers reach the scripts and when each task finishes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "HunterSearchFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/GuideStepTasks.h"

namespace huntsearch {
namespace {

using HuntGame::TSBridge;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Replaces the five static bridge delegates with lambdas that log each call as text in calls, in
// order. The three that return a bool answer from paused, reached and pausedSteps, so a test lets
// a waiting task go on by changing a set between steps. All sets start empty, meaning nothing is
// paused or reached.
class GuideTest : public HunterSearchTest {
 protected:
  GuideTest() {
    TSBridge::GuideStateAction = script::Delegate<void(int, int, int)>(
        [this](int g, int s, int i) { calls.push_back("set " + Args(g, s, i)); });
    TSBridge::CancleGuideStatePauesAction = script::Delegate<void(int, int, int)>(
        [this](int g, int s, int i) { calls.push_back("cancel " + Args(g, s, i)); });
    TSBridge::GuidePauseAction = script::Delegate<bool(int)>([this](int i) {
      calls.push_back("pause? " + std::to_string(i));
      return paused.count(i) > 0;
    });
    TSBridge::GetGuideStateFunc = script::Delegate<bool(int, int, int)>([this](int g, int s, int i) {
      calls.push_back("state? " + Args(g, s, i));
      return reached.count(std::make_tuple(g, s, i)) > 0;
    });
    TSBridge::GetGuideStatePauseFunc = script::Delegate<bool(int, int, int)>([this](int g, int s, int i) {
      calls.push_back("statepause? " + Args(g, s, i));
      return pausedSteps.count(std::make_tuple(g, s, i)) > 0;
    });
  }
  // The delegates are static and their lambdas hold this, so they must be emptied here; a later
  // call would otherwise reach a destroyed fixture.
  ~GuideTest() override {
    TSBridge::GuideStateAction.Set({});
    TSBridge::CancleGuideStatePauesAction.Set({});
    TSBridge::GuidePauseAction.Set({});
    TSBridge::GetGuideStateFunc.Set({});
    TSBridge::GetGuideStatePauseFunc.Set({});
  }
  static std::string Args(int g, int s, int i) {
    return std::to_string(g) + "," + std::to_string(s) + "," + std::to_string(i);
  }
  // Every step field set, so that the guide alone picks which one is sent.
  static json Task(const std::string& type, const std::string& guide, json extra = json::object()) {
    // The logged triple is guide, step and index. For HuntGround, ShowLaughCircle gives 1,10,3;
    // for Tool, ShowFruitCircle gives 2,3,3, where the first 3 is the step and the second is
    // Index.
    json fields = {{"Index", 3},
                   {"GuideName", guide},
                   {"GuideHGStepName", "ShowLaughCircle"},
                   {"GuideToolStepName", "ShowFruitCircle"}};
    // The cancel task gets no animal step field, in line with the GetAnimal row below, which
    // expects no cancel call.
    if (type != "CancelGuidePauseAction") fields["GuideGetAnimalName"] = "Collect2";
    // Extras are written last, so they can also replace a default set above.
    for (auto& [k, v] : extra.items()) fields[k] = v;
    return {{"type", type}, {"fields", fields}};
  }

  std::vector<std::string> calls;
  std::set<int> paused;
  std::set<std::tuple<int, int, int>> reached;
  std::set<std::tuple<int, int, int>> pausedSteps;
};

TEST_F(GuideTest, EachGuideSendsTheStepFieldThatBelongsToIt) {
  struct Row {
    const char* guide;
    std::vector<std::string> set;     // GuideStateAction at start
    std::vector<std::string> cancel;  // CancelGuidePauseAction at start
  };
  const std::vector<Row> rows = {
      {"HuntGround", {"set 1,10,3"}, {"cancel 1,10,3"}},
      {"Tool", {"set 2,3,3"}, {"cancel 2,3,3"}},
      {"GetAnimal", {"set 4,7,3"}, {}},
      {"Store", {}, {}},
      {"None", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.guide);
    calls.clear();
    auto* state = Begin(Task("GuideStateAction", row.guide));
    // Nothing is paused, so the first ask ends the task. The second frame shows that a finished
    // task asks no more, since just one pause entry is expected.
    stepper.StepFrames(2);
    std::vector<std::string> expected = row.set;
    expected.push_back("pause? 3");  // every guide, Store and None included, waits on its index's pause
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(StatusText(state), "Success");

    calls.clear();
    auto* cancel = Begin(Task("CancelGuidePauseAction", row.guide));
    stepper.StepFrames(2);
    // Cancelling does not wait: no pause question appears for any guide, and those without a
    // cancel call succeed too.
    EXPECT_EQ(calls, row.cancel);
    EXPECT_EQ(StatusText(cancel), "Success");
  }
}

TEST_F(GuideTest, TheStateTaskRunsWhileItsIndexIsPaused) {
  paused = {3};
  auto* state = Begin(Task("GuideStateAction", "HuntGround"));
  stepper.Step();
  // The report comes before the first question, so the scripts know the step by the time they are
  // asked about its pause.
  EXPECT_THAT(calls, ElementsAre("set 1,10,3", "pause? 3"));
  for (int frame = 0; frame < 3; ++frame) {
    stepper.Step();
    EXPECT_EQ(StatusText(state), "Running");
  }
  // Reported once: the waiting frames only ask.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "set 1,10,3"), 1);
  // The pause is read afresh on each frame, so the step right after the set is emptied ends the
  // task.
  paused.clear();
  stepper.Step();
  EXPECT_EQ(StatusText(state), "Success");

  // Store reports nothing but still waits on the pause.
  calls.clear();
  paused = {3};
  auto* store = Begin(Task("GuideStateAction", "Store"));
  stepper.StepFrames(3);
  EXPECT_EQ(StatusText(store), "Running");
  // Three frames give three questions and no set entry, so the wait does not depend on a step
  // having been sent.
  EXPECT_THAT(calls, ElementsAre("pause? 3", "pause? 3", "pause? 3"));
}

// CheckPause picks the question: false asks whether the step is reached, true whether it is
// paused. The HuntGround rows use the same triple 1,10,3 for both, and only the delegate differs.
TEST_F(GuideTest, WaitingAsksForTheStateOrItsPauseEveryFrameUntilTrue) {
  struct Row {
    const char* guide;
    bool checkPause;
    std::tuple<int, int, int> key;
    const char* ask;
  };
  const std::vector<Row> rows = {
      {"HuntGround", false, {1, 10, 3}, "state? 1,10,3"},
      {"Tool", false, {2, 3, 3}, "state? 2,3,3"},
      {"GetAnimal", false, {4, 7, 3}, "state? 4,7,3"},
      {"HuntGround", true, {1, 10, 3}, "statepause? 1,10,3"},
      {"GetAnimal", true, {4, 7, 3}, "statepause? 4,7,3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.guide) + (row.checkPause ? " pause" : " state"));
    calls.clear();
    reached.clear();
    pausedSteps.clear();
    auto* wait = Begin(Task("WaitGuideStateAction", row.guide, {{"CheckPause", row.checkPause}}));
    stepper.StepFrames(2);
    EXPECT_EQ(StatusText(wait), "Running");
    // One question per frame, starting with the first; a task that asked once and kept the answer
    // would miss the change made below.
    EXPECT_THAT(calls, ElementsAre(row.ask, row.ask));
    (row.checkPause ? pausedSteps : reached).insert(row.key);
    // The key went only into the set that this row's question reads, so asking through the other
    // delegate would leave the task running.
    stepper.Step();
    EXPECT_EQ(StatusText(wait), "Success");
  }
}

// Unlike the state task, which succeeds for Store and None once the index is not paused, the wait
// task has no triple to ask about here and stays Running through all 50 frames. A tree using it
// this way needs something else to end it.
TEST_F(GuideTest, WaitingOnAGuideWithoutStepsNeverEndsByItselfAndAsksNothing) {
  for (const char* guide : {"Store", "None"}) {
    SCOPED_TRACE(guide);
    calls.clear();
    auto* wait = Begin(Task("WaitGuideStateAction", guide));
    stepper.StepFrames(50);
    EXPECT_EQ(StatusText(wait), "Running");
    EXPECT_THAT(calls, IsEmpty());
  }
}

}  // namespace
}  // namespace huntsearch
