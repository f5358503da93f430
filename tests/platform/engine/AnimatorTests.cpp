/*
 * Tests the animator at two levels: alone, where Play accepts any state name, and driven by a
 * controller parsed from JSON, with parameters, transitions, clip events and state behaviours.
 * Setters and Play act on the animator at once, while transitions, events and behaviour calls come
 * from stepping frames, so the tests alternate between the two and count frames. The default frame
 * of 0.125 s is exact in binary, which lets them predict the very frame in which something
 * happens. Many take their controller from an example in the documentation, so that page is test
 * input too.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "support/AllocationCounter.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace {

using engine::Animator;
using engine::GameObject;

// Hears events by name alone. heard is borrowed and must be set before the first event arrives, as
// it is written to without a check.
struct Listener : engine::Behaviour, engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(Listener, engine::Behaviour)
  std::vector<std::string>* heard = nullptr;
  std::string tag;
  void OnAnimationEvent(std::string_view name) override {
    if (name == "Fail") throw std::runtime_error("listener failed");
    heard->push_back(tag + ":" + std::string(name));
  }
};

struct AnimatorTest : ::testing::Test {
  testsupport::FrameStepper stepper;
};

TEST_F(AnimatorTest, PlayTracksTheStateHashAndTimePerLayer) {
  auto* anim = GameObject::Create("deer")->AddComponent<Animator>();
  // With nothing played yet the hash reads 0.
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Idle"));

  anim->Play("Run", 0, 0.25f);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  anim->Play(Animator::StringToHash("Run"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "same state, time kept";
  anim->Play(Animator::StringToHash("Idle"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "a new state starts at 0";
  anim->Play("Aim", 2);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(2).shortNameHash, Animator::StringToHash("Aim"));
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
  // The log of plays counts calls, not changes: the second Play of Run is among the four although
  // it left the state as it was.
  EXPECT_EQ(anim->plays().size(), 4u);
  EXPECT_FLOAT_EQ(anim->speed, 1.0f);
}

TEST_F(AnimatorTest, RaiseEventReachesEveryReceiverOfTheObjectAndSurvivesAThrowingOne) {
  testsupport::LogCapture log;
  std::vector<std::string> heard;
  auto* go = GameObject::Create("hunter");
  auto* anim = go->AddComponent<Animator>();
  auto* a = go->AddComponent<Listener>();
  a->heard = &heard;
  a->tag = "a";
  auto* b = go->AddComponent<Listener>();
  b->heard = &heard;
  b->tag = "b";
  auto* other = GameObject::Create("other")->AddComponent<Listener>();
  other->heard = &heard;
  other->tag = "other";

  anim->RaiseEvent("Shot");
  EXPECT_THAT(heard, ::testing::ElementsAre("a:Shot", "b:Shot"));
  // Both listeners on the object throw. Two log entries mean that the second was still called
  // after the first had failed; the listener on the other object is not reached.
  anim->RaiseEvent("Fail");
  EXPECT_EQ(log.Entries(engine::ELogLevel::Error).size(), 2u) << "each throwing receiver is logged";
}

// ---------------------------------------------------------------------------------------------
// Controllers

using engine::AnimationEvent;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using testsupport::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The n-th ```json block of a page under docs/.
std::string DocExample(const std::string& page, int n) {
  const char* root = std::getenv("HUNT_SOURCE_DIR");
  if (root == nullptr) return {};
  std::ifstream in(std::string(root) + "/docs/" + page);
  std::stringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  std::size_t start = std::string::npos;
  std::size_t from = 0;
  // Each round looks for the next opening fence after the one before. The fence with its newline
  // is 8 characters long, so start + 8 is where the block's text begins.
  for (int i = 0; i <= n; ++i) {
    start = doc.find("```json\n", from);
    if (start == std::string::npos) return {};
    from = start + 8;
  }
  // If the closing fence is missing, the length comes out huge and substr cuts it at the end of
  // the page.
  return doc.substr(start + 8, doc.find("```", start + 8) - start - 8);
}

// Uses EXPECT because the ASSERT macros need a function that returns void. After a parse error the
// test therefore goes on with whatever asset came back, which may be null.
std::shared_ptr<AnimatorController> Controller(const std::string& text) {
  auto parsed = AnimatorController::Parse(text, "Deer.controller");
  EXPECT_THAT(parsed.errors, IsEmpty());
  return parsed.asset;
}

// The tests below rely on details of the documented example, such as its state names, clip
// lengths, event times and thresholds. An edit to that block can break them without any change in
// the code. Warnings count as failures here as well.
std::shared_ptr<AnimatorController> DeerController() {
  const std::string text = DocExample("animation-assets.md", 0);
  EXPECT_FALSE(text.empty()) << "docs/animation-assets.md has no controller example (HUNT_SOURCE_DIR?)";
  auto parsed = AnimatorController::Parse(text, "Deer.controller");
  EXPECT_THAT(parsed.errors, IsEmpty());
  EXPECT_THAT(parsed.warnings, IsEmpty());
  return parsed.asset;
}

// Overrides both overloads and writes them differently: the name alone gives "Step", the full
// record gives "Step(0)", or "Dead(0,deer)" when there is a string. The trace thus shows which
// overload was called.
struct EventLog : engine::Behaviour, engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(EventLog, engine::Behaviour)
  std::vector<std::string> heard;
  void OnAnimationEvent(std::string_view name) override { heard.push_back(std::string(name)); }
  void OnAnimationEvent(const AnimationEvent& e) override {
    heard.push_back(e.functionName + "(" + std::to_string(e.intParameter) + (e.stringParameter.empty() ? "" : "," + e.stringParameter) + ")");
  }
};

// Where RecordingBehaviour writes its calls; null means they are not recorded. A test that points
// it at a local vector has to set it back to null before the vector is gone, or a later call would
// write through a dangling pointer.
std::vector<std::string>* g_Calls = nullptr;

// The label comes from the asset and stays "unset" when the asset gives none, which makes a
// missing field visible in the trace. entered is counted per instance and so shows whether
// animators share one.
struct RecordingBehaviour : engine::StateBehaviour {
  std::string label = "unset";
  int entered = 0;
  void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
    ++entered;
    Note(a, "enter", info, layer);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& info, int layer) override { Note(a, "exit", info, layer); }
  void Note(Animator& a, const char* what, const AnimatorStateInfo& info, int layer) {
    if (g_Calls == nullptr) return;
    // Entries read object:label:call:layer:state, for example "a:sit:enter:0:Sit". The state is
    // taken from the info passed in and not from the animator, which may have moved on by then.
    g_Calls->push_back(a.gameObject()->name + ":" + label + ":" + what + ":" + std::to_string(layer) +
                       (info.IsName("Sit") ? ":Sit" : info.IsName("Stand") ? ":Stand" : ":other"));
    // A behaviour that plays from inside its call is delivered in a later phase, never re-entered.
    if (label == "replays" && std::string(what) == "enter" && info.IsName("Sit")) a.Play("Stand");
  }
};

// The fixture calls this from its constructor, so tests that share a process register the same
// name again and Register has to accept that.
void RegisterBehaviour() {
  engine::StateBehaviourTypes::Register<RecordingBehaviour>("Test.Recording").Field("label", &RecordingBehaviour::label);
}

struct ControllerTest : ::testing::Test {
  ControllerTest() { RegisterBehaviour(); }
  testsupport::FrameStepper stepper;
  LogCapture log;

  // Setting the controller puts the animator into its default state before any frame is stepped.
  // The asset is passed as a shared pointer, so several animators can run on one controller.
  Animator* Make(const std::string& name, std::shared_ptr<AnimatorController> controller) {
    auto* go = GameObject::Create(name);
    auto* anim = go->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(std::move(controller));
    return anim;
  }
};

// message is the expected beginning of the error, not always the whole of it; what labels the row
// in a failure.
struct ErrorRow {
  const char* what;
  std::string text;
  std::string message;
};

// Opens the object, adds the format key and closes it again, so body is a list of members without
// the outer braces.
std::string Doc(const std::string& body) { return R"({"format": "hunt-animator/1", )" + body + "}"; }

TEST_F(ControllerTest, EveryControllerErrorIsNamedByPointer) {
  // A valid layer for the rows whose fault lies elsewhere; without it they would report the
  // missing layer too, and each row expects exactly one error.
  const std::string layer = R"("layers": [{"name": "Base", "states": [{"name": "Idle"}]}])";
  // Each message names the faulty value by its JSON pointer, with array positions counted from 0.
  // In the first row the text ends after 11 characters, so the parser reports column 12. In the
  // float row 1e39 is a valid JSON number but above the largest float, about 3.4e38.
  const ErrorRow rows[] = {
      {"invalid JSON", "{\"format\": ", "Controller asset Deer.controller at (document): invalid JSON: line 1, column 12: "},
      {"wrong format", R"({"format": "hunt-bt/1", "layers": []})",
       "Controller asset Deer.controller at /format: unsupported format \"hunt-bt/1\", expected \"hunt-animator/1\""},
      {"no layers", Doc(R"("layers": [])"), "Controller asset Deer.controller at /layers: a controller needs at least one layer"},
      {"unknown state in a transition",
       Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle", "transitions": [{"target": "Run"}]}]}])"),
       "Controller asset Deer.controller at /layers/0/states/0/transitions/0/target: unknown state \"Run\""},
      {"unknown parameter in a condition",
       Doc(R"("layers": [{"name": "Base", "anyState": [{"target": "Idle", "conditions": [{"parameter": "Run", "mode": "If"}]}], "states": [{"name": "Idle"}]}])"),
       "Controller asset Deer.controller at /layers/0/anyState/0/conditions/0/parameter: unknown parameter \"Run\""},
      {"mode of another type",
       Doc(R"("parameters": [{"name": "Run", "type": "Bool"}], "layers": [{"name": "Base", "states": [{"name": "Idle", "transitions": [{"target": "Idle", "conditions": [{"parameter": "Run", "mode": "Greater", "threshold": 1}]}]}]}])"),
       "Controller asset Deer.controller at /layers/0/states/0/transitions/0/conditions/0/mode: Greater does not apply to the Bool parameter \"Run\""},
      {"duplicate parameter", Doc(R"("parameters": [{"name": "Run", "type": "Bool"}, {"name": "Run", "type": "Int"}], )" + layer),
       "Controller asset Deer.controller at /parameters/1/name: duplicate parameter \"Run\""},
      {"duplicate state",
       Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Idle"}]}])"),
       "Controller asset Deer.controller at /layers/0/states/1/name: duplicate state \"Idle\" in layer \"Base\""},
      {"duplicate layer",
       Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Base", "states": [{"name": "Idle"}]}])"),
       "Controller asset Deer.controller at /layers/1/name: duplicate layer \"Base\""},
      {"a string for a number", Doc(R"("clips": [{"name": "Idle", "length": "2"}], )" + layer),
       "Controller asset Deer.controller at /clips/0/length: length: expected a number, got \"2\""},
      {"a number beyond a float", Doc(R"("clips": [{"name": "Idle", "length": 1e39}], )" + layer),
       "Controller asset Deer.controller at /clips/0/length: length: 1e+39 does not fit a float"},
      {"a float for an int default", Doc(R"("parameters": [{"name": "Hits", "type": "Int", "default": 1.5}], )" + layer),
       "Controller asset Deer.controller at /parameters/0/default: default: expected an integer, got 1.5"},
      {"a number for a bool", Doc(R"("clips": [{"name": "Idle", "length": 1, "loop": 1}], )" + layer),
       "Controller asset Deer.controller at /clips/0/loop: loop: expected true or false, got 1"},
      {"an event outside its clip",
       Doc(R"("clips": [{"name": "Idle", "length": 1, "events": [{"time": 2, "function": "F"}]}], )" + layer),
       "Controller asset Deer.controller at /clips/0/events/0/time: time: an event lies within the clip, 0 to its length"},
      {"unknown parameter type", Doc(R"("parameters": [{"name": "Run", "type": "Vector3"}], )" + layer),
       "Controller asset Deer.controller at /parameters/0/type: unknown parameter type \"Vector3\", expected Bool, Int, Float or Trigger"},
      {"unknown clip", Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]}])"),
       "Controller asset Deer.controller at /layers/0/states/0/clip: unknown clip \"Idle\""},
      {"unknown behaviour type",
       Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle", "behaviours": [{"type": "Nope"}]}]}])"),
       "Controller asset Deer.controller at /layers/0/states/0/behaviours/0/type: unknown state behaviour type \"Nope\""},
      {"a behaviour field of the wrong kind",
       Doc(R"("layers": [{"name": "Base", "states": [{"name": "Idle", "behaviours": [{"type": "Test.Recording", "fields": {"label": 3}}]}]}])"),
       "Controller asset Deer.controller at /layers/0/states/0/behaviours/0/fields/label: label: "},
  };
  for (const ErrorRow& row : rows) {
    auto parsed = AnimatorController::Parse(row.text, "Deer.controller");
    EXPECT_EQ(parsed.asset, nullptr) << row.what;
    // An ASSERT, since errors[0] is read next; a row with another count ends the test there.
    ASSERT_EQ(parsed.errors.size(), 1u) << row.what << ": " << ::testing::PrintToString(parsed.errors);
    // Compares as many characters as the row gives. This leaves the end open where a row stops
    // short, as after the column of the invalid JSON.
    EXPECT_EQ(parsed.errors[0].substr(0, row.message.size()), row.message) << row.what;
  }
}

TEST_F(ControllerTest, TheDocumentedControllerLoadsThroughTheStoreAndATemplate) {
  // The controller goes into the stepper's directory under the same relative path that the
  // template below refers to, and the store is rooted there, so loading the template has to find
  // it.
  stepper.dir().Write("Animals/Deer.controller", DocExample("animation-assets.md", 0));
  stepper.dir().Write("Animals/Deer.prefab", R"({"root": {"id": 1, "name": "Deer", "components": [
      {"type": "engine.Animator", "fields": {"m_Controller": {"asset": "Animals/Deer.controller"}, "m_Speed": 0.5}}]}})");
  engine::AssetStore store({stepper.dir().path()});
  auto prefab = store.Load<engine::ObjectTemplate>("Animals/Deer.prefab");
  ASSERT_NE(prefab, nullptr);
  log.ExpectNoErrors();
  auto* copy = engine::Instantiate(*prefab);
  auto* anim = copy->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->runtimeAnimatorController(), nullptr);
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);
  const auto& clips = anim->runtimeAnimatorController()->animationClips();
  ASSERT_EQ(clips.size(), 4u);
  EXPECT_EQ(clips[2]->name(), "Look");
  EXPECT_FLOAT_EQ(clips[2]->length(), 1.0f);
  // No frame has been stepped: the copy is in its default state as soon as it exists. The name is
  // accepted both short and with its layer in front, and the full path hash covers the longer
  // form.
  const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Idle"));
  EXPECT_TRUE(info.IsName("Base Layer.Idle"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
  EXPECT_TRUE(info.loop);
  // The length is the clip's own 2 s and is not stretched by the animator's speed of 0.5.
  EXPECT_FLOAT_EQ(info.length, 2.0f);
}

TEST_F(ControllerTest, NormalisedTimeGrowsByExactFramesAndPassesOne) {
  // A 2 s clip at an animator speed of 0.5 lasts 4 s, and its state reports a length of 2 s.
  auto* anim = Make("deer", DeerController());
  anim->speed = 0.5f;
  anim->Play("Die");
  // Each frame adds 0.125 * 0.5 / 2 = 1/32, so eight frames give exactly 0.25. Reaching 1 takes 32
  // frames in all, which leaves the 24 counted below, and eight more give 1.25.
  stepper.StepFrames(8);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).loop);
  // Waiting for the state to reach 1, as the coin task does.
  int frames = 0;
  // The cap of 100 turns a time that never reaches 1 into a failed count instead of a hang.
  while (anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f && frames < 100) {
    stepper.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 24);
  stepper.StepFrames(8);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f) << "a non-looping state keeps growing";
}

TEST_F(ControllerTest, TransitionsOnABoolAnIntATriggerAndAnExitTime) {
  auto* anim = Make("deer", DeerController());
  // Names the current state by trying the four known ones; "?" stands for none of them.
  const auto state = [&] {
    for (const char* n : {"Idle", "Walk", "Look", "Die"})
      if (anim->GetCurrentAnimatorStateInfo(0).IsName(n)) return std::string(n);
    return std::string("?");
  };
  stepper.Step();
  EXPECT_EQ(state(), "Idle");
  // Setting a parameter moves nothing by itself. The step evaluates the conditions, which is why
  // each change here is followed by one.
  anim->SetFloat("Speed", 1.0f);
  stepper.Step();
  EXPECT_EQ(state(), "Walk") << "float Greater";
  anim->SetInteger("Hits", 2);
  stepper.Step();
  EXPECT_EQ(state(), "Walk") << "2 is not greater than 2";
  anim->SetInteger(Animator::StringToHash("Hits"), 3);
  stepper.Step();
  EXPECT_EQ(state(), "Look") << "int Greater";
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "instant: the new state starts at 0";
  // The frame of the transition left Look at 0, so seven frames bring it to 0.875 and the eighth
  // to the exit time of 1.
  stepper.StepFrames(7);
  EXPECT_EQ(state(), "Look") << "7 of the 8 frames of a 1 s clip";
  stepper.Step();
  EXPECT_EQ(state(), "Idle") << "exit time 1";
  // Speed is still 1 on the return to Idle, which is enough to go to Walk. It is lowered first so
  // that Alert decides the next transition.
  anim->SetFloat("Speed", 0.0f);
  anim->SetBool("Alert", true);
  stepper.Step();
  EXPECT_EQ(state(), "Look") << "bool If";
  anim->SetBool("Alert", false);

  anim->SetTrigger("Die");
  // A pending trigger reads as true through GetBool until a transition uses it.
  EXPECT_TRUE(anim->GetBool("Die"));
  stepper.Step();
  EXPECT_EQ(state(), "Die") << "any-state trigger";
  EXPECT_FALSE(anim->GetBool("Die")) << "the transition consumed the trigger";
  // Die is left by hand. Were the trigger still set, the any-state transition would take the
  // animator straight back in the next step.
  anim->Play("Idle");
  stepper.Step();
  EXPECT_EQ(state(), "Idle") << "no trigger left to take it again";
  anim->SetTrigger("Die");
  // Both calls come before the step, so the reset has to withdraw the trigger before a transition
  // can see it.
  anim->ResetTrigger("Die");
  stepper.Step();
  EXPECT_EQ(state(), "Idle");
}

TEST_F(ControllerTest, UnknownParametersAndStatesWarnAndChangeNothing) {
  auto* anim = Make("deer", DeerController());
  anim->SetBool("Running", true);
  // The name exists but with another type. The 4 must not be converted, so Alert reads 0 as an
  // integer here and is still false as a Bool at the end.
  anim->SetInteger("Alert", 4);
  EXPECT_EQ(anim->GetInteger("Alert"), 0);
  anim->Play("Fly");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Animator.SetBool: no parameter \"Running\" on \"deer\""));
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Animator.SetInteger: parameter \"Alert\" is a Bool on \"deer\""));
  // The warning carries the hash and not the name, so the expected text is built from
  // StringToHash.
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Animator.Play: no state " +
                                                           std::to_string(Animator::StringToHash("Fly")) +
                                                           " in layer 0 on \"deer\""));
  EXPECT_FALSE(anim->GetBool("Alert"));
}

TEST_F(ControllerTest, EventsFireInOrderOncePerLoopAndReachTheRecordOverload) {
  auto* anim = Make("deer", DeerController());
  auto* heard = anim->gameObject()->AddComponent<EventLog>();
  anim->SetFloat("Speed", 1.0f);
  anim->Play("Walk");  // a 1 s clip at state speed 2, events at 0.25 s and 0.75 s
  stepper.Step(0.125);
  EXPECT_THAT(heard->heard, ElementsAre("Step(0)")) << "an event exactly at the step's end fires";
  heard->heard.clear();
  // 0.25 s at speed 2 moves the clip from 0.25 to 0.75, exactly onto the second event; the first,
  // which now lies at the start of the step, does not fire again.
  stepper.Step(0.25);
  EXPECT_THAT(heard->heard, ElementsAre("Step(1)"));
  heard->heard.clear();
  stepper.Step(0.125);  // to 1.0: nothing at 1
  stepper.Step(1.0);    // two whole loops
  EXPECT_THAT(heard->heard, ElementsAre("Step(0)", "Step(1)", "Step(0)", "Step(1)"));
  heard->heard.clear();

  // Played from a time: an event right there fires in the first step; going backwards fires nothing and
  // forwards again picks up where the time is.
  anim->Play("Walk", 0, 0.25f);
  // Moves from 0.25 to 0.375. The event at the starting point fires here because Play set the time
  // there and no earlier step had reached it.
  stepper.Step(0.0625);
  EXPECT_THAT(heard->heard, ElementsAre("Step(0)"));
  heard->heard.clear();
  anim->speed = -1.0f;
  stepper.StepFrames(2, 0.0625);  // back to 0.125 at 2 per second
  EXPECT_THAT(heard->heard, IsEmpty());
  anim->speed = 1.0f;
  stepper.Step(0.125);  // 0.125 -> 0.375
  EXPECT_THAT(heard->heard, ElementsAre("Step(0)"));
  heard->heard.clear();

  // Non-looping: its events fire in the first pass only.
  anim->Play("Die");
  // 40 frames are 5 s, two and a half lengths of the 2 s clip, so a looping state would have fired
  // the event more than once.
  stepper.StepFrames(40);
  EXPECT_THAT(heard->heard, ElementsAre("Dead(0,deer)"));
}

TEST_F(ControllerTest, AnEventAddedAtRunTimeHoldsForEveryAnimatorOfTheController) {
  auto controller = DeerController();
  auto* a = Make("a", controller);
  auto* b = Make("b", controller);
  auto* heardA = a->gameObject()->AddComponent<EventLog>();
  auto* heardB = b->gameObject()->AddComponent<EventLog>();
  // The clip belongs to the shared controller and both animators are already playing it, so the
  // event has to reach them without a new Play. Other tests parse their own controller and do not
  // see it.
  controller->animationClips()[0]->AddEvent({1.3f, "PrintEvent", 12345, 0.0f, ""});
  stepper.StepFrames(8);  // 1 s of the 2 s Idle: Breathe at 1
  EXPECT_THAT(heardA->heard, ElementsAre("Breathe(0)"));
  // Three more frames take the time from 1.0 to 1.375, past the event at 1.3.
  stepper.StepFrames(3);
  EXPECT_THAT(heardA->heard, ElementsAre("Breathe(0)", "PrintEvent(12345)"));
  EXPECT_THAT(heardB->heard, ElementsAre("Breathe(0)", "PrintEvent(12345)"));
}

TEST_F(ControllerTest, BehavioursGetExitBeforeEnterPerAnimatorInTheNextPhase) {
  // Up is never set, so the IfNot condition holds throughout and the exit time alone decides when
  // Stand goes to Sit. Sit has two behaviours, the second without a label, to show their order and
  // the default.
  const std::string text = Doc(R"(
    "parameters": [{"name": "Up", "type": "Trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Stand", "behaviours": [{"type": "Test.Recording", "fields": {"label": "stand"}}],
       "transitions": [{"target": "Sit", "conditions": [{"parameter": "Up", "mode": "IfNot"}], "exitTime": 2}]},
      {"name": "Sit", "behaviours": [{"type": "Test.Recording", "fields": {"label": "sit"}}, {"type": "Test.Recording"}]}]}])");
  auto controller = Controller(text);
  std::vector<std::string> calls;
  // From here until the reset at the end, the behaviours write into this local vector.
  g_Calls = &calls;
  auto* a = Make("a", controller);
  auto* b = Make("b", controller);
  EXPECT_THAT(calls, IsEmpty()) << "queued, not called inside the setter";
  stepper.Step();
  EXPECT_THAT(calls, ElementsAre("a:stand:enter:0:Stand", "b:stand:enter:0:Stand"));
  calls.clear();

  a->Play("Sit");
  EXPECT_THAT(calls, IsEmpty()) << "nothing inside Play";
  stepper.Step();
  EXPECT_THAT(calls, ElementsAre("a:stand:exit:0:Stand", "a:sit:enter:0:Sit", "a:unset:enter:0:Sit"));
  calls.clear();

  // Two frames were stepped above, so these 13 make 15. Stand has no clip and lasts 1 s, so exit
  // time 2 falls at 2 s, the 16th frame. Animator a sits in a state without transitions and stays
  // silent.
  stepper.StepFrames(13);  // b reaches exit time 2 after 16 frames in all
  EXPECT_THAT(calls, IsEmpty());
  stepper.Step();
  EXPECT_THAT(calls, ElementsAre("b:stand:exit:0:Stand", "b:sit:enter:0:Sit", "b:unset:enter:0:Sit"));
  // Instances are per animator.
  auto* aSit = static_cast<RecordingBehaviour*>(a->GetBehaviours(0, "Sit")[0]);
  auto* bSit = static_cast<RecordingBehaviour*>(b->GetBehaviours(0, "Sit")[0]);
  EXPECT_NE(aSit, bSit);
  EXPECT_EQ(aSit->entered, 1);
  EXPECT_EQ(aSit->label, "sit");
  g_Calls = nullptr;
}

TEST_F(ControllerTest, ABehaviourThatPlaysIsDeliveredInTheNextPhase) {
  auto controller = Controller(Doc(R"("layers": [{"name": "Base", "states": [
      {"name": "Stand"}, {"name": "Sit", "behaviours": [{"type": "Test.Recording", "fields": {"label": "replays"}}]}]}])"));
  std::vector<std::string> calls;
  g_Calls = &calls;
  auto* a = Make("a", controller);
  // Played before the first step. Stand has no behaviours, so the first call delivered is the
  // enter of Sit, and from inside it the behaviour plays Stand.
  a->Play("Sit");
  stepper.Step();
  EXPECT_THAT(calls, ElementsAre("a:replays:enter:0:Sit"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Stand")) << "its Play changed the state at once";
  stepper.Step();
  // The exit was queued during the previous delivery and arrives one step later. It reports Sit,
  // the state that was left, although the animator has been in Stand since then.
  EXPECT_THAT(calls, ElementsAre("a:replays:enter:0:Sit", "a:replays:exit:0:Sit"));
  g_Calls = nullptr;
}

TEST_F(ControllerTest, ADisabledAnimatorIsFrozenAndRebindRestoresTheDefaults) {
  auto* anim = Make("deer", DeerController());
  anim->SetFloat("Speed", 1.0f);
  stepper.Step();
  ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // One more frame in Walk gives a time above 0, so that a frozen time can be told from one that
  // was reset.
  stepper.Step();
  const float before = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  anim->SetEnabled(false);
  // Would send Walk elsewhere if the animator were running. It is put back to 1 after enabling and
  // before any step, so the change never takes effect.
  anim->SetFloat("Speed", 0.0f);
  stepper.StepFrames(4);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk")) << "no transitions either";
  anim->SetEnabled(true);
  anim->SetFloat("Speed", 1.0f);
  // Moves a second parameter off its default, so that Rebind has values to restore as well as a
  // state and a time.
  anim->SetInteger("Hits", 7);
  anim->Rebind();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.0f);
  EXPECT_EQ(anim->GetInteger("Hits"), 0);
}

TEST_F(ControllerTest, APlainAnimatorsStatesLastOneSecond) {
  auto* anim = GameObject::Create("fish")->AddComponent<Animator>();
  // Without a controller there is no list of states to check against, so any name can be played.
  // Parameters are stricter: SetBool below warns even for the name of the playing state.
  anim->Play("Swim");
  stepper.StepFrames(4);
  const AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  anim->SetBool("Swim", true);
  EXPECT_TRUE(log.Contains(engine::ELogLevel::Warning, "Animator.SetBool: no parameter \"Swim\" on \"fish\""));
}

// Steps twenty animators on one controller and counts heap allocations in the measured part. The
// listener's own strings count too: its tag is empty and the event names are short enough to fit
// inside a string object, so a longer tag or name would fail the test without any fault in the
// animator.
TEST_F(ControllerTest, ASteadyStepAllocatesNothing) {
  std::vector<Animator*> animators;
  auto controller = DeerController();
  for (int i = 0; i < 20; ++i) {
    animators.push_back(Make("deer", controller));
    animators.back()->gameObject()->AddComponent<Listener>();  // the name-only receiver
    // Even ones walk and odd ones idle, so both kinds of state are stepped.
    animators.back()->SetFloat("Speed", i % 2 == 0 ? 1.0f : 0.0f);
  }
  std::vector<std::string> heard;
  // Has to come before the first step, since the listeners write through this pointer.
  for (Animator* a : animators) a->gameObject()->GetComponent<Listener>()->heard = &heard;
  // A warm-up outside the count: whatever is allocated on first use happens here.
  stepper.StepFrames(16);  // walking, stepping, idling, breathing
  heard.clear();
  // Far more room than the events of 16 frames need, so that push_back never grows the vector
  // while counting.
  heard.reserve(4096);
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 16; ++frame)
      for (Animator* a : animators) {
        // Steps the animators directly, which keeps the work of the frame stepper out of the
        // count.
        a->Step(0.125f);
        // 1 becomes 0 and 0 becomes 1, so halfway through walkers and idlers swap and transitions
        // are measured as well.
        if (frame == 8) a->SetFloat("Speed", 1.0f - a->GetFloat("Speed"));
      }
    // Read inside the block and kept in an outer variable, so the checks below, which may
    // allocate, are not counted.
    allocations = counter.Count();
  }
  // Guards against an empty result: zero allocations would prove little if no event had been
  // delivered.
  EXPECT_FALSE(heard.empty());
  EXPECT_EQ(allocations, 0);
}

}  // namespace
