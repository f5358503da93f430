/*
 * Checks how touches on the screen become calls to handlers registered by object name. A test
 * places boxes in front of the camera, registers recording handlers with the RayManager, plays a
 * gesture and compares the recorded calls. The path under test runs from touch tracking through
 * the tap limits and the UI check to the ray, the choice among its hits and the handlers of the
 * winner. The last tests call the dispatcher directly to check its table and its allocations.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/engine/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "support/AllocationCounter.h"
#include "ui/UiFixture.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"

namespace {

using namespace HuntGame;
using engine::ELogLevel;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Vector2 kCentre(540, 960);
// 10 world units to the right of the centre at the rig's size 50 (50 / 960 units a pixel).
const Vector2 kRight(732, 960);

// Sets up the camera and one dispatcher, and collects handler calls in `calls` as "tag:object
// name".
class WorldTaps : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    CameraRig();
    rays = engine::GameObject::Create("RayManager")->AddComponent<RayManager>();
  }
  // The dispatcher keeps a static Instance that would otherwise outlive the test's scene.
  void TearDown() override { RayManager::ResetStatics(); }

  // A box on the camera's central ray, `along` units from the camera, or on the ground at `at`.
  engine::GameObject* Box(const std::string& name, float along, std::optional<int> priority = std::nullopt) {
    const engine::Transform* cam = camera->transform();
    return BoxAt(name, cam->position() + cam->forward() * along, priority);
  }
  engine::GameObject* BoxAt(const std::string& name, const Vector3& at, std::optional<int> priority = std::nullopt) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    // Without a given priority the component is left out altogether, so tests can tell a missing
    // priority from a priority of 0.
    if (priority) go->AddComponent<RayPriority>()->Priority = *priority;
    return go;
  }
  // The tag is captured by value because the handler outlives this call; `this` is good for as
  // long as the fixture lives.
  RayManager::Handler Record(std::string tag) {
    return [this, tag](engine::Transform* t) { calls.push_back(tag + ":" + t->gameObject()->name); };
  }
  // Clears the record first, so the result covers this gesture alone and can be compared exactly.
  std::vector<std::string> PlayAndTake(engine::TouchGestures& g) {
    calls.clear();
    Play(g);
    return calls;
  }

  RayManager* rays = nullptr;
  std::vector<std::string> calls;
};

TEST_F(WorldTaps, ATapIsShortInDistanceAndInMovingTime) {
  BoxAt("Deer", {0, 0, 0});
  rays->Register("Deer", "x", Record("deer"));
  struct Row {
    const char* what;
    float dx;
    int moveFrames;
    int holdFrames;
    bool taps;
  };
  // Both limits are inclusive: 3 pixels and 0.5 s of movement still tap. A frame lasts 0.125 s, so
  // four moving frames make 0.5 s and five make 0.625 s. The 16 held frames last 2 s and don't
  // count, because the finger isn't moving.
  for (const Row& r : {Row{"3 pixels apart", 3, 1, 0, true}, Row{"3.1 pixels apart", 3.1f, 1, 0, false},
                       Row{"held still for 2 s", 0, 0, 16, true}, Row{"moving 0.5 s", 1, 4, 0, true},
                       Row{"moving 0.625 s", 1, 5, 0, false}}) {
    engine::TouchGestures g;
    g.Press(kCentre);
    if (r.holdFrames > 0) g.Hold(r.holdFrames);
    if (r.moveFrames > 0) g.Move({kCentre.x + r.dx, kCentre.y}, r.moveFrames);
    g.Release();
    EXPECT_EQ(PlayAndTake(g).size(), r.taps ? 1u : 0u) << r.what;
  }
  // The dispatcher writes this line at Error level for a successful hit, so these tests can't
  // demand a log without errors.
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Hit ------ $Deer"));
}

TEST_F(WorldTaps, NoTapWhenCancelledDisabledOverTheUiOrWithoutAMainCamera) {
  BoxAt("Deer", {0, 0, 0});
  rays->Register("Deer", "x", Record("deer"));
  engine::TouchGestures cancel;
  cancel.Press(kCentre).Cancel();
  EXPECT_THAT(PlayAndTake(cancel), IsEmpty());

  rays->enable = false;
  engine::TouchGestures tap;
  tap.Tap(kCentre);
  EXPECT_THAT(PlayAndTake(tap), IsEmpty());
  rays->enable = true;

  // A UI-layer image over the point, on a canvas above the input surface.
  engine::GameObject* canvasGo = engine::GameObject::CreateUI("Hud");
  canvasGo->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  canvasGo->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* panel = engine::GameObject::CreateUI("Panel");
  panel->transform()->SetParent(canvasGo->transform(), false);
  panel->SetLayer(engine::LayerMask::NameToLayer("UI"));
  panel->AddComponent<engine::Image>();
  // The panel covers 200 units to each side of the centre, so the tapped point lies well inside
  // it.
  static_cast<engine::RectTransform*>(panel->transform())->SetSizeDelta({400, 400});
  tap.Tap(kCentre);
  EXPECT_THAT(PlayAndTake(tap), IsEmpty());
  panel->SetActive(false);
  // With the panel hidden the same tap gets through, which proves that the panel was the obstacle.
  // The gesture object is reused, and one call is expected although this is its third tap, so a
  // played tap must not be played again.
  tap.Tap(kCentre);
  EXPECT_THAT(PlayAndTake(tap), ElementsAre("deer:Deer"));

  // The main camera is found by its tag; without one there is no ray to cast.
  camera->gameObject()->SetTag("Untagged");
  tap.Tap(kCentre);
  EXPECT_THAT(PlayAndTake(tap), IsEmpty());
}

TEST_F(WorldTaps, FingersAreKeptByIdWhenTheyLiftOutOfOrder) {
  BoxAt("Left", {0, 0, 0});
  BoxAt("Right", {10, 0, 0});
  rays->Register("Left", "x", Record("l"));
  rays->Register("Right", "x", Record("r"));
  engine::TouchGestures g;
  // Finger 1 is touch index 0 when it lifts; by index it would compare against finger 0's down point.
  g.Press(kCentre, 0).Press(kRight, 1).Release(0).Release(1);
  EXPECT_THAT(PlayAndTake(g), ElementsAre("l:Left", "r:Right"));
  engine::TouchGestures high;
  // A finger id as high as 100 is not followed, so its tap is dropped without a call.
  high.Tap(kCentre, 100);
  EXPECT_THAT(PlayAndTake(high), IsEmpty());
}

TEST_F(WorldTaps, TheHighestPriorityAlongTheRayAnswers) {
  struct Row {
    std::optional<int> nearer, farther;
    const char* winner;
  };
  int n = 0;
  // On equal priorities the nearer box wins. A box without a RayPriority loses to 1 and beats -1.
  for (const Row& r : {Row{0, 5, "far"}, Row{5, 5, "near"}, Row{std::nullopt, 1, "far"}, Row{std::nullopt, -1, "near"}}) {
    // Handlers from earlier rows stay registered, so each row uses new names to keep its own
    // apart.
    const std::string suffix = std::to_string(n++);
    // An unregistered object in front blocks nothing.
    engine::GameObject* tree = Box("Tree" + suffix, 5, 100);
    engine::GameObject* a = Box("near" + suffix, 20, r.nearer);
    engine::GameObject* b = Box("far" + suffix, 40, r.farther);
    rays->Register(a->name, "x", Record("near"));
    rays->Register(b->name, "x", Record("far"));
    engine::TouchGestures g;
    g.Tap(kCentre);
    const std::vector<std::string> got = PlayAndTake(g);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].substr(0, got[0].find(':')), r.winner) << suffix;
    // The boxes must be gone at once, or they would still lie on the next row's ray.
    for (engine::GameObject* go : {tree, a, b}) engine::DestroyImmediate(go);
  }
}

TEST_F(WorldTaps, HitsPastTheTenthAreNotConsidered) {
  for (int blockers : {9, 10}) {
    std::vector<engine::GameObject*> made;
    // The boxes are 2 deep and 3 apart, so each is a separate hit, the tenth at 5 + 3 * 9 = 32.
    // They have no handlers but still use up places: behind nine of them the target is hit 10,
    // behind ten it is hit 11.
    for (int i = 0; i < blockers; ++i) made.push_back(Box("Tree", 5.0f + 3.0f * static_cast<float>(i)));
    made.push_back(Box("Deer" + std::to_string(blockers), 60));
    rays->Register("Deer" + std::to_string(blockers), "x", Record("deer"));
    engine::TouchGestures g;
    g.Tap(kCentre);
    EXPECT_EQ(PlayAndTake(g).size(), blockers == 9 ? 1u : 0u) << blockers;
    for (engine::GameObject* go : made) engine::DestroyImmediate(go);
  }
}

TEST_F(WorldTaps, AFailingHandlerEndsTheCall) {
  BoxAt("Deer", {0, 0, 0});
  // A script function whose environment is gone: its call fails and is logged.
  auto dead = std::make_shared<script::detail::DelegateTarget>();
  dead->label = "RayManager.Register";
  rays->Register("Deer", "script", RayManager::Handler(dead));
  rays->Register("Deer", "after", Record("after"));
  engine::TouchGestures g;
  g.Tap(kCentre);
  EXPECT_THAT(PlayAndTake(g), IsEmpty());
  // The hit line is written after the handlers have run, so its absence shows that the dispatch
  // stopped early.
  EXPECT_FALSE(log.Contains(ELogLevel::Error, "Hit ------ $Deer"));

  // A C++ exception reaches the engine's per-component catch; the handlers after it do not run.
  rays->Unregister("Deer", "script");
  rays->Unregister("Deer", "after");
  rays->Register("Deer", "throws", [](engine::Transform*) { throw std::runtime_error("boom"); });
  rays->Register("Deer", "after2", Record("after"));
  EXPECT_THAT(PlayAndTake(g.Tap(kCentre)), IsEmpty());
  EXPECT_FALSE(log.Contains(ELogLevel::Error, "Hit ------ $Deer"));
  // The next tap goes through as usual.
  rays->Unregister("Deer", "throws");
  EXPECT_THAT(PlayAndTake(g.Tap(kCentre)), ElementsAre("after:Deer"));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Hit ------ $Deer"));
}

TEST_F(WorldTaps, RegistrationTable) {
  rays->Register("MeatObj", "MeatClick", Record("first"));
  rays->Register("MeatObj", "MeatClick", Record("second"));
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "func Register -> MeatObj - MeatClick same handler exist !"));
  // The first handler keeps its place when the same name and key are registered again, so one call
  // is recorded and not two.
  EXPECT_TRUE(rays->CallBack("MeatObj", BoxAt("MeatObj", {0, 0, 0})->transform()));
  EXPECT_THAT(calls, ElementsAre("first:MeatObj"));
  rays->Unregister("MeatObj", "Guide");
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "RayManager > Unregister > Unregister fail Used For Guide"));
  const std::size_t errors = log.Count(ELogLevel::Error, "RayManager > Unregister > Unregister fail Used For Guide");
  rays->Unregister("Rock", "Guide");  // an unknown name is silent
  EXPECT_EQ(log.Count(ELogLevel::Error, "RayManager > Unregister > Unregister fail Used For Guide"), errors);
  rays->Unregister("MeatObj", "MeatClick");
  // The name stays known after its last handler is removed; asking for the name and key together
  // is the stricter test.
  EXPECT_TRUE(rays->Has("MeatObj"));
  EXPECT_FALSE(rays->Has("MeatObj", "MeatClick"));
  EXPECT_FALSE(rays->Has("Rock"));
  // The arguments are the down point, the moving time and the up point. This one sits exactly on
  // both limits, and the next exceeds the time alone.
  EXPECT_TRUE(rays->WillAnswerClick({0, 0, 0}, 0.5f, {3, 0, 0}));
  EXPECT_FALSE(rays->WillAnswerClick({0, 0, 0}, 0.51f, {0, 0, 0}));
  EXPECT_EQ(rays->threshold, 0.15f);
  // A later dispatcher replaces the earlier as the instance.
  auto* next = engine::GameObject::Create("Next")->AddComponent<RayManager>();
  EXPECT_EQ(RayManager::Instance.Get(), next);
}

TEST_F(WorldTaps, ANonTapFrameAllocatesNothing) {
  BoxAt("Deer", {0, 0, 0});
  rays->Register("Deer", "x", Record("deer"));
  // Touches are set by hand and Update is called directly, so no other component runs inside the
  // measured part. The first two updates take in the new finger and its movement before counting
  // starts.
  engine::Input::SetTouches({{0, kCentre, Vector2::zero(), engine::TouchPhase::Began}});
  rays->Update();
  engine::Input::SetTouches({{0, kCentre + Vector2(1, 0), Vector2(1, 0), engine::TouchPhase::Moved}});
  rays->Update();
  // The UI query belongs to the event system, which copies its raycaster list per query: the dispatch itself
  // adds nothing to it.
  long query = 0;
  {
    // The inner scope ends this counter before the next one begins, so the two measurements don't
    // overlap.
    testsupport::AllocationCounter counter;
    RayManager::IsPointerOverUI();
    query = counter.Count();
  }
  testsupport::AllocationCounter counter;
  rays->Update();
  EXPECT_EQ(counter.Count(), query);
}

}  // namespace
