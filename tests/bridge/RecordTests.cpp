/*
 * Checks the parameter records that the bridge hands to UI callbacks, from C++ and from scripts.
 * The tests cover what a record does when its callback is missing, what a finish callback
 * receives, and whether a record crosses into scripts as a copy or as the same object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeFixture.h"

namespace bridgetest {
namespace {

using namespace HuntGame;

class RecordTest : public BridgeFixture {};

// Leaving out the argument must deliver an empty string, not null or undefined, on both sides. The
// script records typeof with the value, so the two calls join to "string:" and "string:x".
TEST_F(RecordTest, CircleFinishWithoutTextPassesTheEmptyString) {
  std::vector<Text> seen;
  CircleParam circle(
      {}, 1, [&](std::string s) { seen.emplace_back(std::move(s)); }, {}, engine::Vector3());
  circle.Finish();
  circle.Finish("done");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "");
  EXPECT_EQ(seen[1], "done");
  env().Eval(
      "globalThis.got = []; globalThis.c = new HG.CircleParam(null, 1, (s) => got.push(typeof s + ':' + s), null, "
      "{x: 0, y: 0, z: 0}); c.Finish(); c.Finish('x'); c.ClickSpeedUp('icon', 2);");
  EXPECT_EQ(Run("got.join()"), "string:,string:x");
}

// The records are default-constructed in C++ and built with null callbacks in the script. Any
// exception in the script would make Run return its message in place of 'quiet'.
TEST_F(RecordTest, OperationsWithoutTheirCallbackDoNothing) {
  CircleParam circle;
  circle.Finish();
  circle.ClickSpeedUp("icon", 1);
  circle.CloseAction();
  AimParam aim;
  aim.OnShowOrHideUI(true);
  aim.CloseUI();
  NewFpsAnimalParam card;
  card.CloseUI();
  ProgressBarParam bar;
  bar.Finish();
  EmotionParam emotion;
  emotion.Finish();
  EXPECT_EQ(Run(R"((() => {
    new HG.CircleParam(null, 1, null, null, {x: 0, y: 0, z: 0}).CloseAction();
    new HG.AimParam(null, 1, {x: 0, y: 0, z: 0}, null, 1, 2, 3).CloseUI();
    new HG.NewFpsAnimalParam(null, {x: 0, y: 0, z: 0}).CloseUI();
    new HG.ProgressBarParam(null, 'e', 1, null).Finish();
    new HG.EmotionParam(null, 'e', 1, null).Finish();
    return 'quiet';
  })())"),
            "quiet");
  log.ExpectNoErrors();
}

TEST_F(RecordTest, CopiesOfValueRecordsShareTheirCallback) {
  // The callbacks add 1 and 10, so 11 proves that each ran exactly once through its copy.
  int finished = 0;
  ProgressBarParam bar({}, "e", 1, [&] { ++finished; });
  ProgressBarParam copy = bar;
  copy.Finish();
  EmotionParam emotion({}, "e", 1, [&] { finished += 10; });
  EmotionParam emotionCopy = emotion;
  emotionCopy.Finish();
  EXPECT_EQ(finished, 11);
  EXPECT_TRUE(emotion.showBg);
  // Passed to the scripts, the record is a copy whose Finish runs the same script function.
  env().Eval("globalThis.runs = 0; B.ProgressBarAction = (p) => { globalThis.kept = p; };");
  // The record is kept past the call that delivered it, and both later calls must still reach the
  // script function.
  env().Eval("B.ProgressBar(null, 'e', 1, () => runs++); kept.Finish(); kept.Finish();");
  EXPECT_EQ(Run("runs"), "2");
}

// The aim record is shared: C++ runs the OnClose a script set on it, and the script sees the
// AnimalCardId written from C++. The CustomStr record is passed by value, so the script's change
// stays in its own copy.
TEST_F(RecordTest, SharedRecordsKeepOneObjectWhileValueRecordsAreCopied) {
  // This first call runs with no handler assigned; the record used below comes from the second.
  auto aim = TSBridge::ShowAimUI({}, 2, engine::Vector3(), {}, 5, 1.5f, 2);
  env().Eval("B.AimUIAction = (p) => { globalThis.aim = p; p.OnClose = () => { globalThis.closed = true; }; };");
  aim = TSBridge::ShowAimUI({}, 2, engine::Vector3(), {}, 5, 1.5f, 2);
  aim->CloseUI();
  EXPECT_EQ(Run("closed"), "true");
  aim->AnimalCardId = 77;
  EXPECT_EQ(Run("aim.AnimalCardId"), "77");

  env().Eval("B.CustomStrUiAction = (p) => { p.Str = 'changed'; globalThis.str = p; };");
  StrColorParam sent("original", engine::Color(), engine::Color(), {}, engine::Vector3());
  TSBridge::CustomStrUiAction(sent);
  EXPECT_EQ(sent.Str, "original");
  EXPECT_EQ(Run("str.Str"), "changed");
}

}  // namespace
}  // namespace bridgetest
