/*
 * Runs the hunter's label task and faint dialog task in one-task trees and checks what they ask of
 * the outside world. The label task reaches the UI through static TSBridge slots; the fixture
 * fills these with recorders that turn each request into a line of text and keep the finish
 * callback it carried. A test then steps frames, compares the lines, and calls the stored finish
 * to let the task end on a later step. Because the slots outlive a single test, they are emptied
 * both before and after each one. Listen must be called before stepping wherever a request is
 * expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HunterVehicleFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/HunterWorldUiTasks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/HunterActor.h"

namespace huntvehicle {
namespace {

using engine::Vector3;
using HuntGame::TSBridge;
using HuntSim::HunterActor;
using ::testing::ElementsAre;

// Default stream output drops trailing zeros, so an offset of 1, 2, 3 prints as "(1,2,3)", the
// form the expected lines use.
std::string V(const Vector3& v) {
  std::ostringstream s;
  s << "(" << v.x << "," << v.y << "," << v.z << ")";
  return s.str();
}

// The anchor of the Dizziness icon; the PickUp icon of the same kind uses Root/CircleIconPoint
// instead. AnchorName reports just the last part, "Hat".
const char* kHat = "mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head/Hat";

// Records each label request with its anchor, offset and icon, and keeps its finish for the test to call.
class HunterWorldUiTest : public HunterVehicleTest {
 protected:
  // Builds all the anchors up front, so a test for a missing one has to remove it.
  HunterWorldUiTest() {
    Reset();
    auto* go = engine::GameObject::Create("Hunter");
    hunter = go->AddComponent<HunterActor>();
    for (const char* path : {"Root/Point", "Root/CircleIconPoint", "Root/ProgressPoint", kHat}) Anchor(path);
  }
  // The recorders capture this fixture, so they must not stay in the static slots after it is
  // gone.
  ~HunterWorldUiTest() override { Reset(); }

  static void Reset() {
    TSBridge::CircleAction = nullptr;
    TSBridge::CircleIconAction = nullptr;
    TSBridge::ProgressBarAction = nullptr;
    TSBridge::EmotionAction = nullptr;
  }
  // Walks the path one part at a time and creates just the parts that are missing. "Root/Point"
  // makes Root and then Point; "Root/ProgressPoint" finds Root again and adds one child. Without
  // the Find there would be several objects named Root, and a lookup by path could end in the
  // wrong one.
  void Anchor(const std::string& path) {
    engine::Transform* at = hunter->transform();
    std::string rest = path;
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string part = rest.substr(0, slash);
      engine::Transform* child = at->Find(part);
      if (child == nullptr) {
        auto* go = engine::GameObject::Create(part);
        go->transform()->SetParent(at, false);
        child = go->transform();
      }
      at = child;
      // Without a slash left, the substr above has already taken the whole remainder, and the
      // empty rest ends the loop.
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
  }
  // An empty reference becomes "none", so a request without an anchor shows up as a text mismatch
  // instead of a null access.
  std::string AnchorName(const HuntGame::TransformRef& t) const {
    return t ? t.Get()->gameObject()->name : std::string("none");
  }
  void Listen() {
    TSBridge::CircleAction = script::Delegate<void(std::shared_ptr<HuntGame::CircleParam>)>(
        [this](std::shared_ptr<HuntGame::CircleParam> p) {
          // to_string gives "2.500000" for 2.5, and four characters of it leave "2.50". The "
          // close" suffix appears only if a close action came along, so an expected line without
          // it also checks that none was set.
          calls.push_back("Circle " + AnchorName(p->Follow) + " " + std::to_string(p->Time).substr(0, 4) + " " +
                          V(p->Offset) + (p->closeAction.IsSet() ? " close" : ""));
          finishText = p->OnFinish;
        });
    TSBridge::CircleIconAction = script::Delegate<void(std::shared_ptr<HuntGame::CircleParam>)>(
        [this](std::shared_ptr<HuntGame::CircleParam> p) {
          calls.push_back("CircleIcon " + AnchorName(p->Follow) + " " + V(p->Offset) + " " + p->IconType +
                          (p->OnClickSpeedUp.IsSet() ? " speedup" : ""));
          finishText = p->OnFinish;
        });
    TSBridge::ProgressBarAction = script::Delegate<void(HuntGame::ProgressBarParam)>([this](HuntGame::ProgressBarParam p) {
      calls.push_back("ProgressBar " + AnchorName(p.Follow) + " " + p.Emo);
      finish = p.onFinish;
    });
    TSBridge::EmotionAction = script::Delegate<void(HuntGame::EmotionParam)>([this](HuntGame::EmotionParam p) {
      calls.push_back("Emotion " + AnchorName(p.Follow) + " " + p.Emo + (p.showBg ? " bg" : " nobg"));
      finish = p.onFinish;
    });
  }
  // Entries in extra are merged last and replace defaults of the same name. The returned task has
  // not been stepped yet, so nothing has been asked at this point.
  HuntSim::ShowHunterWorldUiAction* Show(const std::string& kind, const std::string& icon, json extra = json::object()) {
    json fields = {{"worldUIShowType", kind}, {"worldUIIconType", icon}, {"Duration", Val(2.5)}, {"offset", {1, 2, 3}}};
    fields.update(extra);
    return BeginAs<HuntSim::ShowHunterWorldUiAction>({{"type", "ShowHunterWorldUiAction"}, {"fields", fields}}, json::array(),
                                                     hunter);
  }
  // The circle kinds store a finish that takes a text, the other two one without arguments.
  // Whichever is set gets called.
  void Finish() {
    if (finishText.IsSet()) finishText(std::string("ClickSpeedup_Clicked"));
    if (finish.IsSet()) finish();
  }

  HunterActor* hunter = nullptr;
  std::vector<std::string> calls;
  HuntGame::Callback<std::string> finishText;
  HuntGame::Callback<> finish;
};

TEST_F(HunterWorldUiTest, EachKindAsksItsCallAtItsAnchor) {
  struct Row {
    const char* kind;
    const char* icon;
    std::string call;
  };
  const std::vector<Row> rows = {
      {"Circle", "None", "Circle Point 2.50 (1,2,3)"},
      {"CircelIcon", "Dizziness", "CircleIcon Hat (1,2,3) Dizziness"},
      {"CircelIcon", "PickUp", "CircleIcon CircleIconPoint (1,2,3) PickUp"},
      {"Progress", "Treat", "ProgressBar ProgressPoint Treat"},
      {"Emotion", "Laugh", "Emotion Point Laugh bg"},
  };
  Listen();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + " " + row.icon);
    calls.clear();
    auto* task = Show(row.kind, row.icon);
    stepper.Step();
    EXPECT_THAT(calls, ElementsAre(row.call));
    stepper.StepFrames(3);
    EXPECT_TRUE(task->IsRunning());
    Finish();
    EXPECT_TRUE(task->IsRunning()) << "the finish only marks the end";
    stepper.Step();
    EXPECT_EQ(StatusText(task), "Success");
    // Removes the finished tree before the next row begins its own.
    engine::DestroyImmediate(holder);
  }
}

// The table above expects " bg" without passing ShowBg, so the background is on by default and
// this covers the other value.
TEST_F(HunterWorldUiTest, TheEmotionBackgroundFollowsShowBg) {
  Listen();
  Show("Emotion", "Anger", {{"ShowBg", false}});
  stepper.Step();
  EXPECT_THAT(calls, ElementsAre("Emotion Point Anger nobg"));
}

// Listen is left out on purpose: the Circle row meets an empty slot, and None has no request to
// make. In neither case does a finish arrive, so the task keeps running.
TEST_F(HunterWorldUiTest, WithoutItsSlotOrForKindNoneTheTaskRunsUntilTheTreeEndsIt) {
  for (const char* kind : {"Circle", "None"}) {
    SCOPED_TRACE(kind);
    auto* task = Show(kind, "None");
    stepper.StepFrames(101);
    EXPECT_TRUE(task->IsRunning());
    engine::DestroyImmediate(holder);
  }
}

TEST_F(HunterWorldUiTest, AMissingAnchorIsLoggedOnceAndNothingIsAsked) {
  Listen();
  engine::DestroyImmediate(hunter->transform()->Find("Root/ProgressPoint")->gameObject());
  auto* task = Show("Progress", "Treat");
  stepper.StepFrames(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(task->IsRunning());
  // Five frames with a count of one show that the warning is not repeated on each tick.
  EXPECT_EQ(log.Count(engine::ELogLevel::Warning,
                      "ShowHunterWorldUiAction: no anchor Root/ProgressPoint on " + engine::Object::ToString(hunter->gameObject())),
            1u);
}

TEST_F(HunterWorldUiTest, AFinishFromAnEarlierRunIsIgnored) {
  Listen();
  auto* task = Show("Circle", "None");
  stepper.Step();
  // The copy is needed because the second run's request overwrites finishText. Calling the copy
  // must leave the second run going, while Finish, holding the newer callback, ends it.
  auto stale = finishText;
  Restart();
  stepper.Step();
  ASSERT_EQ(calls.size(), 2u);
  stale(std::string());
  stepper.StepFrames(2);
  EXPECT_TRUE(task->IsRunning());
  Finish();
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
}

// The task succeeds in its first frame with the dialog count still at 0. The count is 1 two frames
// later, so the dialog does not depend on the task still running.
TEST_F(HunterWorldUiTest, TheFaintDialogComesAFrameLater) {
  int dialogs = 0;
  hunter->TryShowFaintDialog = HunterActor::Callback([&] { ++dialogs; });
  auto* task = Begin({{"type", "ShowHunterFaintAction"}}, json::array(), hunter);
  stepper.Step();
  EXPECT_EQ(StatusText(task), "Success");
  EXPECT_EQ(dialogs, 0);
  stepper.StepFrames(2);
  EXPECT_EQ(dialogs, 1);
}

TEST_F(HunterWorldUiTest, EveryFieldIsRegistered) {
  ExpectFields("ShowHunterWorldUiAction", {"Duration", "worldUIShowType", "worldUIIconType", "ShowBg", "offset", "hatPath",
                                           "pointPath", "circleIconPointPath", "progressPointPath", "circleEnd"});
  ExpectFields("ShowHunterFaintAction", {});
}

}  // namespace
}  // namespace huntvehicle
