/*
 * Checks the tween package by creating tweens, stepping frames of a fixed length and comparing
 * values, callbacks and handle state. A tween takes no step when it is created; it moves in the
 * Tweens phase of a stepped frame, where it reads its start value, applies its ease and finally
 * calls OnComplete. The tests cover builders for transforms, accessors and UI, lookup by target,
 * sequences, and lost targets. Step lengths are mostly powers of two, so their sums are exact and
 * a tween ends on the expected frame.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/packages/Easing.h"
#include "platform/packages/Tween.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using pkg::Ease;
using pkg::Tween;
using pkg::Tweens;

// Exact comparison: the builders must land on their end value, not near it.
void ExpectExactly(const Vector3& actual, const Vector3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// Starts a tween from its first Update.
struct Maker : engine::Behaviour {
  ENGINE_COMPONENT(Maker, engine::Behaviour)
  float* value = nullptr;
  // Update runs every frame, so this flag keeps the component to a single tween.
  bool made = false;
  void Update() override {
    if (made) return;
    made = true;
    // The lambdas copy the pointer held in value rather than capturing the component, so the tween
    // does not depend on the Maker.
    pkg::Tweens::To([v = value] { return *v; }, [v = value](float x) { *v = x; }, 1, 1).SetEase(Ease::Linear);
  }
};

// Holds the frame stepper as a member, so each test begins with a fresh one and with no tweens.
struct TweenTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  Transform* Make(const char* name, const Vector3& at = Vector3(0, 0, 0)) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(at);
    return t;
  }
};

TEST_F(TweenTest, EveryTransformBuilderEndsExactlyOnItsValueThenCallsOnCompleteOnce) {
  struct Case {
    const char* name;
    std::function<Tween(Transform*)> build;
    std::function<Vector3(Transform*)> read;
    Vector3 expected;
  };
  // Three different coordinates, so a single-axis builder that disturbs another axis is noticed:
  // MoveX to 0.7 must give (0.7, 2, 3).
  const Vector3 start(1, 2, 3);
  const std::vector<Case> cases = {
      {"Move", [](Transform* t) { return Tweens::Move(t, {0.3f, -7.1f, 9.9f}, 1); },
       [](Transform* t) { return t->position(); }, {0.3f, -7.1f, 9.9f}},
      {"LocalMove", [](Transform* t) { return Tweens::LocalMove(t, {5.7f, 0, -1}, 1); },
       [](Transform* t) { return t->localPosition(); }, {5.7f, 0, -1}},
      {"MoveX", [](Transform* t) { return Tweens::MoveX(t, 0.7f, 1); }, [](Transform* t) { return t->position(); },
       {0.7f, 2, 3}},
      {"MoveY", [](Transform* t) { return Tweens::MoveY(t, 0.7f, 1); }, [](Transform* t) { return t->position(); },
       {1, 0.7f, 3}},
      {"MoveZ", [](Transform* t) { return Tweens::MoveZ(t, 0.7f, 1); }, [](Transform* t) { return t->position(); },
       {1, 2, 0.7f}},
      {"LocalMoveX", [](Transform* t) { return Tweens::LocalMoveX(t, -0.1f, 1); },
       [](Transform* t) { return t->localPosition(); }, {-0.1f, 2, 3}},
      {"LocalMoveY", [](Transform* t) { return Tweens::LocalMoveY(t, -0.1f, 1); },
       [](Transform* t) { return t->localPosition(); }, {1, -0.1f, 3}},
      {"LocalMoveZ", [](Transform* t) { return Tweens::LocalMoveZ(t, -0.1f, 1); },
       [](Transform* t) { return t->localPosition(); }, {1, 2, -0.1f}},
      {"Scale", [](Transform* t) { return Tweens::Scale(t, {0.1f, 2.3f, 4}, 1); },
       [](Transform* t) { return t->localScale(); }, {0.1f, 2.3f, 4}},
      {"Scale(float)", [](Transform* t) { return Tweens::Scale(t, 0.3f, 1); },
       [](Transform* t) { return t->localScale(); }, {0.3f, 0.3f, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make(c.name, start);
    std::vector<Vector3> atComplete;
    // OutBack overshoots its goal before settling, so landing exactly on the end value is not a
    // by-product of the curve's path. The callback records the value at the moment it runs.
    Tween tween = c.build(t).SetEase(Ease::OutBack).OnComplete([&] { atComplete.push_back(c.read(t)); });
    // Seven steps of 0.125 make 0.875 of the one second, so the tween must still be active; the
    // eighth step reaches exactly 1.
    stepper.StepFrames(7, 0.125);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(atComplete.empty());
    stepper.Step(0.125);
    ASSERT_EQ(atComplete.size(), 1u);
    ExpectExactly(atComplete[0], c.expected);  // already set when OnComplete runs
    EXPECT_FALSE(tween.IsActive());
    // Further frames would expose a second OnComplete call or a value that keeps moving.
    stepper.StepFrames(3);
    EXPECT_EQ(atComplete.size(), 1u);
    ExpectExactly(c.read(t), c.expected);
  }
}

TEST_F(TweenTest, ToDrivesFloatsVectorsAndColoursThroughTheirAccessors) {
  float f = 2;
  Vector2 v2(0, 0);
  Vector3 v3(1, 1, 1);
  engine::Color color(0, 0, 0, 1);
  Tweens::To([&] { return f; }, [&](float x) { f = x; }, 10, 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(4, -4), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(3, 5, 9), 1).SetEase(Ease::Linear);
  Tweens::To([&] { return color; }, [&](engine::Color x) { color = x; }, engine::Color(1, 0.5f, 0.25f, 0), 1)
      .SetEase(Ease::Linear);
  // Halfway on a linear ease: 2 to 10 gives 6, 1 to 9 gives 5, and alpha from 1 to 0 gives 0.5.
  stepper.Step(0.5);
  EXPECT_FLOAT_EQ(f, 6);
  EXPECT_FLOAT_EQ(v2.x, 2);
  EXPECT_FLOAT_EQ(v3.z, 5);
  EXPECT_FLOAT_EQ(color.g, 0.25f);
  EXPECT_FLOAT_EQ(color.a, 0.5f);
  stepper.Step(0.5);
  EXPECT_EQ(f, 10);
  EXPECT_EQ(v2.y, -4);
  EXPECT_EQ(v3.y, 5);
  EXPECT_EQ(color.b, 0.25f);
}

TEST_F(TweenTest, TweensStepInCreationOrderAndANewOneTakesThisFramesStep) {
  std::vector<std::string> order;
  float a = 0, b = 0, late = 0;
  // Each setter also notes its letter, so order records the sequence in which the tweens were
  // stepped.
  Tweens::To([&] { return a; }, [&](float x) { a = x, order.push_back("a"); }, 1, 1);
  Tweens::To([&] { return b; }, [&](float x) { b = x, order.push_back("b"); }, 1, 1);
  stepper.Step(0.125);
  EXPECT_THAT(order, ::testing::ElementsAre("a", "b"));

  // Made in Update of the next frame: it steps in that frame's Tweens phase with that frame's dt.
  auto* maker = GameObject::Create("maker")->AddComponent<Maker>();
  maker->value = &late;
  // One second from 0 to 1 with a 0.25 step gives 0.25. If the new tween waited for the next
  // frame, late would still be 0.
  stepper.Step(0.25);
  EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTest, EasesMatchTheEasingFunctionsAtEveryStep) {
  struct Case {
    Ease ease;
    // Called below with the elapsed time, a start of 0, a change of 1 and a duration of 2, so it
    // returns the eased fraction.
    float (*fn)(float, float, float, float);
  };
  const Case cases[] = {
      {Ease::Unset, &pkg::Easing::Quad::easeOut},  // the package default
      {Ease::Linear, &pkg::Easing::Linear},
      {Ease::InSine, &pkg::Easing::Sine::easeIn},
      {Ease::InOutCubic, &pkg::Easing::Cubic::easeInOut},
      {Ease::OutQuint, &pkg::Easing::Quint::easeOut},
      {Ease::InOutExpo, &pkg::Easing::Expo::easeInOut},
      {Ease::InCirc, &pkg::Easing::Circ::easeIn},
      {Ease::OutBounce, &pkg::Easing::Bounce::easeOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(pkg::EaseName(c.ease)));
    float value = 3;
    Tweens::To([&] { return value; }, [&](float x) { value = x; }, 7, 2).SetEase(c.ease);
    for (int frame = 1; frame < 16; ++frame) {
      stepper.Step(0.125);
      // The value runs from 3 to 7, hence 3 + 4 * fraction. For Linear at frame 8, one of two
      // seconds has passed and the value is 5.
      EXPECT_NEAR(value, 3 + 4 * c.fn(frame * 0.125f, 0, 1, 2), 1e-5f) << "frame " << frame;
    }
    // The sixteenth step reaches two seconds, where the result must equal 7 exactly rather than
    // within the tolerance used before.
    stepper.Step(0.125);
    EXPECT_EQ(value, 7);
  }
}

TEST_F(TweenTest, EaseNamesRoundTrip) {
  for (const auto& [name, ease] : pkg::kEaseNames) {
    EXPECT_EQ(pkg::EaseName(ease), name);
    EXPECT_EQ(pkg::EaseFromName(name), ease);
  }
  EXPECT_EQ(pkg::EaseFromName("OutQuadratic"), std::nullopt);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedTakenAtTheFirstStep) {
  Transform* t = Make("runner", {0, 0, 0});
  // With SetSpeedBased the third argument, 4, is read as units per second instead of seconds.
  Tween tween = Tweens::Move(t, {0, 0, 10}, 4).SetSpeedBased().SetEase(Ease::Linear);
  t->SetPosition({0, 0, 2});  // moved before the first step: the distance is 8, not 10
  stepper.Step(0.5);
  // The distance of 8 at speed 4 takes 2 seconds. After 0.5 seconds the runner has gone from 2 to
  // 4, and three more steps use up the rest.
  EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
  EXPECT_FLOAT_EQ(t->position().z, 4.0f);
  stepper.StepFrames(3, 0.5);
  EXPECT_EQ(t->position().z, 10.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, NoSpeedOrNoDurationCompletesAtTheFirstStep) {
  struct Case {
    const char* name;
    float duration;
    bool speedBased;
  };
  // The same number serves as duration or speed depending on the flag; zero and negative values
  // must end the tween rather than divide by zero or run forever.
  const Case cases[] = {{"duration 0", 0, false},
                        {"negative duration", -1, false},
                        {"speed 0", 0, true},
                        {"negative speed", -3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make(c.name);
    int completed = 0;
    Tween tween = Tweens::MoveX(t, 5, c.duration).OnComplete([&] { ++completed; });
    // Set after creation and after OnComplete, which still counts because the duration is worked
    // out at the first step.
    if (c.speedBased) tween.SetSpeedBased();
    EXPECT_EQ(t->position().x, 0.0f) << "nothing happens before the Tweens phase";
    stepper.Step(0.0625);
    EXPECT_EQ(t->position().x, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, KillStopsSilentlyWhileKillWithCompleteAndCompleteJumpToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> act;
    float expectedX;
    int expectedCalls;
  };
  // After 0.5 of 2 seconds x is 2.5. A plain Kill leaves it there without a callback, while the
  // other two go to 10 and call back once.
  const std::vector<Case> cases = {
      {"Kill()", [](Tween& t) { t.Kill(); }, 2.5f, 0},
      {"Kill(true)", [](Tween& t) { t.Kill(true); }, 10.0f, 1},
      {"Complete()", [](Tween& t) { t.Complete(); }, 10.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make(c.name);
    int calls = 0;
    Tween tween = Tweens::MoveX(t, 10, 2).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    stepper.Step(0.5);
    c.act(tween);
    EXPECT_FALSE(tween.IsActive());
    // Four more seconds exceed the tween's whole length, so a killed tween that was still being
    // stepped would show up as a moved x.
    stepper.StepFrames(8, 0.5);
    EXPECT_FLOAT_EQ(t->position().x, c.expectedX);
    EXPECT_EQ(calls, c.expectedCalls);
    // The handle outlives its tween, and calls on it must not fire the callback again.
    tween.Complete();  // on an inactive handle: nothing
    tween.Kill(true);
    EXPECT_EQ(calls, c.expectedCalls);
  }
}

TEST_F(TweenTest, KillAndCompleteByTargetReachOnlyThatTargetsTweens) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int aDone = 0, bDone = 0, customDone = 0;
  float value = 0;
  Tweens::MoveX(a, 4, 1).OnComplete([&] { ++aDone; });
  Tweens::MoveY(a, 4, 1).OnComplete([&] { ++aDone; });
  Tween other = Tweens::MoveX(b, 4, 1).OnComplete([&] { ++bDone; });
  // A tween made by To is given its target explicitly here. Using b's game object while other
  // targets b's transform lets the two be told apart.
  Tween custom = Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1, 1)
                     .SetTarget(b->gameObject())
                     .OnComplete([&] { ++customDone; });
  stepper.Step(0.125);

  // Returns how many tweens it reached: both moves of a, whose x and y jump to 4.
  EXPECT_EQ(Tweens::Complete(a), 2);
  EXPECT_EQ(aDone, 2);
  EXPECT_EQ(a->position(), Vector3(4, 4, 0));
  EXPECT_EQ(Tweens::Kill(b->gameObject()), 1) << "the object is its own target, apart from its transform";
  EXPECT_FALSE(custom.IsActive());
  EXPECT_TRUE(other.IsActive());
  // Passing true finishes the tween before removing it, so bDone rises; custom was killed without
  // it, so customDone stays 0.
  EXPECT_EQ(Tweens::Kill(b, true), 1);
  EXPECT_EQ(bDone, 1);
  EXPECT_EQ(customDone, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetOrTransformIsDestroyedStopsSilently) {
  testsupport::LogCapture log;
  Transform* moved = Make("moved");
  Transform* owner = Make("owner");
  int calls = 0;
  float value = 0;
  Tween move = Tweens::Move(moved, {9, 9, 9}, 1).OnComplete([&] { ++calls; });
  Tween to = Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1, 1)
                 .SetTarget(owner)
                 .OnComplete([&] { ++calls; });
  stepper.Step(0.25);
  const float frozen = value;
  engine::DestroyImmediate(moved->gameObject());
  // One target is destroyed at once and the other through Destroy, so both routes are covered. For
  // the second, the final value is only bounded, between frozen and 1, and not pinned to an exact
  // number.
  engine::Destroy(owner->gameObject());
  // 2.5 more seconds would be enough for both one-second tweens to finish and call back if they
  // were still running.
  stepper.StepFrames(10, 0.25);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(to.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_LT(value, 1.0f) << "the value stays near where the target died";
  EXPECT_GE(value, frozen);
  EXPECT_TRUE(log.Entries(engine::ELogLevel::Warning).empty());
  log.ExpectNoErrors();
}

TEST_F(TweenTest, UnscaledTweensMoveAtATimeScaleOfZero) {
  // Scaled time now stands still, so the tween marked with SetUpdate(true) is the one expected to
  // move.
  engine::Time::SetTimeScale(0);
  Transform* scaled = Make("scaled");
  Transform* unscaled = Make("unscaled");
  Tweens::MoveX(scaled, 1, 1).SetEase(Ease::Linear);
  Tween u = Tweens::MoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  stepper.Step(0.5);
  EXPECT_EQ(scaled->position().x, 0.0f);
  EXPECT_FLOAT_EQ(unscaled->position().x, 0.5f);
  stepper.Step(0.5);
  EXPECT_EQ(unscaled->position().x, 1.0f);
  EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, DelayPauseAndRestart) {
  Transform* t = Make("t");
  // Auto-kill is off because the test restarts the same tween after it has ended.
  Tween tween = Tweens::MoveX(t, 8, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
  stepper.Step(0.25);
  EXPECT_EQ(t->position().x, 0.0f);
  // Of this 0.5 step, 0.25 finishes the delay and 0.25 moves, so x is 8 * 0.25 = 2.
  stepper.Step(0.5);  // 0.25 of delay left, the rest moves
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // A full second passes while paused, more than the 0.75 seconds left, so x staying at 2 shows
  // that the time was not used.
  stepper.StepFrames(4, 0.25);
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
  tween.Play();
  stepper.StepFrames(3, 0.25);
  EXPECT_EQ(t->position().x, 8.0f);
  EXPECT_TRUE(tween.IsActive()) << "auto-kill off keeps it";
  EXPECT_FALSE(tween.IsPlaying());

  // The argument decides whether the delay applies again. With false, a 0.25 step already moves x
  // to 2; with true, the same step is spent waiting.
  tween.Restart(false);
  EXPECT_EQ(t->position().x, 0.0f) << "back to the start value it read";
  stepper.Step(0.25);
  EXPECT_FLOAT_EQ(t->position().x, 2.0f);
  tween.Restart(true);
  stepper.Step(0.25);
  EXPECT_EQ(t->position().x, 0.0f) << "waiting out the delay again";
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ASequencePlaysAppendedTweensAroundAnIntervalAndJoinsInParallel) {
  Transform* t = Make("t");
  Transform* other = Make("other");
  std::vector<std::string> done;
  // Returns a callback that owns a copy of its label but refers to done, so done must outlive the
  // sequence.
  auto note = [&](std::string what) { return [&done, what] { done.push_back(what); }; };
  pkg::Sequence seq = Tweens::Sequence();
  // The timeline is X from 0 to 1, the interval to 1.5, Y from 1.5 to 2.5, and Z from 1.5 to 2
  // because Join starts it together with Y. The total is 2.5 seconds.
  seq.Append(Tweens::MoveX(t, 4, 1).SetEase(Ease::Linear).OnComplete(note("x")))
      .AppendInterval(0.5f)
      .Append(Tweens::MoveY(t, 2, 1).SetEase(Ease::Linear).OnComplete(note("y")))
      .Join(Tweens::MoveZ(other, 6, 0.5f).SetEase(Ease::Linear).OnComplete(note("z")));
  seq.OnComplete(note("sequence"));
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "appended tweens are stepped by their sequence";
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  stepper.Step(0.5);
  EXPECT_FLOAT_EQ(t->position().x, 2);
  stepper.Step(0.5);
  EXPECT_EQ(t->position().x, 4);
  EXPECT_THAT(done, ::testing::ElementsAre("x"));
  stepper.Step(0.5);  // the interval
  EXPECT_EQ(t->position().y, 0);
  EXPECT_EQ(other->position().z, 0);
  // A quarter second into the last part, Y is at 2 * 0.25 = 0.5, and Z, being half as long, is
  // already halfway to 6.
  stepper.Step(0.25);
  EXPECT_FLOAT_EQ(t->position().y, 0.5f);
  EXPECT_FLOAT_EQ(other->position().z, 3.0f) << "joined: starts with the Y move";
  stepper.Step(0.25);
  EXPECT_THAT(done, ::testing::ElementsAre("x", "z"));
  stepper.Step(0.5);
  EXPECT_EQ(t->position(), Vector3(4, 2, 0));
  // Callbacks follow finishing time, not the order of appending, so z comes before y; the sequence
  // reports after its last child.
  EXPECT_THAT(done, ::testing::ElementsAre("x", "z", "y", "sequence"));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, OnCompleteMayStartTheNextTweenAndAThrowingOneIsLogged) {
  testsupport::LogCapture log;
  Transform* t = Make("t");
  // The callback starts a tween and then throws. The exception must not escape the step, and the
  // tween made before the throw must survive.
  Tweens::MoveX(t, 1, 0.25f).OnComplete([t] {
    pkg::Tweens::MoveY(t, 1, 0.25f);
    throw std::runtime_error("listener failed");
  });
  stepper.Step(0.25);
  EXPECT_EQ(t->position().x, 1.0f);
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 1u);
  // The new tween is 0.25 seconds long and gets the whole 0.25 step, so it finishes in the same
  // frame.
  EXPECT_EQ(t->position().y, 1.0f) << "the tween made in OnComplete took its first step in this frame's phase";
}

TEST_F(TweenTest, EachEngineStartsWithoutTweens) {
  Tween kept = Tweens::MoveX(Make("t"), 1, 10);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  {
    // A second stepper nested inside the first has its own empty set of tweens; once it is gone,
    // the outer tween must still be active.
    testsupport::FrameStepper inner;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, SteppingTweensAllocatesNothingInTheSteadyState) {
  std::vector<Tween> tweens;
  float values[50] = {};
  // Durations of 500 and 1000 seconds keep every tween from finishing during the measurement, so
  // completion work does not enter the count.
  for (int i = 0; i < 200; ++i) tweens.push_back(Tweens::Move(Make("t"), {float(i), 1, 2}, 1000));
  for (float& v : values)
    tweens.push_back(Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1000).SetEase(Ease::InOutElastic));
  pkg::Sequence seq = Tweens::Sequence();
  seq.Append(Tweens::MoveX(Make("s"), 5, 500)).AppendInterval(1).Append(Tweens::MoveY(Make("s2"), 5, 500));
  // Lets the tweens take their first steps, where start values are read, before allocations are
  // counted.
  stepper.StepFrames(3);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame) stepper.Step(0.125);
    // The count is taken inside the block and compared outside it, so the assertion's own
    // allocations are not measured.
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  for (const Tween& t : tweens) EXPECT_TRUE(t.IsPlaying());
}

namespace ui {

using engine::CanvasGroup;
using engine::Graphic;
using engine::RectTransform;

struct UiTweenTest : TweenTest {
  RectTransform* MakeRect(const char* name) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name)->transform());
    // A known start for the tables below: position (10, 20) and size (100, 50).
    rt->SetAnchoredPosition({10, 20});
    rt->SetSizeDelta({100, 50});
    return rt;
  }
};

// Each builder halfway (linear) and at its end, read as a row of numbers.
TEST_F(UiTweenTest, EveryUiBuilderPassesHalfwayAndEndsExactlyOnItsValue) {
  struct Case {
    const char* name;
    std::function<Tween(RectTransform*)> build;
    std::function<std::vector<float>(RectTransform*)> read;
    std::vector<float> halfway, end;
  };
  auto anchored = [](RectTransform* r) { return std::vector<float>{r->anchoredPosition().x, r->anchoredPosition().y}; };
  auto color = [](RectTransform* r) {
    const engine::Color c = r->GetComponent<Graphic>()->color();
    return std::vector<float>{c.r, c.g, c.b, c.a};
  };
  // Halfway values follow from the start: AnchorPos from (10, 20) to (30, -20) passes (20, 0), and
  // a white graphic going to (0, 0.5, 1, 0) passes (0.5, 0.75, 1, 0.5).
  const std::vector<Case> cases = {
      {"AnchorPos", [](RectTransform* r) { return Tweens::AnchorPos(r, {30, -20}, 1); }, anchored, {20, 0}, {30, -20}},
      {"AnchorPosX", [](RectTransform* r) { return Tweens::AnchorPosX(r, -30, 1); }, anchored, {-10, 20}, {-30, 20}},
      {"AnchorPosY", [](RectTransform* r) { return Tweens::AnchorPosY(r, 60, 1); }, anchored, {10, 40}, {10, 60}},
      {"SizeDelta", [](RectTransform* r) { return Tweens::SizeDelta(r, {300, 0}, 1); },
       [](RectTransform* r) { return std::vector<float>{r->sizeDelta().x, r->sizeDelta().y}; }, {200, 25}, {300, 0}},
      {"Color", [](RectTransform* r) { return Tweens::Color(r->GetComponent<Graphic>(), {0, 0.5f, 1, 0}, 1); }, color,
       {0.5f, 0.75f, 1, 0.5f}, {0, 0.5f, 1, 0}},
      {"Fade(graphic)", [](RectTransform* r) { return Tweens::Fade(r->GetComponent<Graphic>(), 0.2f, 1); }, color,
       {1, 1, 1, 0.6f}, {1, 1, 1, 0.2f}},
      {"Fade(group)", [](RectTransform* r) { return Tweens::Fade(r->GetComponent<CanvasGroup>(), 0, 1); },
       [](RectTransform* r) { return std::vector<float>{r->GetComponent<CanvasGroup>()->alpha}; }, {0.5f}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = MakeRect(c.name);
    // Each rect gets both components, so whichever builder the case uses finds the one it needs.
    rt->gameObject()->AddComponent<Graphic>();
    rt->gameObject()->AddComponent<CanvasGroup>();
    int completed = 0;
    Tween tween = c.build(rt).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    stepper.Step(0.5);
    // Halfway values may differ by rounding, so they are compared as floats; the end row further
    // down must match exactly.
    EXPECT_THAT(c.read(rt), testing::Pointwise(testing::FloatEq(), c.halfway));
    stepper.Step(0.5);
    EXPECT_EQ(c.read(rt), c.end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(UiTweenTest, KillAndCompleteFindUiTweensByTheirTargetAndALostTargetStopsSilently) {
  testsupport::LogCapture log;
  RectTransform* rt = MakeRect("rt");
  auto* graphic = rt->gameObject()->AddComponent<Graphic>();
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  Tweens::AnchorPos(rt, {0, 0}, 1);
  Tweens::SizeDelta(rt, {0, 0}, 1);
  Tween fade = Tweens::Fade(graphic, 0, 1);
  Tween groupFade = Tweens::Fade(group, 0, 1);
  stepper.Step(0.25);
  // Finds the two tweens aimed at the rect. The fades target components on the same object and are
  // not touched, as the next checks show.
  EXPECT_EQ(Tweens::Complete(rt), 2);
  EXPECT_EQ(rt->sizeDelta(), Vector2(0, 0));
  EXPECT_EQ(Tweens::Kill(graphic), 1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(groupFade.IsActive());
  EXPECT_EQ(Tweens::Kill(group, true), 1);
  EXPECT_EQ(group->alpha, 0.0f);

  // Another writer's colour survives a fade, which changes the alpha alone.
  Tween lost = Tweens::Fade(graphic, 0, 1).SetEase(Ease::Linear);
  // Written after the tween was made but before its first step. The earlier fade had left alpha
  // below 1, so reaching 0.5 halfway shows that the start alpha is read at the first step.
  graphic->SetColor({1, 0, 0, 1});
  stepper.Step(0.5);
  EXPECT_EQ(graphic->color().r, 1.0f);
  EXPECT_EQ(graphic->color().g, 0.0f);
  EXPECT_FLOAT_EQ(graphic->color().a, 0.5f);
  // Removes the component alone; its game object stays, and the tween must still notice that its
  // target is gone.
  engine::DestroyImmediate(graphic);
  stepper.StepFrames(4);
  EXPECT_FALSE(lost.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  log.ExpectNoErrors();

  EXPECT_FALSE(Tweens::AnchorPos(nullptr, {0, 0}, 1).IsActive());
  // The cast selects the CanvasGroup overload, since a bare nullptr could also mean a Graphic.
  // Each null target logs one error and yields an inactive tween.
  EXPECT_FALSE(Tweens::Fade(static_cast<CanvasGroup*>(nullptr), 0, 1).IsActive());
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u);
}

// 8.109 types at 20 code points a second, tags included, each tag appearing whole.
TEST_F(UiTweenTest, TextTypesCodePointsWithTagsWholeAndSpeedBasedCountsEveryCodePoint) {
  auto* text = MakeRect("text")->gameObject()->AddComponent<engine::Text>();
  text->SetText("old words");
  // The opening tag is 12 code points, "Hi" is 2, the closing tag 8 and " there" 6.
  const std::string full = "<color=#ff0>Hi</color> there";  // 28 code points
  int completed = 0;
  Tween typing = Tweens::Text(text, full, 20).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  struct Step {
    double dt;
    // Multiply the summed time by 20: 0.6875 seconds gives 13.75, the 12 of the tag plus "H". At
    // 1.0625 seconds, 21.25 is still inside the closing tag that ends at 22, so the text does not
    // change in that step.
    const char* shown;  // 20 code points a second
  } steps[] = {
      {0.125, "<color=#ff0>"},  // 2.5 code points reach into the tag
      {0.5625, "<color=#ff0>H"},
      {0.125, "<color=#ff0>Hi</color>"},
      {0.25, "<color=#ff0>Hi</color>"},
      {0.125, "<color=#ff0>Hi</color> "},
      {0.125, "<color=#ff0>Hi</color> the"},
  };
  for (const Step& st : steps) {
    stepper.Step(st.dt);
    EXPECT_EQ(text->text(), st.shown);
  }
  // Tags count towards the duration even though they appear at once: 28 code points at 20 a second
  // take 1.4 seconds.
  EXPECT_FLOAT_EQ(typing.Duration(), 28.0f / 20.0f);
  EXPECT_EQ(completed, 0);
  stepper.Step(0.125);
  EXPECT_EQ(text->text(), full);
  EXPECT_EQ(completed, 1);

  // Code points, not bytes; a tag-like text that is no tag is typed letter by letter.
  Tweens::Text(text, "\u00e9\U0001F600<x>", 1).SetEase(Ease::Linear);
  // Five code points in one second, so 0.625 seconds gives 3.125 and three are shown. Counting
  // bytes would cut differently, as the first two take more than one byte each.
  stepper.Step(0.625);
  EXPECT_EQ(text->text(), "\u00e9\U0001F600<");
  EXPECT_EQ(Tweens::Complete(text), 1);
  EXPECT_EQ(text->text(), "\u00e9\U0001F600<x>");

  // Kill by the text leaves what was typed; a restart puts the old text back first.
  Tween restarted = Tweens::Text(text, "abcd", 1).SetEase(Ease::Linear).SetAutoKill(false);
  stepper.Step(0.5);
  EXPECT_EQ(text->text(), "ab");
  // Shows at once, without a step, the text that was there before the tween began.
  restarted.Restart();
  EXPECT_EQ(text->text(), "\u00e9\U0001F600<x>");
  EXPECT_EQ(Tweens::Kill(text), 1);
  Tweens::Text(text, "abcd", 1).SetEase(Ease::Linear);
  stepper.Step(0.25);
  // A quarter of a second types one of the four letters, and Kill neither finishes the text nor
  // restores the old one.
  EXPECT_EQ(Tweens::Kill(text), 1);
  EXPECT_EQ(text->text(), "a");
}

}  // namespace ui

}  // namespace
