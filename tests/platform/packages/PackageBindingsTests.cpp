/*
 * Runs scripts against the bound package classes: waypoint events, path movement and UI tweens.
 * SetUp registers the bindings and builds a three-point road, a vehicle and a door, then publishes
 * the last two through Scene so that scripts can fetch them. Each test alternates between Run,
 * which evaluates script text and returns a string, and stepping frames or reading the C++
 * objects. That way effects are checked across the language border in both directions.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/packages/Bindings.h"
#include "platform/packages/SplineMove.h"
#include "platform/packages/WaypointPath.h"
#include "platform/script/Binder.h"
#include "platform/script/EngineBindings.h"
#include "platform/script/EventBinding.h"
#include "platform/script/ScriptFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// An owner with an event of two arguments, bound the way every event member is.
struct Door : engine::Behaviour {
  ENGINE_COMPONENT(Door, engine::Behaviour)
  engine::Event<int, std::string> opened;
};

// Static holders behind the functions test.Scene offers to scripts. They outlive a single test, so
// SetUp fills them and TearDown empties them.
struct Scene {
  static inline Ref<pkg::SplineMove> mover;
  static inline Ref<Door> door;
};

class PackageBindingsTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    script::RegisterEngineBindings(table);
    pkg::RegisterPackageBindings(table);
    script::RegisterEventClass(table);  // a second layer registering it changes nothing
    script::Class<Door>(table, "test.Door", script::Handle)
        .Base<engine::Component>()
        .Property("opened", script::EventGetter(&Door::opened));
    script::Class<Scene>(table, "test.Scene", script::ByRef)
        .Function("mover", [] { return Scene::mover; })
        .Function("door", [] { return Scene::door; });

    GameObject* road = GameObject::Create("road");
    // The road stays inactive until its children and its path component are attached, so
    // activation comes last.
    road->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      auto* w = GameObject::Create("Waypoint " + std::to_string(i))->transform();
      w->SetParent(road->transform(), false);
      // The points lie at x = 0, 1 and 2. With speed 4, a step of 0.25 seconds covers exactly one
      // segment, and the tests count on that.
      w->SetLocalPosition({float(i), 0, 0});
    }
    auto* path = road->AddComponent<pkg::WaypointPath>();
    road->SetActive(true);
    mover = GameObject::Create("vehicle")->AddComponent<pkg::SplineMove>();
    mover->pathContainer = path;
    mover->speed = 4;
    Scene::mover = mover;
    Scene::door = GameObject::Create("door")->AddComponent<Door>();
  }
  void TearDown() override {
    Scene::mover = {};
    Scene::door = {};
  }
  // Each run in its own block, so that its constants do not clash with the last run's.
  std::string Run(const std::string& code) {
    // The newline before the closing brace keeps a trailing line comment in the script from
    // swallowing the brace. Constants die with the block, so scripts put whatever a later run
    // needs on globalThis.
    auto out = env().EvalAs<std::string>("{" + code + "\n}");
    // A script failure comes back as text, so the comparison in the test prints the script's error
    // instead of a bare mismatch.
    return out ? *out : "failed: " + env().LastError();
  }

  pkg::SplineMove* mover = nullptr;
};

TEST_F(PackageBindingsTest, WaypointEventsTakeScriptListenersByTheEventConvention) {
  mover->StartMove();
  // The registrations on events[1] are a, b, a; removing a drops the later one and leaves a, b in
  // that order. The result "3" is the number of events, one for each waypoint.
  ASSERT_EQ(Run(R"(
    globalThis.heard = [];
    const m = host.test.Scene.mover();
    globalThis.a = () => heard.push('a');
    globalThis.b = () => heard.push('b');
    m.events[1].AddListener(a);
    m.events[1].AddListener(b);
    m.events[1].AddListener(a);
    m.events[1].RemoveListener(a);  // the latest registration of a goes
    m.events[2].AddListener(() => heard.push('last'));
    String(m.events.length)
  )"),
            "3");
  stepper.Step(0.25);  // one unit: waypoints 0 and 1
  EXPECT_EQ(Run("heard.join(',')"), "a,b");
  // Starting from "a,b", the first Invoke appends a and b, the second appends b alone since a was
  // removed, and the third finds no listeners.
  EXPECT_EQ(Run(R"(
    const m = host.test.Scene.mover();
    m.events[1].Invoke();
    m.events[1].RemoveListener(a);
    m.events[1].Invoke();
    m.events[1].RemoveListener(() => {});  // never added: nothing
    m.events[1].RemoveAllListeners();
    m.events[1].Invoke();
    heard.join(',')
  )"),
            "a,b,a,b,b");
  // The second segment ends at the last waypoint, so events[2] fires and the mover stops.
  stepper.Step(0.25);
  EXPECT_EQ(Run("heard.join(',')"), "a,b,a,b,b,last");
  EXPECT_EQ(Run("String(host.test.Scene.mover().IsMoving())"), "false");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(PackageBindingsTest, EventsWithArgumentsInvokeAndListenInBothLanguages) {
  std::vector<std::string> cpp;
  // This listener lives on the same event as the script's, so an Invoke from either language must
  // reach both lists.
  Scene::door->opened.AddListener([&](int n, std::string who) { cpp.push_back(who + std::to_string(n)); });
  ASSERT_EQ(Run(R"(
    globalThis.seen = [];
    const ev = host.test.Scene.door().opened;
    ev.AddListener((n, who) => seen.push(who + n));
    ev.Invoke(2, 'hunter');
    seen.join(',')
  )"),
            "hunter2");
  Scene::door->opened.Invoke(3, "guide");
  EXPECT_EQ(Run("seen.join(',')"), "hunter2,guide3");
  EXPECT_THAT(cpp, ::testing::ElementsAre("hunter2", "guide3"));
  // The three calls are a missing argument, a listener that is not a function, and a number where
  // the string belongs. Each must surface as a TypeError the script can catch.
  EXPECT_EQ(Run(R"(
    const ev = host.test.Scene.door().opened;
    const results = [];
    for (const call of [() => ev.Invoke(1), () => ev.AddListener(5), () => ev.Invoke(1, 2)]) {
      try { call(); results.push('ok'); } catch (e) { results.push(e instanceof TypeError ? 'TypeError' : String(e)); }
    }
    results.join(',')
  )"),
            "TypeError,TypeError,TypeError");
}

TEST_F(PackageBindingsTest, AnEventOfADestroyedOwnerThrowsInsteadOfReachingIt) {
  // The event object is kept in a global, so it outlives the door destroyed next.
  ASSERT_EQ(Run("globalThis.ev = host.test.Scene.door().opened; 'kept'"), "kept");
  engine::DestroyImmediate(Scene::door->gameObject());
  const std::string out = Run("try { ev.AddListener(() => {}); 'no throw' } catch (e) { String(e.message) }");
  EXPECT_THAT(out, ::testing::HasSubstr("the event's owner is gone"));
}

TEST_F(PackageBindingsTest, ScriptsReachPathsAndDriveTheMover) {
  // startPoint 1 shows up as currentPoint 1. After Pause the mover reports paused and not moving,
  // and an unknown path name gives null.
  EXPECT_EQ(Run(R"(
    const p = host.pkg.WaypointPath.Get('road');
    const m = host.test.Scene.mover();
    m.startPoint = 1;
    m.pathMode = host.pkg.EPathMode.ToPath;
    m.SetPath(p);
    m.ChangeSpeed(8);
    m.Pause();
    [p.name, p.waypoints.length, p.waypoints[2].name, m.currentPoint, m.IsMoving(), m.IsPaused(),
     m.pathContainer.name, m.speed, String(host.pkg.WaypointPath.Get('none'))].join(',')
  )"),
            "road,3,Waypoint 2,1,false,true,road,8,null");
  EXPECT_EQ(mover->pathMode, pkg::EPathMode::ToPath);
  EXPECT_EQ(Run("host.test.Scene.mover().Resume(); String(host.test.Scene.mover().IsMoving())"), "true");
  stepper.Step(0.25);
  // At speed 8, 0.25 seconds covers 2 units, enough to reach the last waypoint at x = 2.
  EXPECT_EQ(mover->transform()->position(), Vector3(2, 0, 0));
}

TEST_F(PackageBindingsTest, ScriptsBuildUiTweensAndChainTheirSettings) {
  auto* panel = static_cast<engine::RectTransform*>(GameObject::CreateUI("panel")->transform());
  auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  // join() without an argument separates by commas, so the result lists an active move, the
  // numeric value of OutQuad, and an inactive tween for the null target.
  ASSERT_EQ(Run(R"(
    const T = host.pkg.Tweens;
    const panel = host.engine.GameObject.Find('panel');
    globalThis.done = [];
    globalThis.move = T.AnchorPos(panel.transform, {x: 40, y: 0}, 1).SetEase(host.pkg.Ease.Linear)
        .OnComplete(() => done.push('moved'));
    T.Fade(panel.GetComponent('CanvasGroup'), 0, 2).SetEase(host.pkg.Ease.Linear).OnComplete(() => done.push('faded'));
    [move.IsActive(), host.pkg.Ease.OutQuad, T.Fade(null, 0, 1).IsActive()].join()
  )"),
            "true,6,false");
  // Halfway through one second the panel is at 40 * 0.5 = 20; the fade lasts two seconds, so alpha
  // has dropped by a quarter.
  stepper.Step(0.5);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 20);
  EXPECT_FLOAT_EQ(group->alpha, 0.75f);
  stepper.Step(0.5);
  EXPECT_EQ(Run("[done.join(), move.IsActive()].join(';')"), "moved;false");
  // The fade has run one of its two seconds. Completing it by target reports one tween, sets alpha
  // to its end value and still runs the script callback.
  EXPECT_EQ(Run("String(host.pkg.Tweens.Complete(host.engine.GameObject.Find('panel').GetComponent('CanvasGroup')))"),
            "1");
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(Run("done.join()"), "moved,faded");
}

}  // namespace
