/*
 * Checks timeline parsing and the PlayableDirector that plays the result, mostly by stepping
 * frames and reading the director's time and the signals heard. A signal goes from a marker
 * through the SignalReceiver, which maps its name to a method name, to Handler, which logs it and
 * may pause, stop or freeze the director in the middle of a step. Make puts these components on
 * one object, since Handler looks for the director beside itself. Step lengths are binary
 * fractions, so the times add up without rounding.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/SignalReceiver.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::DirectorWrapMode;
using engine::GameObject;
using engine::PlayableDirector;
using engine::PlayState;
using engine::SignalArgument;
using engine::TimelineAsset;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Cuts the timeline example out of the documentation, so the documented format is parsed as
// readers see it. It returns an empty string when the variable is unset, the file cannot be read
// or the example is not found, and parsing that then fails the calling test.
std::string DocTimeline() {
  const char* root = std::getenv("HUNT_SOURCE_DIR");
  if (root == nullptr) return {};
  std::ifstream in(std::string(root) + "/docs/animation-assets.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  // The search for the code block starts at the table entry that names the format, which skips
  // earlier JSON examples. If the entry is absent, the inner find gives npos, the outer one does
  // too, and the check below catches it.
  const auto start = doc.find("```json\n", doc.find("hunt-timeline/1\"` |"));
  if (start == std::string::npos) return {};
  // The opening fence, with its language name and line break, is 8 characters long; the text runs
  // from there to the next fence.
  return doc.substr(start + 8, doc.find("```", start + 8) - start - 8);
}

// Parses a timeline that is meant to be correct. The expectations do not end the test, so the
// result can be null after a failure.
std::shared_ptr<TimelineAsset> Timeline(const std::string& text) {
  auto parsed = TimelineAsset::Parse(text, "Guide.playable");
  EXPECT_THAT(parsed.errors, IsEmpty());
  EXPECT_THAT(parsed.warnings, IsEmpty());
  return parsed.asset;
}

// Markers at 1, 1, 2 and 3 s on two tracks; 4 s long.
const char* kSignals = R"({"format": "hunt-timeline/1", "duration": 4, "tracks": [
  {"name": "A", "type": "Signal", "markers": [{"time": 1, "signal": "one"}, {"time": 3, "signal": "three"}]},
  {"name": "B", "type": "Signal", "markers": [{"time": 2, "signal": "two"}, {"time": 1, "signal": "oneB"}]}]})";

// Records the signals; pauses, stops or freezes the director on the methods so named.
struct Handler : engine::Behaviour, engine::ITimelineSignalHandler {
  ENGINE_COMPONENT(Handler, engine::Behaviour)
  std::vector<std::string> heard;
  // Writes each call as method(argument)@time, for example "Number(7)@2.00"; a signal without an
  // argument has no brackets.
  void OnSignal(std::string_view method, const SignalArgument& argument) override {
    // The director is looked up at each signal, so a copy made from a template finds its own and
    // not the template's.
    auto* d = gameObject()->GetComponent<PlayableDirector>();
    std::string line(method);
    if (argument.kind == SignalArgument::Kind::Text) line += "(" + argument.text + ")";
    if (argument.kind == SignalArgument::Kind::Number) line += "(" + std::to_string(static_cast<int>(argument.number)) + ")";
    if (argument.kind == SignalArgument::Kind::Object)
      line += "(" + (argument.object.Get() ? argument.object.Get()->name : std::string("dead")) + ")";
    // The entry is written before the director is touched, because Stop sets the time back to 0
    // and the log would then lose the marker's time. Four characters of "1.000000" leave "1.00".
    heard.push_back(line + "@" + std::to_string(d->time()).substr(0, 4));
    if (method == "Pause") d->Pause();
    if (method == "Stop") d->Stop();
    // A root speed of 0 holds the time while the director still counts as playing, unlike Pause.
    if (method == "Freeze") d->playableGraph().GetRootPlayable(0).SetSpeed(0);
  }
};

struct TimelineTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;

  // A director with a receiver mapping each signal to `method`, not yet playing.
  PlayableDirector* Make(const std::string& text, std::vector<std::pair<std::string, std::string>> entries = {}) {
    auto* go = GameObject::Create("guide");
    // The object stays inactive while its components are added and filled in, so they wake up with
    // the asset, playOnAwake and the entries already set.
    go->SetActive(false);
    auto* d = go->AddComponent<PlayableDirector>();
    d->playableAsset = Timeline(text);
    d->playOnAwake = false;
    auto* receiver = go->AddComponent<engine::SignalReceiver>();
    // The empty third value means that the signal carries no argument.
    for (auto& [signal, method] : entries) receiver->entries.push_back({signal, method, {}});
    handler = go->AddComponent<Handler>();
    go->SetActive(true);
    return d;
  }
  Handler* handler = nullptr;
};

// The output list follows the track order, and the output type tells what kind of object a track
// can be bound to. The expected values mirror the documented example, so a change to that example
// has to be matched here.
TEST_F(TimelineTest, TheDocumentedTimelineListsItsTracksAsBindings) {
  auto asset = Timeline(DocTimeline());
  // Ends the test here if the example was not found or did not parse; the lines below would read
  // through a null pointer.
  ASSERT_NE(asset, nullptr);
  EXPECT_DOUBLE_EQ(asset->duration(), 4.0) << "the end of the last clip";
  ASSERT_EQ(asset->outputs().size(), 3u);
  EXPECT_EQ(asset->outputs()[0].streamName, "Animation Track (1)");
  EXPECT_TRUE(asset->outputs()[0].sourceObject->IsAnimationTrack());
  EXPECT_EQ(asset->outputs()[0].outputTargetType, engine::TrackOutputType::Animator);
  EXPECT_EQ(asset->outputs()[1].outputTargetType, engine::TrackOutputType::GameObject);
  EXPECT_EQ(asset->outputs()[2].outputTargetType, engine::TrackOutputType::None);
  EXPECT_EQ(asset->tracks()[0]->clips[0].asset.type, "AnimationPlayableAsset");
  EXPECT_EQ(asset->tracks()[0]->clips[0].asset.fields["clip"], "Fly");
  ASSERT_EQ(asset->markers().size(), 2u);
  EXPECT_EQ(asset->markers()[1].marker->signal, "PopUp");
}

// Each faulty document must give no asset and exactly one error, which names the place by a JSON
// pointer such as /tracks/0/output. A number too large for a double, 1e400, counts as invalid JSON
// and not as a bad duration.
TEST_F(TimelineTest, EveryTimelineErrorIsNamedByPointer) {
  const std::pair<std::string, std::string> rows[] = {
      {"[1, 2", "Timeline asset Guide.playable at (document): invalid JSON: "},
      {R"({"format": "hunt-animator/1"})",
       "Timeline asset Guide.playable at /format: unsupported format \"hunt-animator/1\", expected \"hunt-timeline/1\""},
      {R"({"format": "hunt-timeline/1", "tracks": [{"name": "A", "output": "Camera"}]})",
       "Timeline asset Guide.playable at /tracks/0/output: unknown output \"Camera\", expected Animator, GameObject or None"},
      {R"({"format": "hunt-timeline/1", "tracks": [{"name": "A", "clips": [{"start": "0", "duration": 1}]}]})",
       "Timeline asset Guide.playable at /tracks/0/clips/0/start: start: expected a number, got \"0\""},
      {R"({"format": "hunt-timeline/1", "tracks": [{"name": "A", "markers": [{"time": -1, "signal": "s"}]}]})",
       "Timeline asset Guide.playable at /tracks/0/markers/0/time: time: 0 or more seconds"},
      {R"({"format": "hunt-timeline/1", "duration": 1e400})", "Timeline asset Guide.playable at (document): invalid JSON: "},
      {R"({"format": "hunt-timeline/1", "tracks": {}})",
       "Timeline asset Guide.playable at /tracks: tracks: expected a list, got {}"},
  };
  for (const auto& [text, message] : rows) {
    auto parsed = TimelineAsset::Parse(text, "Guide.playable");
    EXPECT_EQ(parsed.asset, nullptr) << text;
    ASSERT_EQ(parsed.errors.size(), 1u) << text << ": " << ::testing::PrintToString(parsed.errors);
    // Just the start of the message is compared, because the rows for invalid JSON end where the
    // parser's own wording begins.
    EXPECT_EQ(parsed.errors[0].substr(0, message.size()), message) << text;
  }
}

// The event marks the change from playing or paused to stopped, so it comes once per run, whether
// the end or a call to Stop caused it.
TEST_F(TimelineTest, StoppedIsRaisedOnceAtTheEndAndOnStopButNeverWhenStopped) {
  auto* d = Make(kSignals);
  int stops = 0;
  d->stopped.AddListener([&](PlayableDirector* who) {
    EXPECT_EQ(who, d);
    ++stops;
  });
  d->Stop();
  EXPECT_EQ(stops, 0) << "a stopped director";
  d->Play();
  EXPECT_EQ(d->state(), PlayState::Playing);
  // A default frame advances 0.125 s: 31 of them reach 3.875 and the next one lands on the
  // duration of 4.
  stepper.StepFrames(31);
  EXPECT_DOUBLE_EQ(d->time(), 3.875);
  EXPECT_EQ(stops, 0);
  stepper.Step();
  EXPECT_EQ(stops, 1) << "the end of a timeline without extrapolation";
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
  // There is no separate stopped state; a stopped director reports Paused, and its invalid graph
  // tells it from one that is merely paused.
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_FALSE(d->playableGraph().IsValid());
  stepper.StepFrames(40);
  d->Stop();
  EXPECT_EQ(stops, 1);

  d->Play();
  stepper.StepFrames(4);
  d->Pause();
  d->Stop();
  EXPECT_EQ(stops, 2) << "Stop on a paused director";
  d->Stop();
  EXPECT_EQ(stops, 2);
}

// Time can be held in two ways: Pause changes the state, while a root speed of 0 leaves the
// director Playing. Both keep the graph, and the time goes on from where it stood.
TEST_F(TimelineTest, PauseResumeAndARootSpeedOfZeroHoldTheTime) {
  auto* d = Make(kSignals);
  d->Play();
  stepper.StepFrames(4);
  d->Pause();
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_TRUE(d->playableGraph().IsValid()) << "a paused director keeps its graph";
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(d->time(), 0.5);
  d->Resume();
  stepper.StepFrames(2);
  EXPECT_DOUBLE_EQ(d->time(), 0.75);

  auto root = d->playableGraph().GetRootPlayable(0);
  root.SetSpeed(0);
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(d->time(), 0.75);
  EXPECT_EQ(d->state(), PlayState::Playing);
  root.SetSpeed(2);
  stepper.Step();
  // One frame of 0.125 s at speed 2 adds 0.25 to 0.75.
  EXPECT_DOUBLE_EQ(d->time(), 1.0);
  EXPECT_DOUBLE_EQ(root.GetSpeed(), 2.0);

  d->Stop();
  EXPECT_FALSE(root.IsValid());
  root.SetSpeed(5);  // an old graph's handle does nothing
  // Play builds a new graph whose root speed is 1 again, so neither the earlier 2 nor the 5 set
  // through the old handle carries over.
  d->Play();
  EXPECT_DOUBLE_EQ(d->playableGraph().GetRootPlayable(0).GetSpeed(), 1.0);
  EXPECT_FALSE(d->playableGraph().GetRootPlayable(1).IsValid());
}

// One long step can cross several markers, and they have to arrive one by one with the play head
// on each marker's time, so that a handler can stop the rest. Track B lists its marker at 2 before
// the one at 1, which shows that the order comes from the times.
TEST_F(TimelineTest, SignalsArriveInTimeOrderAndAPausingOneHoldsTheLaterMarkers) {
  auto* d = Make(kSignals, {{"one", "Pause"}, {"oneB", "OneB"}, {"two", "Two"}, {"three", "Three"}});
  d->Play();
  stepper.StepFrames(7);
  EXPECT_THAT(handler->heard, IsEmpty());
  stepper.Step(1.5);  // to 2.375: one pauses, so oneB (same time) and two wait
  EXPECT_THAT(handler->heard, ElementsAre("Pause@1.00"));
  EXPECT_DOUBLE_EQ(d->time(), 1.0) << "the play head stays at its marker";
  // Paused frames must not release the markers that are waiting.
  stepper.StepFrames(3);
  d->Resume();
  // Play goes on behind the marker that paused, so "one" is not sent twice although the time is
  // still 1.0. A marker exactly at the end of the step, "three" at 3.0, is included.
  stepper.Step(2.0);  // to 3.0: the rest in time order, ties in track order
  EXPECT_THAT(handler->heard, ElementsAre("Pause@1.00", "OneB@1.00", "Two@2.00", "Three@3.00"));
  EXPECT_DOUBLE_EQ(d->time(), 3.0);

  d->SetTime(0.5);
  // Would reach 1.25, but "one" pauses at 1.0 again; after Resume the next 0.25 delivers "oneB".
  stepper.Step(0.75);
  d->Resume();
  stepper.Step(0.25);
  d->SetTime(2.5);  // jumping passes no markers
  stepper.Step(0.25);
  EXPECT_THAT(handler->heard, ElementsAre("Pause@1.00", "OneB@1.00", "Two@2.00", "Three@3.00", "Pause@1.00", "OneB@1.00"))
      << "the markers again from 0.5, nothing from the jump over two";
  EXPECT_DOUBLE_EQ(d->time(), 2.75);
}

// Freezing has the same effect on the rest of the step as pausing. The signal "oneB" has no entry
// in the receiver, so it passes without a call.
TEST_F(TimelineTest, AFreezingOrStoppingSignalHoldsThePlayHead) {
  auto* d = Make(kSignals, {{"one", "Freeze"}, {"two", "Two"}, {"three", "Stop"}});
  int stops = 0;
  d->stopped.AddListener([&](PlayableDirector*) { ++stops; });
  d->Play();
  stepper.Step(2.5);
  EXPECT_THAT(handler->heard, ElementsAre("Freeze@1.00"));
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(d->time(), 1.0);
  d->playableGraph().GetRootPlayable(0).SetSpeed(1);
  // The step would take the play head from 1 to the end at 4, but Stop at 3 ends it there: the
  // event is raised once, not a second time for reaching the end.
  stepper.Step(3.0);
  EXPECT_THAT(handler->heard, ElementsAre("Freeze@1.00", "Two@2.00", "Stop@3.00"));
  EXPECT_EQ(stops, 1);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
}

// The two directors differ in the clock they follow: with a time scale of 0, four frames add
// nothing to the scaled one and 0.5 to the other.
TEST_F(TimelineTest, UnscaledDirectorsPlayAtATimeScaleOfZeroAndHoldOrLoopAtTheEnd) {
  engine::Time::SetTimeScale(0.0f);
  auto* scaled = Make(kSignals);
  auto* unscaled = Make(kSignals);
  unscaled->timeUpdateMode = engine::DirectorUpdateMode::UnscaledGameTime;
  unscaled->extrapolationMode = DirectorWrapMode::Hold;
  scaled->Play();
  unscaled->Play();
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(scaled->time(), 0.0);
  EXPECT_DOUBLE_EQ(unscaled->time(), 0.5);
  stepper.StepFrames(40);
  EXPECT_DOUBLE_EQ(unscaled->time(), 4.0) << "Hold stays at the end";
  EXPECT_EQ(unscaled->state(), PlayState::Playing);

  // The looping director follows scaled time by default, so it would not move at a scale of 0.
  engine::Time::SetTimeScale(1.0f);
  auto* looping = Make(kSignals, {{"one", "One"}});
  looping->extrapolationMode = DirectorWrapMode::Loop;
  looping->Play();
  // From 0 to 4.5 wraps once and ends at 0.5; another second gives 1.5. The marker at 1 is crossed
  // once before the wrap and once after it.
  stepper.Step(4.5);
  stepper.Step(1.0);
  EXPECT_DOUBLE_EQ(looping->time(), 1.5);
  EXPECT_THAT(handler->heard, ElementsAre("One@1.00", "One@1.00")) << "once per pass";
}

// The track object itself is the key, so bindings for several tracks can live in one director, and
// a track without a binding gives null.
TEST_F(TimelineTest, BindingsAreKeyedByTrack) {
  auto* d = Make(DocTimeline());
  auto* bird = GameObject::Create("bird")->AddComponent<engine::Animator>();
  const auto& outputs = d->playableAsset->outputs();
  d->SetGenericBinding(outputs[0].sourceObject.get(), bird);
  d->SetGenericBinding(outputs[1].sourceObject.get(), bird->gameObject());
  EXPECT_EQ(d->GetGenericBinding(outputs[0].sourceObject.get()), bird);
  EXPECT_EQ(d->GetGenericBinding(outputs[1].sourceObject.get()), bird->gameObject());
  EXPECT_EQ(d->GetGenericBinding(outputs[2].sourceObject.get()), nullptr);
  // The director holds no claim on a bound object: after the object is destroyed, the lookup has
  // to give null and not a stale pointer.
  engine::DestroyImmediate(bird->gameObject());
  EXPECT_EQ(d->GetGenericBinding(outputs[0].sourceObject.get()), nullptr) << "a weak binding";
}

// Takes the whole way from files to playback: the store loads the prefab and the timeline it
// names, Instantiate makes the copy, and the copy starts without a call to Play.
TEST_F(TimelineTest, ATemplatedDirectorPlaysOnInstantiationAndSignalsCarryTheirArguments) {
  // The prefab names its handler by this string, so the type has to be registered before the load.
  engine::ComponentTypes::Register<Handler>("Test.SignalHandler");
  stepper.dir().Write("Assets/_Project_Assets/Animation/Timeline/Heli.playable", kSignals);
  stepper.dir().Write("Heli.prefab", R"({"root": {"id": 1, "name": "Heli", "components": [
      {"type": "engine.PlayableDirector", "fields": {"m_PlayableAsset": {"asset": "Assets/_Project_Assets/Animation/Timeline/Heli.playable"},
                                                      "m_ExtrapolationMode": "Hold"}},
      {"type": "engine.SignalReceiver", "fields": {"entries": [
        {"signal": "one", "method": "Text", "argument": "dialog"},
        {"signal": "two", "method": "Number", "argument": 7},
        {"signal": "three", "method": "Object", "argument": {"ref": 2}}]}},
      {"type": "Test.SignalHandler"}],
    "children": [{"id": 2, "name": "Rotor"}]}})");
  engine::AssetStore store({stepper.dir().path()});
  auto prefab = store.Load<engine::ObjectTemplate>("Heli.prefab");
  ASSERT_NE(prefab, nullptr);
  log.ExpectNoErrors();
  // Frames run before the copy is made, so that a template that played by mistake would have moved
  // its time.
  stepper.StepFrames(4);
  EXPECT_EQ(prefab->root()->GetComponent<PlayableDirector>()->time(), 0.0) << "the template never plays";
  GameObject* heli = engine::Instantiate(*prefab);
  auto* d = heli->GetComponent<PlayableDirector>();
  EXPECT_EQ(d->state(), PlayState::Playing);
  EXPECT_EQ(d->extrapolationMode, DirectorWrapMode::Hold);
  // Covers all three markers, the last of them exactly at the end of the step, and so each kind of
  // argument.
  stepper.Step(3.0);
  EXPECT_THAT(heli->GetComponent<Handler>()->heard,
              ElementsAre("Text(dialog)@1.00", "Number(7)@2.00", "Object(Rotor)@3.00"));
  // The prefab refers to the child by its id, 2. In the copy that reference has to lead to the
  // copy's own Rotor, not to the template's.
  EXPECT_EQ(heli->GetComponent<engine::SignalReceiver>()->entries[2].argument.object.Get(),
            heli->transform()->Find("Rotor")->gameObject())
      << "the reference follows the copy";
}

}  // namespace
