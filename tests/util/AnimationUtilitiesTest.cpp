/*
 * Checks helpers for animators, timelines, scene objects and 2D bodies, first from C++ and then
 * through the script bindings. Assets come from short JSON texts, and the stepper moves time on in
 * frames of 0.125 seconds, from which the expected times follow. The script test hands its objects
 * over in static references that read as null once the scene has been cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/script/Binder.h"
#include "platform/script/BindingTable.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/ILoader.h"
#include "platform/script/ScriptEnv.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"
#include "util/AnimatorExtension.h"
#include "util/Bindings.h"
#include "util/GameObjectUtil.h"
#include "util/PlayableDirectorUtil.h"
#include "util/Rigidbody2DExtension.h"
#include "util/TimelineExtension.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::PlayableDirector;
using engine::Vector2;
using engine::Vector3;
using HuntGame::GameObjectUtil;

std::shared_ptr<AnimatorController> TwoRuns() {
  // Two clips named Run: the first one's length counts.
  auto parsed = AnimatorController::Parse(R"({"format": "hunt-animator/1",
    "clips": [{"name": "Idle", "length": 2}, {"name": "Run", "length": 0.75}, {"name": "Run", "length": 3}],
    "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                          "Hunter.controller");
  // ASSERT needs a function that returns void, so a bad text is reported here but the asset is
  // returned all the same.
  EXPECT_TRUE(parsed.errors.empty());
  return parsed.asset;
}

struct AnimationUtilitiesTest : ::testing::Test {
  testsupport::FrameStepper stepper;
  testsupport::LogCapture log;
};

TEST_F(AnimationUtilitiesTest, AnimationTimeIsTheFirstClipOfThatName) {
  auto* anim = GameObject::Create("hunter")->AddComponent<Animator>();
  EXPECT_FLOAT_EQ(HuntGame::AnimatorExtension::AnimationTime(anim, "Run"), 0.0f) << "no controller";
  anim->SetRuntimeAnimatorController(TwoRuns());
  // Names are compared with case, so run finds nothing. An unknown or empty name gives 0, as do a
  // missing controller and a null animator, so a caller cannot tell these cases apart by the
  // result.
  const std::pair<const char*, float> rows[] = {{"Run", 0.75f}, {"Idle", 2.0f}, {"run", 0.0f}, {"Walk", 0.0f}, {"", 0.0f}};
  for (const auto& [name, length] : rows)
    EXPECT_FLOAT_EQ(HuntGame::AnimatorExtension::AnimationTime(anim, name), length) << name;
  EXPECT_FLOAT_EQ(HuntGame::AnimatorExtension::AnimationTime(nullptr, "Run"), 0.0f);
}

// Tracks 0 and 2 share name and type while track 1 has another type, so a test can see which one a
// lookup by name picks. The outputs follow this order.
const char* kTracks = R"json({"format": "hunt-timeline/1", "duration": 4, "tracks": [
  {"name": "Animation Track (1)", "type": "Animation", "output": "Animator"},
  {"name": "Rotor", "type": "Activation", "output": "GameObject"},
  {"name": "Animation Track (1)", "type": "Animation", "output": "Animator"}]})json";

// Bindings are stored on the director per track source object, so they can be set and read before
// it ever plays.
PlayableDirector* Director() {
  auto* d = GameObject::Create("timeline")->AddComponent<PlayableDirector>();
  d->playableAsset = engine::TimelineAsset::Parse(kTracks, "Bird.playable").asset;
  return d;
}

TEST_F(AnimationUtilitiesTest, SetBindTakesTheLastAnimationTrackOfTheNameAndIgnoresOthers) {
  auto* d = Director();
  auto* bird = GameObject::Create("bird")->AddComponent<Animator>();
  const auto& out = d->playableAsset->outputs();
  HuntGame::PlayableDirectorUtil::SetBindAnimator(d, "Animation Track (1)", bird);
  EXPECT_EQ(d->GetGenericBinding(out[2].sourceObject.get()), bird) << "the last match wins";
  EXPECT_EQ(d->GetGenericBinding(out[0].sourceObject.get()), nullptr);
  // Not an animation track, and no track at all: nothing is bound.
  HuntGame::PlayableDirectorUtil::SetBindGameObject(d, "Rotor", bird->gameObject());
  HuntGame::PlayableDirectorUtil::SetBindGameObject(d, "Missing", bird->gameObject());
  EXPECT_EQ(d->GetGenericBinding(out[1].sourceObject.get()), nullptr);
  // Both setters write the same slot: the game object replaces the animator bound above.
  HuntGame::PlayableDirectorUtil::SetBindGameObject(d, "Animation Track (1)", bird->gameObject());
  EXPECT_EQ(d->GetGenericBinding(out[2].sourceObject.get()), bird->gameObject());
  // Names that match no animation track are passed over without an error in the log.
  log.ExpectNoErrors();
}

TEST_F(AnimationUtilitiesTest, SetSpeedWorksOnTheRootPlayableOnlyWhileThereIsAGraph) {
  auto* d = Director();
  d->playOnAwake = false;
  HuntGame::TimelineExtension::SetSpeed(d, 0.0);  // stopped: no graph
  d->Play();
  // Speed 1 shows that the earlier 0 was dropped, not kept for the graph that Play builds.
  EXPECT_DOUBLE_EQ(d->playableGraph().GetRootPlayable(0).GetSpeed(), 1.0);
  HuntGame::TimelineExtension::SetSpeed(d, 0.0);
  // Four frames at speed 0 leave the time at 0; the next four at 0.5 give 4 * 0.125 * 0.5 = 0.25.
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(d->time(), 0.0);
  HuntGame::TimelineExtension::SetSpeed(d, 0.5);
  stepper.StepFrames(4);
  EXPECT_DOUBLE_EQ(d->time(), 0.25);
}

TEST_F(AnimationUtilitiesTest, FindGameObjectReachesInactiveObjectsBelowARoot) {
  auto* root = GameObject::Create("World");
  auto* child = GameObject::Create("Area");
  auto* grandchild = GameObject::Create("Gate");
  child->transform()->SetParent(root->transform());
  grandchild->transform()->SetParent(child->transform());
  child->SetActive(false);
  auto* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  // The first part of a path must name a root, active or not, and the rest is followed down
  // through inactive children. Gate alone is not a root, and its parent being off makes it
  // inactive although its own flag is on.
  const std::pair<const char*, GameObject*> rows[] = {
      {"World/Area/Gate", grandchild},  // below an inactive child
      {"World/Area", child},
      {"Hidden", hidden},  // an inactive root by its name
      {"World", root},
      {"Gate", nullptr},  // not a root, and not active
      {"Nowhere/Area", nullptr},
      {"World/Nothing", nullptr},
      {"/Hidden", nullptr},  // a leading slash names no root
  };
  for (const auto& [path, want] : rows) EXPECT_EQ(GameObjectUtil::FindGameObject(path), want) << path;
  child->SetActive(true);
  EXPECT_EQ(GameObjectUtil::FindGameObject("Gate"), grandchild) << "the global lookup finds an active one by name";
}

// Clears the scene from its own Update, so the component is destroyed while one of its methods is
// still running.
struct SelfDestroyer : engine::Behaviour {
  ENGINE_COMPONENT(SelfDestroyer, engine::Behaviour)
  bool after = false;
  void Update() override {
    GameObjectUtil::DestroyAllGameObject();
    after = gameObject() != nullptr;  // the caller's memory lives to the end of the frame
  }
};

TEST_F(AnimationUtilitiesTest, DestroyAllGameObjectClearsTheActiveSceneAtOnceEvenFromInside) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  GameObject::Create("child")->transform()->SetParent(b->transform());
  // The raw pointers must not be used after the step, so the checks go through Ref, which turns
  // null when its object is destroyed.
  engine::Ref<GameObject> ra(a), rb(b);
  auto* caller = a->AddComponent<SelfDestroyer>();
  engine::Ref<SelfDestroyer> rc(caller);
  stepper.Step();
  EXPECT_EQ(ra.Get(), nullptr);
  EXPECT_EQ(rb.Get(), nullptr);
  EXPECT_EQ(rc.Get(), nullptr);
  EXPECT_TRUE(engine::SceneManager::GetActiveScene()->GetRootGameObjects().empty());
  // One more frame would bring out an update still queued for a destroyed component.
  stepper.Step();
  log.ExpectNoErrors();
}

// The force is explosionForce * (1 - distance / radius) along the direction from the centre to the
// body. Distance and direction are taken in three dimensions and z is dropped last, so the depth
// row leaves 10 * 0.5 * 0.6 = 3 on x.
TEST_F(AnimationUtilitiesTest, ExplosionForceFallsOffLinearlyInThreeDimensions) {
  struct Row {
    const char* what;
    Vector3 body;
    float radius;
    Vector2 force;  // for explosionForce 10 at the origin
  };
  const Row rows[] = {
      {"half the radius", {2, 0, 0}, 4, {5, 0}},
      {"at the centre", {0, 0, 0}, 4, {0, 0}},
      {"at the radius", {0, 4, 0}, 4, {0, 0}},
      {"beyond it", {0, -6, 0}, 4, {0, 0}},
      {"depth shortens the push", {3, 0, 4}, 10, {3, 0}},  // |d| 5: f 0.5, direction (0.6, 0, 0.8)
  };
  for (const Row& row : rows) {
    auto* body = GameObject::Create("crate")->AddComponent<engine::Rigidbody2D>();
    body->transform()->SetPosition(row.body);
    HuntGame::Rigidbody2DExtension::AddExplosionForce(body, 10.0f, Vector3::zero(), row.radius);
    // At the centre a force is still added, with value zero since there is no direction; at the
    // radius or beyond none is added. The expected force is zero in both cases, so the centre is
    // picked out by its label, which must match the row's text.
    const bool pushed = row.force.x != 0 || row.force.y != 0 || std::string(row.what) == "at the centre";
    ASSERT_EQ(body->forces().size(), pushed ? 1u : 0u) << row.what;
    if (!pushed) continue;
    EXPECT_NEAR(body->forces()[0].force.x, row.force.x, 1e-5f) << row.what;
    EXPECT_NEAR(body->forces()[0].force.y, row.force.y, 1e-5f) << row.what;
    EXPECT_EQ(body->forces()[0].mode, engine::ForceMode2D::Force) << row.what;
  }
  auto* body = GameObject::Create("crate")->AddComponent<engine::Rigidbody2D>();
  // 4 * (1 - 1 / 2) = 2, pointing away from the origin toward negative x. The mode is passed here,
  // while the rows above rely on the default, Force.
  body->transform()->SetPosition({-1, 0, 0});
  HuntGame::Rigidbody2DExtension::AddExplosionForce(body, 4.0f, Vector3::zero(), 2.0f, engine::ForceMode2D::Impulse);
  ASSERT_EQ(body->forces().size(), 1u);
  EXPECT_EQ(body->forces()[0], (engine::Rigidbody2D::AppliedForce{Vector2(-2, 0), engine::ForceMode2D::Impulse}));
}

// No module can be found through this loader, and a read that is tried all the same throws with
// the path in its message.
class NoModules : public script::ILoader {
 public:
  bool FileExists(const std::string&) override { return false; }
  std::string ReadFile(const std::string& path, std::string&) override { throw std::runtime_error("no module " + path); }
};

// How the test hands its objects to the scripts.
struct Fixture {
  static engine::Ref<Animator> hunter;
  static engine::Ref<Animator> bird;
  static engine::Ref<PlayableDirector> director;
};
engine::Ref<Animator> Fixture::hunter;
engine::Ref<Animator> Fixture::bird;
engine::Ref<PlayableDirector> Fixture::director;

TEST_F(AnimationUtilitiesTest, ScriptsReachTheAnimationHelpers) {
  script::BindingTable table;
  script::RegisterEngineBindings(table);
  HuntGame::RegisterUtilBindings(table);
  // The getters read the static members at each access, so the objects can be assigned after the
  // environment is built, as long as it is before a script uses them.
  script::Class<Fixture>(table, "test.Fixture", script::ByRef)
      .StaticProperty("hunter", [] { return Fixture::hunter; })
      .StaticProperty("bird", [] { return Fixture::bird; })
      .StaticProperty("director", [] { return Fixture::director; });
  auto env = std::make_unique<script::ScriptEnv>(std::make_shared<NoModules>(), -1, table, script::ScriptEnvOptions{});
  auto* hunter = GameObject::Create("hunter")->AddComponent<Animator>();
  hunter->SetRuntimeAnimatorController(TwoRuns());
  auto* d = Director();
  d->playOnAwake = false;
  d->Play();
  auto* bird = GameObject::Create("bird")->AddComponent<Animator>();
  Fixture::hunter = hunter;
  Fixture::bird = bird;
  Fixture::director = d;
  // The code is placed inside String(...), so it has to be an expression. A thrown error comes
  // back as its message, which makes a failing script visible in the comparison.
  const auto run = [&](const std::string& code) {
    return env->EvalAs<std::string>("(() => { try { return String(" + code + "); } catch (e) { return e.message; } })()")
        .value_or("<no value>");
  };
  EXPECT_EQ(run("host.HuntGame.AnimatorExtension.AnimationTime(host.test.Fixture.hunter, 'Run')"), "0.75");
  EXPECT_EQ(run("host.HuntGame.AnimatorExtension.AnimationTime(host.test.Fixture.hunter, 'Jump')"), "0");
  // bird never gets a controller, hence 0 even for a clip name that hunter has.
  EXPECT_EQ(run("host.HuntGame.AnimatorExtension.AnimationTime(host.test.Fixture.bird, 'Run')"), "0");
  EXPECT_EQ(run("host.test.Fixture.hunter.runtimeAnimatorController.animationClips.map(c => c.name + ':' + c.length).join()"),
            "Idle:2,Run:0.75,Run:3");

  // The animator and director members the scripts use.
  EXPECT_EQ(run(R"((() => { const a = host.test.Fixture.hunter; a.speed = 2; a.Play("Idle", 0, 0.5);
      const i = a.GetCurrentAnimatorStateInfo(0);
      return [i.IsName("Idle"), i.shortNameHash === host.engine.Animator.StringToHash("Idle"), i.normalizedTime,
              i.length, a.enabled].join(); })())"),
            "true,true,0.5,2,true");
  // One frame of 0.125 s at speed 2 over a clip of 2 s adds 0.125 to the 0.5 set by Play, giving
  // 0.625. The director is already playing and reaches 0.125 in the same frame.
  stepper.Step();
  EXPECT_FLOAT_EQ(hunter->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);

  EXPECT_TRUE(env->Eval(R"js(
    const H = host.HuntGame, F = host.test.Fixture;
    H.PlayableDirectorUtil.SetBindAnimator(F.director, "Animation Track (1)", F.bird);
    H.PlayableDirectorUtil.SetBindGameObject(F.director, "Missing", F.bird.gameObject);
    H.TimelineExtension.SetSpeed(F.director, 0);
  )js")) << env->LastError();
  EXPECT_EQ(d->GetGenericBinding(d->playableAsset->outputs()[2].sourceObject.get()), bird);
  stepper.StepFrames(2);
  EXPECT_EQ(run("[host.test.Fixture.director.time, host.test.Fixture.director.duration, "
                "host.test.Fixture.director.state === host.engine.PlayState.Playing].join()"),
            "0.125,4,true")
      << "held since the speed went to 0";
  EXPECT_TRUE(env->Eval("host.HuntGame.TimelineExtension.SetSpeed(host.test.Fixture.director, 1); "
                        "host.test.Fixture.director.Pause();"));
  EXPECT_EQ(d->state(), engine::PlayState::Paused);
  // The stopped event: once for the paused director, never for a stopped one; the argument is the director.
  EXPECT_EQ(run(R"((() => { const D = host.test.Fixture.director, heard = [];
      D.stopped.AddListener(x => heard.push(x === D ? 'director' : String(x)));
      D.Stop(); D.Stop(); return heard.join(); })())"),
            "director");
  // Stop also rewinds: the time stood at 0.125 before.
  EXPECT_EQ(d->time(), 0.0);

  // Scripts look components up by registered type name; the answer is the same wrapper, of the bound class.
  EXPECT_EQ(run(R"((() => { const F = host.test.Fixture, g = F.hunter.gameObject;
      return [g.GetComponent('engine.Animator') === F.hunter,
              g.GetComponent('engine.Animator') instanceof host.engine.Animator,
              g.GetComponent('engine.PlayableDirector'), g.GetComponent('NoSuchType'),
              F.director.gameObject.GetComponent('engine.PlayableDirector') === F.director].join(); })())"),
            "true,true,,,true");

  GameObject::Create("Root");
  EXPECT_EQ(run("host.HuntGame.GameObjectUtil.FindGameObject('Root').name"), "Root");
  // String(null) gives the text null, so a missing object reaches the script as null and not as
  // undefined.
  EXPECT_EQ(run("host.HuntGame.GameObjectUtil.FindGameObject('Nope')"), "null");
  EXPECT_TRUE(env->Eval("host.HuntGame.GameObjectUtil.DestroyAllGameObject();"));
  // The reference is null straight after the call, with no frame stepped in between.
  EXPECT_EQ(Fixture::hunter.Get(), nullptr);
  env.reset();
}

}  // namespace
