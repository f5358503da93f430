// The animal actor, its effect pools and effects, its material looks and its meat, on the demo's documented
// templates.

#include <algorithm>
#include <cmath>
#include <functional>

#include "RuntimeFixture.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/packages/PackageTypes.h"
#include "sim/AnimalActor.h"
#include "sim/AssetObjectPool.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/MeatBlocker.h"
#include "sim/MeatPickup.h"
#include "sim/MoveToEffect.h"
#include "sim/ParticleEffect.h"
#include "sim/ParticleFlyToPoint.h"
#include "sim/ParticleFlyToTarget.h"
#include "sim/SimTypes.h"
#include "util/RayManager.h"
#include "util/ResourceLoader.h"

namespace simtest {
namespace {

using engine::ELogLevel;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;
using HuntGame::TSBridge;
using HuntSim::AnimalActor;
using HuntSim::AssetObjectPool;
using ::testing::ElementsAre;

const std::string kBloodPath = "Assets/_Project_Assets/Particle/Blood.prefab";
const std::string kDeerPath = "Assets/_Project_Assets/Prefabs/Animals/Deer.prefab";

// Compares axis by axis, so a failure names the axis that is off. The failure is reported inside
// this helper and not at its caller, which is why loops that use it benefit from a SCOPED_TRACE
// around them.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Fixture for the animal tests. The bridge hooks are static, so the constructor points them at
// this object and the destructor takes them off again. What the actor reports ends up in two
// lists: one shows the order of calls across the hooks, the other keeps the payment details.
struct AnimalTest : RuntimeTest {
  // One line per hook call, in call order, so a test can check that damage, payment, finish and
  // notice come in the right sequence and not merely that they happened.
  std::vector<std::string> events;
  // The full records in payment order, for checks on share and position that the bare "profit"
  // event cannot carry.
  std::vector<HuntGame::AnimalProfitRecord> profits;

  AnimalTest() {
    // The demo's templates, with the test's folder read first.
    resources->SetPaths(HUNT_DEMO_CONTENT, ContentRoot().string());
    // Asynchronous loads complete in the framework's update.
    resources->gameObject()->AddComponent<framework::BaseComponent>();
    // Templates name their components by type string, as the JSON in the late-load test shows, so
    // the types are registered before a test instantiates one.
    pkg::RegisterPackageTypes();
    HuntSim::RegisterSimTypes();
    // The text holds the operation, then the maximum before the current value: "blood 3 3/0" is
    // operation 3 with a maximum of 3 and nothing left.
    TSBridge::BloodProgressAction = [this](int op, HuntGame::TransformRef, int max, int cur) {
      events.push_back("blood " + std::to_string(op) + " " + std::to_string(max) + "/" + std::to_string(cur));
    };
    TSBridge::AddAnimalProfitAction = [this](HuntGame::AnimalProfitRecord r) {
      profits.push_back(r);
      events.push_back("profit");
    };
    TSBridge::NotifyAnimalDisappeared = [this](int hg, int id, int uid) {
      events.push_back("gone " + std::to_string(hg) + "/" + std::to_string(id) + "/" + std::to_string(uid));
    };
    TSBridge::GetArrowPos01 = [](int) -> HuntGame::Text { return "ArrowPos01"; };
    TSBridge::GetArrowPos02 = [](int) -> HuntGame::Text { return "ArrowPos02"; };
  }
  // A test's own hooks capture its local variables, and those are already gone when this runs. The
  // hooks are therefore cleared before the shutdown, so nothing that runs during it can call into
  // them, and the next test starts without them.
  ~AnimalTest() override {
    TSBridge::BloodProgressAction = nullptr;
    TSBridge::AddAnimalProfitAction = nullptr;
    TSBridge::NotifyAnimalDisappeared = nullptr;
    TSBridge::GetArrowPos01 = nullptr;
    TSBridge::GetArrowPos02 = nullptr;
    TSBridge::QueryBloodFunc = nullptr;
    TSBridge::GetGunShotMoneyRate = nullptr;
    TSBridge::GetCollectBodyMoneyRate = nullptr;
    TSBridge::GetShootingClickSpeedupCircleMoneyMul = nullptr;
    TSBridge::GetMeatCount = nullptr;
    TSBridge::GetMeatModel = nullptr;
    TSBridge::GetClickedMeatCount = nullptr;
    TSBridge::SetClickedMeatCount = nullptr;
    TSBridge::LockAnimalAction = nullptr;
    // The ring test sets this to 3, which overrides the bridge's piece count. Left at 3, it would
    // also give three pieces to the later tests that count on four or five.
    TSBridge::guideMeatCount = -1;
    // The ring test expects exactly 1 after its first tap, so a count left over from another test
    // would break it.
    TSBridge::clickedMeatCount = 0;
    framework::FrameworkEntry::Shutdown();
    HuntGame::ResourceLoader::Reset();
  }

  // The cast is unchecked and relies on the type name passed beside the path. A failed load stays
  // null here, and MakeDeer tests for that.
  std::shared_ptr<engine::ObjectTemplate> Template(const std::string& path) {
    return std::static_pointer_cast<engine::ObjectTemplate>(HuntGame::ResourceLoader::LoadAsset(path, "ObjectTemplate"));
  }
  // Gives null when the template cannot be loaded. Creation has already run when this returns,
  // without a frame having passed, and the copy is named "Deer(Clone)", which the expected log
  // texts rely on.
  AnimalActor* MakeDeer(Vector3 at = Vector3::zero()) {
    auto tpl = Template(kDeerPath);
    if (tpl == nullptr) return nullptr;
    GameObject* go = engine::Instantiate(*tpl, nullptr, at, engine::Quaternion::identity());
    return go->GetComponent<AnimalActor>();
  }
  // Lets the loader's requests complete.
  void Settle(int frames = 2) { stepper.StepFrames(frames); }
  // Steps whole seconds of game time at 0.125 s a frame.
  void Seconds(double s) { stepper.StepFrames(static_cast<int>(s * 8)); }
  // The state a pooled object must be in while it waits: switched off itself, not merely under an
  // inactive parent, and at the root of the scene, so that destroying its last user cannot take it
  // along. Null counts as not idle.
  static bool Idle(const engine::Component* c) {
    return c != nullptr && !c->gameObject()->activeSelf() && c->transform()->parent() == nullptr;
  }
};

// ---- Pool

TEST_F(AnimalTest, APoolLoadsOnceHandsOutLifoAndKeepsIdleObjectsInactiveWithoutParent) {
  AssetObjectPool<ParticleSystem> pool(kBloodPath);
  std::vector<ParticleSystem*> got;
  const auto take = [&got](ParticleSystem* p) { got.push_back(p); };
  pool.Pop(take);
  pool.Pop(take);  // before the load finished: queued on the same request
  EXPECT_TRUE(got.empty());
  // Both callbacks wait under the same path. When the one load completes, both are served and each
  // gets its own copy.
  EXPECT_EQ(HuntGame::ResourceLoader::WaitingCount(kBloodPath), 2u);
  Settle();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0], got[1]);
  ASSERT_NE(pool.template_, nullptr);

  // A parent is given to the first copy so that the idle check proves Push detaches it; an object
  // that had no parent would pass without that.
  auto* parent = GameObject::Create("Parent");
  got[0]->transform()->SetParent(parent->transform());
  pool.Push(got[0]);
  pool.Push(got[1]);
  EXPECT_TRUE(Idle(got[0]));
  EXPECT_TRUE(Idle(got[1]));
  // Pushing an idle object again changes nothing, so two Pops never share it.
  pool.Push(got[1]);
  EXPECT_EQ(pool.bloodStack.size(), 2u);

  ParticleSystem* again = nullptr;
  pool.Pop([&again](ParticleSystem* p) { again = p; });  // at once: the template is loaded
  // The stack holds got[0] below got[1], so the one pushed last comes out first. The callback has
  // already run here, since no frame was stepped.
  EXPECT_EQ(again, got[1]);
  EXPECT_TRUE(again->gameObject()->activeSelf());

  // A destroyed idle object is dropped and a new copy made.
  engine::DestroyImmediate(got[0]->gameObject());
  // Only the destroyed got[0] is left on the stack. Pop has to discard that dead entry and build
  // from the template, which leaves the stack empty instead of holding a stale reference.
  ParticleSystem* fresh = nullptr;
  pool.Pop([&fresh](ParticleSystem* p) { fresh = p; });
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, got[1]);
  EXPECT_TRUE(pool.bloodStack.empty());
  log.Clear();
}

// The template does not exist at first, so the first request fails. The pool must not remember the
// failure: its template stays null and the next Pop asks the loader again.
TEST_F(AnimalTest, AFailedPoolLoadNeverCallsItsUserAndTheNextRequestTriesAgain) {
  const std::string path = "Assets/_Project_Assets/Particle/Late.prefab";
  AssetObjectPool<ParticleSystem> pool(path);
  int calls = 0;
  pool.Pop([&calls](ParticleSystem*) { ++calls; });
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log.Entries(ELogLevel::Error).empty());
  EXPECT_EQ(pool.template_, nullptr);

  // Written below the test's own content root, which the fixture put on the loader's search paths,
  // so the same path now resolves.
  stepper.dir().Write("content/" + path, R"({"root": {"name": "Late", "components": [{"type": "engine.ParticleSystem"}]}})");
  pool.Pop([&calls](ParticleSystem*) { ++calls; });
  Settle();
  // One and not two: the callback of the failed request was dropped, not kept for the second load.
  EXPECT_EQ(calls, 1);
  log.Clear();
}

// ---- Creation and health

TEST_F(AnimalTest, CreationFindsTheDocumentedPartsAndMakesTheNinePoolsOnce) {
  AnimalActor* deer = MakeDeer();
  ASSERT_NE(deer, nullptr);
  // Creation runs inside Instantiate, so the parts below can be checked without stepping a frame.
  EXPECT_EQ(deer->state, HuntSim::AnimalState::Initializing);
  ASSERT_TRUE(deer->skin);
  EXPECT_EQ(deer->skin->gameObject()->name, "Body");
  EXPECT_EQ(deer->changeGoldSkins.size(), 2u);
  EXPECT_TRUE(deer->highlightEffect);
  EXPECT_EQ(deer->lockUIPos->gameObject()->name, "Point");
  EXPECT_EQ(deer->bloodPos->gameObject()->name, "BloodPoint");
  EXPECT_EQ(deer->shockPos->gameObject()->name, "ShcokPoint");
  EXPECT_EQ(deer->shadowObj->name, "Shadowround");
  EXPECT_TRUE(deer->agent);
  ExpectNear(deer->lockOriPos, Vector3(0, 2.4f, 0));
  ASSERT_NE(AnimalActor::bloodPool, nullptr);
  // The pools are static and shared by the animals. If the second deer made new ones, idle copies
  // in the old pools would be lost, so the address has to stay the same.
  auto* first = AnimalActor::bloodPool.get();
  MakeDeer();
  EXPECT_EQ(AnimalActor::bloodPool.get(), first);
  EXPECT_EQ(AnimalActor::sleepPool->assetPath, "Assets/_Project_Assets/Particle/ZZZ.prefab");

  // A display-only animal skips creation and the per-frame work.
  auto* go = GameObject::Create("Decoy");
  // Switched off before the component is added, so that creation waits until noRunBehavior is set.
  // On an active object it would run inside AddComponent, as it does for "Bare" below, with the
  // flag still unset.
  go->SetActive(false);
  auto* decoy = go->AddComponent<AnimalActor>();
  decoy->noRunBehavior = true;
  go->SetActive(true);
  EXPECT_EQ(decoy->state, HuntSim::AnimalState::LookForFood);
  EXPECT_FALSE(decoy->lockUIPos);
  // The message says that the animal has no shadow. The decoy has none either, so the missing
  // warning proves that the whole search for parts was skipped.
  EXPECT_FALSE(log.Contains(ELogLevel::Warning, "动物没有阴影, 名字=Decoy"));
  // Its effects still find pools when it is the first animal to ask.
  AnimalActor::ResetStatics();
  // The pools were just dropped and the decoy made none at creation, so the effect itself has to
  // create them on demand.
  decoy->ShowGold();
  EXPECT_NE(AnimalActor::goldStarPool, nullptr);
  auto* bare = GameObject::Create("Bare")->AddComponent<AnimalActor>();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "动物没有阴影, 名字=Bare"));
  (void)bare;
}

// The share paid is rate * points removed / maximum, and the points removed are capped at what was
// left. With a rate of 0.5, a hit of 5 on 3 of 3 points pays 0.5 * 3 / 3 = 0.5, while a hit of 1
// pays 0.5 / 3.
TEST_F(AnimalTest, HpDecreaseTable) {
  TSBridge::GetGunShotMoneyRate = [](int) { return 0.5f; };
  TSBridge::GetShootingClickSpeedupCircleMoneyMul = [](int) { return 3.0f; };
  struct Row {
    int hp, maxHp, curHp;
    // Name of the part that was hit. Only the exact text "ClickSpeedup_Clicked" brings the factor
    // 3 in these rows; "ClickSpeedup" alone pays the plain share.
    std::string hit;
    int cur;
    std::vector<std::string> bar;
    // Empty when no payment may be made at all, which differs from a payment of 0.
    std::optional<float> percent;
  };
  // The bar call is operation 3 when the points reach 0 and 2 otherwise, and it is left out for a
  // maximum of 1 or less. A hit of 0 still redraws the bar but pays nothing. A negative hit heals,
  // so -2 on 1 of 3 gives 3, also without payment.
  const Row rows[] = {
      {5, 3, 3, "", 0, {"blood 3 3/0"}, 0.5f},
      {1, 3, 3, "", 2, {"blood 2 3/2"}, 0.5f / 3},
      {0, 3, 3, "", 3, {"blood 2 3/3"}, std::nullopt},
      {1, 1, 1, "", 0, {}, 0.5f},
      {1, 3, 3, "ClickSpeedup_Clicked", 2, {"blood 2 3/2"}, 3 * ((0.5f * 1) / 3)},
      {1, 3, 3, "ClickSpeedup", 2, {"blood 2 3/2"}, 0.5f / 3},
      {-2, 3, 1, "", 3, {"blood 2 3/3"}, std::nullopt},
      // No share of a maximum of 0.
      {1, 0, 1, "", 0, {}, std::nullopt},
  };
  AnimalActor* deer = MakeDeer(Vector3(4, 0, 1));
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.hp) + " of " + std::to_string(r.curHp) + "/" + std::to_string(r.maxHp) + " " + r.hit);
    events.clear();
    profits.clear();
    // One deer serves all rows. The two fields are overwritten directly, so a row that killed it
    // leaves nothing behind for the next.
    deer->_MaxHP = r.maxHp;
    deer->_CurHP = r.curHp;
    EXPECT_EQ(deer->HP_Decrease(r.hp, r.hit), r.cur);
    std::vector<std::string> bar;
    for (const auto& e : events)
      if (e.rfind("blood", 0) == 0) bar.push_back(e);
    EXPECT_EQ(bar, r.bar);
    // Has to be an ASSERT: with no record, the reads of profits[0] below would be out of range.
    ASSERT_EQ(profits.size(), r.percent ? 1u : 0u);
    if (r.percent) {
      EXPECT_FLOAT_EQ(profits[0].ProfitPercent, *r.percent);
      ExpectNear(profits[0].Position, Vector3(4, 0, 1));
      EXPECT_EQ(profits[0].ProfitType, "Money");
      EXPECT_EQ(profits[0].Mul, -1);
    }
  }
}

// Hit points are asked for when the id is first set. Setting the same id again must not ask a
// second time, since that would refill a wounded animal and draw its bar again.
TEST_F(AnimalTest, TheIdLoadsTheHitPointsOnceAndShowsTheBarAboveOne) {
  int asked = 0;
  // The comma expression counts the call and then yields the points: 4 for id 7 and 1 for any
  // other id.
  TSBridge::QueryBloodFunc = [&asked](int id) { return ++asked, id == 7 ? 4 : 1; };
  AnimalActor* deer = MakeDeer();
  deer->SetId(7);
  deer->SetId(7);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(deer->MaxHP(), 4);
  EXPECT_EQ(deer->CurHP(), 4);
  EXPECT_THAT(events, ElementsAre("blood 1 4/4"));
  EXPECT_TRUE(deer->ShowBloodProgress());

  events.clear();
  AnimalActor* fawn = MakeDeer();
  fawn->SetId(2);
  EXPECT_EQ(fawn->MaxHP(), 1);
  // With a maximum of 1 the first hit kills, so there is no bar to show; the damage table follows
  // the same rule.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(fawn->ShowBloodProgress());
}

// A bare hunter without a template. Its object name is what the marks table compares and what the
// error text quotes.
HuntSim::HunterActor* MakeHunter(const std::string& name) {
  return GameObject::Create(name)->AddComponent<HuntSim::HunterActor>();
}

// Marking has two sides, the animal's flag, hunter and highlight, and the hunter's own note of its
// target. The rows check that they agree after sequences of marks and removals.
TEST_F(AnimalTest, MarksTable) {
  struct Row {
    std::string name;
    // Receives the animal and two hunters, so a whole sequence of calls fits in one row; unused
    // hunters are left unnamed.
    std::function<void(AnimalActor&, HuntSim::HunterActor*, HuntSim::HunterActor*)> act;
    bool marked;
    std::string hunter;  // "" for none
    bool highlighted;
    std::vector<std::string> errors;
  };
  // Compared as a whole with the logged text, spacing included. It is expected once for each time
  // a new hunter replaces a different one.
  const std::string twice = "MarkHunter != null old :Ann   new : Bob";
  // A removal that names a hunter works only if that hunter holds the mark: Ann cannot remove
  // Bob's. A removal without an argument skips this test. Marking with null still marks and
  // highlights the animal, just without a hunter.
  const Row rows[] = {
      {"mark", [](auto& a, auto* h1, auto*) { a.Mark(h1); }, true, "Ann", true, {}},
      {"second hunter wins", [](auto& a, auto* h1, auto* h2) { a.Mark(h1), a.Mark(h2); }, true, "Bob", true, {twice}},
      {"old hunter cannot unmark",
       [](auto& a, auto* h1, auto* h2) { a.Mark(h1), a.Mark(h2), a.RemoveHunterMark(h1); }, true, "Bob", true,
       {twice}},
      {"own hunter unmarks", [](auto& a, auto* h1, auto*) { a.Mark(h1), a.RemoveHunterMark(h1); }, false, "", false, {}},
      {"unmark without test", [](auto& a, auto* h1, auto*) { a.Mark(h1), a.RemoveHunterMark(); }, false, "", false, {}},
      {"no hunter", [](auto& a, auto*, auto*) { a.Mark(nullptr); }, true, "", true, {}},
      {"remove all", [](auto& a, auto* h1, auto*) { a.Mark(h1), a.RemoveAllMark(); }, false, "", false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    log.Clear();
    AnimalActor* deer = MakeDeer();
    auto* ann = MakeHunter("Ann");
    auto* bob = MakeHunter("Bob");
    // Drops what creating the deer and the hunters logged, so the errors compared below come from
    // the row's action alone.
    log.Clear();
    r.act(*deer, ann, bob);
    EXPECT_EQ(deer->IsMarked, r.marked);
    EXPECT_EQ(deer->MarkHunter ? deer->MarkHunter->gameObject()->name : "", r.hunter);
    EXPECT_EQ(deer->highlightEffect->highlighted, r.highlighted);
    std::vector<std::string> errors;
    for (const auto& e : log.Entries(ELogLevel::Error)) errors.push_back(e.text);
    EXPECT_EQ(errors, r.errors);
    // The hunter must have been told its target as well. The text "标记" means "mark".
    if (!r.hunter.empty()) {
      EXPECT_EQ(deer->MarkHunter->debugTargetName, deer->gameObject()->name);
      EXPECT_EQ(deer->MarkHunter->debugHuntType, "标记");
    }
  }

  // A trap marks with its owner; a dog marks without a hunter.
  AnimalActor* deer = MakeDeer();
  int attracted = 0;
  deer->OnAttracted = AnimalActor::Callback([&attracted] { ++attracted; });
  auto* trap = GameObject::Create("Trap")->AddComponent<HuntSim::HuntTrap>();
  trap->hunter = MakeHunter("Cid");
  deer->Attract(trap);
  EXPECT_EQ(attracted, 1);
  EXPECT_EQ(deer->MarkTrap.Get(), trap);
  EXPECT_EQ(deer->MarkHunter->gameObject()->name, "Cid");
  // Clears the trap's mark first, so that the flag seen below is the dog's doing and the trap's
  // owner is not left over as the hunter.
  deer->RemoveAllMark();
  auto* dog = GameObject::Create("Dog")->AddComponent<HuntSim::HuntDog>();
  deer->BeingTrack(dog);
  EXPECT_TRUE(deer->IsMarked);
  EXPECT_EQ(deer->MarkDog.Get(), dog);
  EXPECT_FALSE(deer->MarkHunter);
  // Without the highlight component each switch is logged.
  auto* bare = GameObject::Create("Bare")->AddComponent<AnimalActor>();
  // Set directly and not through SetId, which would ask the bridge for hit points, and no answer
  // is set up for that here.
  bare->_Id = 5;
  bare->ShowHighlight();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "找不到 highlightEffect, id:5, 动物=Bare"));
  log.Clear();
}

// Interrupting kills the animal: the remaining points are paid, the tree's finish callback runs
// and the disappearance notice goes out. A behaviour that has already finished must not run its
// callback again, but the payment and the notice still have to happen.
TEST_F(AnimalTest, InterruptingRunsTheCompletionStepAfterTheTreesCallbackOnARunningAndAFinishedBehaviour) {
  MakeScene();
  TSBridge::GetGunShotMoneyRate = [](int) { return 0.5f; };
  for (bool finishFirst : {false, true}) {
    SCOPED_TRACE(finishFirst ? "finished" : "running");
    events.clear();
    AnimalActor* deer = MakeDeer();
    deer->Uid = 4;
    deer->HuntGroundId = 3;
    auto info = std::make_shared<BehaviorInfo>();
    info->actorType = "Animal";
    info->behaviorTypeActing = "Deer";
    info->player = deer;
    info->TotalFinish = HuntSim::FinishCallback([this](std::string cr) { events.push_back("finish " + cr); });
    deer->behavior = Start(info);
    ASSERT_TRUE(deer->behavior);
    int closed = 0;
    deer->OnCloseLockUI = AnimalActor::Callback([&closed] { ++closed; });
    // Runs the finish callback early. In this round "finish Dead" therefore comes first and once;
    // in the other it sits between the payment and the notice.
    if (finishFirst) deer->behavior.Finish();
    deer->InterruptBehavior();
    // The damage for the remaining hit points is paid first.
    EXPECT_THAT(events, ElementsAre(finishFirst ? "finish Dead" : "blood 3 3/0", finishFirst ? "blood 3 3/0" : "profit",
                                    finishFirst ? "profit" : "finish Dead", "gone 3/0/4"));
    // The notice reads ground 3, id 0, as no id was set, and uid 4. Sending it resets the uid to
    // -1.
    EXPECT_EQ(deer->Uid, -1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(deer->shockPos->gameObject()->activeSelf());
    EXPECT_FALSE(deer->skin->gameObject()->activeSelf());
  }
  log.Clear();
}

// A uid of -1 doubles as the sign that the notice has been sent. The second call finds it and logs
// a warning, which says that the uid was already cleared, instead of counting the same death
// twice.
TEST_F(AnimalTest, TheDisappearanceNoticeGoesOutOnceAndTheCooldownLastsThreeSeconds) {
  AnimalActor* deer = MakeDeer();
  deer->Uid = 9;
  deer->NotifyDisappeared();
  deer->NotifyDisappeared();
  EXPECT_THAT(events, ElementsAre("gone 0/0/9"));
  EXPECT_EQ(log.Count(ELogLevel::Warning, "动物 Uid 已被清除, 它在之前已被通知删除死亡计数"), 1u);
  EXPECT_EQ(deer->Uid, -1);

  deer->EscapeRunCooldown();
  EXPECT_TRUE(deer->IsEscapeRunCooldown);
  EXPECT_TRUE(deer->WasEscapeRun);
  // 23 frames, one short of three seconds. The two frames after it reach 3.125 s, so the limit is
  // bracketed without depending on the exact frame on which it expires.
  Seconds(2.875);
  EXPECT_TRUE(deer->IsEscapeRunCooldown);
  Seconds(0.25);
  EXPECT_FALSE(deer->IsEscapeRunCooldown);
}

// ---- Lock marker and alert range

TEST_F(AnimalTest, TheLockAnchorDriftsToSeededTargetsDividedByTheScale) {
  struct Row {
    Vector3 scale;
    // Set for a scale of 0 on y: there is no dividing by it, so the anchor keeps the height it
    // had.
    bool keepsY;
  };
  for (const Row& r : {Row{Vector3(2, 2, 2), false}, Row{Vector3(2, 0, 1), true}}) {
    AnimalActor* deer = MakeDeer();
    deer->transform()->SetLocalScale(r.scale);
    int drawn = 0;
    TSBridge::LockAnimalAction = [&drawn, deer](HuntGame::TransformRef follow, AnimalActor* animal) {
      ++drawn;
      EXPECT_EQ(follow.Get(), deer->lockUIPos.Get());
      EXPECT_EQ(animal, deer);
    };
    deer->ShowLockUI();
    EXPECT_EQ(drawn, 1);
    // The seed is set twice. The first time the test takes the draw itself to learn the offset,
    // the second time the next frame takes the same draw. This holds only while nothing else draws
    // a random number in that frame.
    engine::Random::InitState(11);
    const Vector3 offset = engine::Random::insideUnitSphere() * deer->LockUIMaxOffset;
    engine::Random::InitState(11);
    stepper.Step();
    ASSERT_TRUE(deer->isChangeLockPos);
    // The target is local to the animal, so the goal is divided by the scale to keep the drift the
    // same size in the world. With a zero offset, the height 2.4 becomes 1.2 at scale 2.
    const Vector3 goal = deer->lockOriPos + offset;
    const Vector3 home = deer->lockOldPos;
    ExpectNear(deer->lockTargetPos,
               Vector3(goal.x / r.scale.x, r.keepsY ? home.y : goal.y / r.scale.y, goal.z / r.scale.z));
    // Half-way after half the move time, there after all of it, then one frame of rest.
    Seconds(0.5);
    ExpectNear(deer->lockUIPos->localPosition(), Vector3::Lerp(home, deer->lockTargetPos, 0.5f));
    Seconds(0.5);
    ExpectNear(deer->lockUIPos->localPosition(), deer->lockTargetPos);
    EXPECT_TRUE(deer->isChangeLockPos);
    // The frame of rest: the flag drops only now, and the next target is drawn after that.
    stepper.Step();
    EXPECT_FALSE(deer->isChangeLockPos);
    TSBridge::LockAnimalAction = nullptr;
    // Its drift would take the next row's draw.
    engine::DestroyImmediate(deer->gameObject());
  }
}

TEST_F(AnimalTest, ShowingTheLockMarkerTwiceClosesTheFirstOnce) {
  AnimalActor* deer = MakeDeer();
  std::vector<std::string> order;
  TSBridge::LockAnimalAction = [&order](HuntGame::TransformRef, AnimalActor*) { order.push_back("draw"); };
  deer->OnCloseLockUI = AnimalActor::Callback([&order] { order.push_back("close"); });
  deer->ShowLockUI();
  deer->ShowLockUI();
  deer->CloseLockUI();
  // The second show closes the first marker before it draws its own, so draws and closes stay
  // paired. The callback survives the first close and is there for the second.
  EXPECT_THAT(order, ElementsAre("draw", "close", "draw", "close"));
  EXPECT_FALSE(deer->isShowingLockUI);
}

// A hide during the load has no disc to return yet. It leaves a cancel flag instead, and the
// arriving disc sees it and goes to the pool without being shown.
TEST_F(AnimalTest, TheAlertDiscSitsAtTheFirstChildAndAHideWhileLoadingReturnsItOnArrival) {
  AnimalActor* deer = MakeDeer(Vector3(1, 0, 2));
  deer->ShowAlertRange(14);
  deer->HideAlertRange();
  EXPECT_TRUE(deer->isCancelAlert);
  Settle();
  EXPECT_FALSE(deer->alert);
  EXPECT_FALSE(deer->isLoadAlert);
  ASSERT_EQ(AnimalActor::alertPool->bloodStack.size(), 1u);
  EXPECT_TRUE(Idle(AnimalActor::alertPool->bloodStack[0].Get()));

  // Template and idle disc are both there now, so the disc appears without a frame. The cancel
  // left by the earlier hide must not carry over, or this show would be undone too.
  deer->ShowAlertRange(14);
  deer->ShowAlertRange(21);  // a shown disc keeps its radius
  ASSERT_TRUE(deer->alert);
  EXPECT_EQ(deer->alert->parent(), deer->transform());
  // The radius is divided by 7 for the width and depth and the height stays 1: 14 gives 2. Had the
  // second call with 21 been applied, this would read 3.
  ExpectNear(deer->alert->localScale(), Vector3(2, 1, 2));
  ExpectNear(deer->alert->position(), deer->transform()->GetChild(0)->position());
  deer->Mark(nullptr);  // marking hides it
  EXPECT_FALSE(deer->alert);
  EXPECT_EQ(AnimalActor::alertPool->bloodStack.size(), 1u);

  // Without children the animal's own position is used.
  auto* bare = GameObject::Create("Bare");
  bare->transform()->SetPosition(Vector3(5, 0, 5));
  auto* lone = bare->AddComponent<AnimalActor>();
  lone->ShowAlertRange(7);
  ExpectNear(lone->alert->position(), Vector3(5, 0, 5));
  log.Clear();
}

TEST_F(AnimalTest, EyesAreFoundBreadthFirstByExactSideAndTheNightLayerCoversTheBody) {
  AnimalActor* deer = MakeDeer();
  // The side letter is compared with its case, so "l" finds nothing and gives null.
  EXPECT_EQ(deer->GetEye("l"), nullptr);
  ASSERT_NE(deer->GetEye("L"), nullptr);
  EXPECT_EQ(deer->GetEye("L")->gameObject()->name, "Animal_NightEye_L");
  deer->SetEyeLight(true);
  EXPECT_TRUE(deer->GetEye("R")->gameObject()->activeSelf());
  deer->SetBodyLightOnNight(true);
  EXPECT_EQ(deer->gameObject()->layer(), 15);
  // Children do not inherit a layer from their parent, so it has to be set down the whole tree;
  // the eye stands for the descendants here.
  EXPECT_EQ(deer->GetEye("R")->gameObject()->layer(), 15);
  deer->SetBodyLightOnNight(false);
  EXPECT_EQ(deer->GetEye("R")->gameObject()->layer(), 0);
  deer->ShowShadow(false);
  EXPECT_FALSE(deer->shadowObj->activeSelf());
}

// ---- Particles and arrows

TEST_F(AnimalTest, BloodAttachesToItsAnchorPlaysAndReturnsAfterItsTime) {
  AnimalActor* deer = MakeDeer();
  deer->ShowBlood();
  Settle();  // 0.25 s
  ASSERT_EQ(AnimalActor::bloodPool->bloodStack.size(), 0u);
  // Finds the copy through the scene, which works only as long as no other active particle system
  // is there to be found first.
  auto* blood = engine::FindObjectOfType<ParticleSystem>();
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->transform()->parent(), deer->bloodPos.Get());
  EXPECT_TRUE(blood->isPlaying());
  stepper.Step(0.375);
  ASSERT_EQ(AnimalActor::bloodPool->bloodStack.size(), 1u);
  EXPECT_TRUE(Idle(blood));
  EXPECT_TRUE(blood->isStopped());

  // A gold animal bleeds gold.
  deer->isGold = true;
  deer->ShowBlood();
  Settle();
  EXPECT_TRUE(AnimalActor::goldBloodPool->template_ != nullptr);
  // Still the one copy returned before, so the gold bleeding did not draw from the ordinary pool.
  EXPECT_EQ(AnimalActor::bloodPool->bloodStack.size(), 1u);
}

TEST_F(AnimalTest, ASecondShockReplaysTheMarkAndReturnsItThreeSecondsLater) {
  AnimalActor* deer = MakeDeer();
  deer->ShowShock();
  Settle();
  ParticleSystem* mark = deer->shockParticle.Get();
  ASSERT_NE(mark, nullptr);
  ExpectNear(mark->transform()->localScale(), Vector3(0.8f, 0.8f, 0.8f));
  EXPECT_EQ(mark->transform()->parent(), deer->shockPos.Get());
  Seconds(2);
  // A mark is showing, so it is replayed and its time starts over. The return that the first call
  // had pending must be cancelled, or it would take the mark away one second from now.
  deer->ShowShock();
  EXPECT_EQ(deer->shockParticle.Get(), mark);
  Seconds(2.875);
  // More than 4.75 s after the first call but 2.875 s after the second, so the mark is still
  // there. The next two frames take it past three seconds.
  EXPECT_EQ(deer->shockParticle.Get(), mark);
  Seconds(0.25);
  EXPECT_FALSE(deer->shockParticle);
  EXPECT_FALSE(deer->isLoadShock);
  EXPECT_TRUE(Idle(mark));
}

TEST_F(AnimalTest, AClosedShockIsPushedOnceSoTwoLaterPopsNeverShareIt) {
  for (bool byDisable : {false, true}) {
    SCOPED_TRACE(byDisable ? "disabled" : "forced");
    // Starts each round with new pools, so that the count of 1 below covers this round's mark
    // alone.
    AnimalActor::ResetStatics();
    AnimalActor* deer = MakeDeer();
    deer->ShowShock();
    Settle();
    ParticleSystem* mark = deer->shockParticle.Get();
    ASSERT_NE(mark, nullptr);
    if (byDisable) {
      deer->SetEnabled(false);
    } else {
      deer->ForceCloseShock();
    }
    EXPECT_TRUE(Idle(mark));
    Seconds(3.5);  // the return the mark had pending
    EXPECT_EQ(AnimalActor::shockPool->bloodStack.size(), 1u);
    std::vector<ParticleSystem*> got;
    // One Pop takes the idle mark and the other has to make a copy. Had the mark been pushed
    // twice, both would get the same object and two animals would fight over it.
    AnimalActor::shockPool->Pop([&got](ParticleSystem* p) { got.push_back(p); });
    AnimalActor::shockPool->Pop([&got](ParticleSystem* p) { got.push_back(p); });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], got[1]);
  }
}

// Unlike the shock mark, the sleep mark is not replayed. A new copy is taken while the earlier one
// is still out, which is why the two differ, and then the earlier one goes back without waiting
// for its time.
TEST_F(AnimalTest, ANewSleepMarkSendsTheEarlierOneBackAtOnce) {
  AnimalActor* deer = MakeDeer();
  deer->ShowSleep();
  Settle();
  ParticleSystem* first = deer->_sleep.Get();
  ASSERT_NE(first, nullptr);
  Seconds(1);
  deer->ShowSleep();
  Settle();
  ParticleSystem* second = deer->_sleep.Get();
  ASSERT_NE(second, first);
  EXPECT_TRUE(Idle(first));
  EXPECT_TRUE(second->isPlaying());
  Seconds(2.625);
  EXPECT_TRUE(Idle(second));
  EXPECT_EQ(AnimalActor::sleepPool->bloodStack.size(), 2u);
}

TEST_F(AnimalTest, TheAngryMarkSitsOffsetFromTheHeadAnchor) {
  AnimalActor* deer = MakeDeer(Vector3(1, 0, 0));
  deer->ShowAngry();
  Settle();
  auto* angry = engine::FindObjectOfType<ParticleSystem>();
  ASSERT_NE(angry, nullptr);
  EXPECT_EQ(angry->transform()->parent(), deer->shockPos.Get());
  // The mark hangs under the anchor, but the offset of (2, 2, 0) is checked in world space, from
  // the anchor's position.
  ExpectNear(angry->transform()->position(), deer->shockPos->position() + Vector3(2, 2, 0));
  Seconds(2);
  EXPECT_TRUE(Idle(angry));
}

TEST_F(AnimalTest, TwoArrowsStickAtTheScriptsAnchorsAndComeBackAfterTwoAndAHalfSeconds) {
  AnimalActor* deer = MakeDeer();
  deer->ShowArrow();
  deer->ShowArrow();
  deer->ShowArrow();  // the third does nothing
  // The count rises with the call and not with the arrival. It has to, since nothing has loaded
  // yet and the third call must already be refused.
  EXPECT_EQ(deer->arrowCount, 2);
  Settle();
  ASSERT_TRUE(deer->arrow1);
  ASSERT_TRUE(deer->arrow2);
  EXPECT_EQ(deer->arrow1->parent()->gameObject()->name, "ArrowPos01");
  EXPECT_EQ(deer->arrow2->parent()->gameObject()->name, "ArrowPos02");
  Transform* first = deer->arrow1.Get();
  Seconds(2.5);
  EXPECT_EQ(deer->arrowCount, 0);
  EXPECT_FALSE(deer->arrow1);
  EXPECT_TRUE(Idle(first));
  // Measured without a parent, so the arrow waits in the pool at its own size, whatever the animal
  // it was stuck in.
  ExpectNear(first->localScale(), Vector3(0.7f, 0.7f, 0.7f));
  // The count has been freed and an idle arrow is at hand, so this one is in place at once,
  // without a frame.
  deer->ShowArrow();
  EXPECT_EQ(deer->arrowCount, 1);
  EXPECT_TRUE(deer->arrow1);
}

TEST_F(AnimalTest, ArrowsGoBackOnceAndTheCountNeverDropsBelowZero) {
  AnimalActor* deer = MakeDeer();
  deer->ShowArrow();
  Settle();
  deer->RecyleArrowOnDestroy();
  deer->RecyleArrowOnDestroy();
  EXPECT_EQ(AnimalActor::arrowPool->bloodStack.size(), 1u);
  EXPECT_EQ(deer->arrowCount, 0);
  Seconds(2.5);  // the arrow's own return finds it gone
  EXPECT_EQ(AnimalActor::arrowPool->bloodStack.size(), 1u);

  // An arrow that arrives after the recycle still comes back without taking the count below 0.
  AnimalActor* doe = MakeDeer();
  // Emptying the pool and dropping its template forces a new load. Otherwise the idle arrow would
  // be attached at once and could not arrive after the recycle.
  AnimalActor::arrowPool->bloodStack.clear();
  AnimalActor::arrowPool->template_.reset();
  doe->ShowArrow();
  doe->RecyleArrowOnDestroy();
  Settle();
  // The recycle found no arrow to take back but has already reset the count. The late arrow is
  // attached as usual, and its timed return must not lower the count from 0 to -1.
  EXPECT_TRUE(doe->arrow1);
  Seconds(2.5);
  EXPECT_EQ(doe->arrowCount, 0);
  EXPECT_FALSE(doe->arrow1);

  // A missing anchor is logged; the loose arrow still comes back.
  TSBridge::GetArrowPos01 = [](int) -> HuntGame::Text { return "Nowhere"; };
  doe->_Id = 3;
  // The arrow is counted although the anchor is missing, so its return has to run as well or the
  // slot would stay taken. The warning says that the anchor cannot be found.
  doe->ShowArrow();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "找不到 arrowPos, id:3   Nowhere"));
  EXPECT_FALSE(doe->arrow1);
  Seconds(2.5);
  EXPECT_EQ(doe->arrowCount, 0);
  ASSERT_EQ(AnimalActor::arrowPool->bloodStack.size(), 1u);
  EXPECT_TRUE(Idle(AnimalActor::arrowPool->bloodStack[0].Get()));
  log.Clear();
}

// The pools outlive the animal, so the callbacks of pending loads still run. Each has to notice
// that its animal is gone and push the copy, which would otherwise stay active in the scene with
// nobody to return it.
TEST_F(AnimalTest, EffectsThatArriveAfterTheirAnimalIsGoneGoBackToTheirPool) {
  AnimalActor* deer = MakeDeer();
  deer->ShowBlood();
  deer->ShowPoofHideBody();
  deer->ShowArrow();
  engine::DestroyImmediate(deer->gameObject());
  Settle();
  EXPECT_EQ(AnimalActor::bloodPool->bloodStack.size(), 1u);
  EXPECT_EQ(AnimalActor::poofPool->bloodStack.size(), 1u);
  EXPECT_EQ(AnimalActor::arrowPool->bloodStack.size(), 1u);
}

TEST_F(AnimalTest, ThePoofHidesTheSkinAndShadowAndReturnsAfterTwoSeconds) {
  AnimalActor* deer = MakeDeer(Vector3(0, 0, 3));
  deer->ShowPoofHideBody();
  // Hidden within the call itself, before the poof has loaded, so a slow load does not leave the
  // body visible.
  EXPECT_FALSE(deer->skin->gameObject()->activeSelf());
  EXPECT_FALSE(deer->shadowObj->activeSelf());
  Settle();
  auto* poof = engine::FindObjectOfType<ParticleSystem>();
  ASSERT_NE(poof, nullptr);
  // The poof is placed at the anchor but not attached to it, so it does not depend on the animal
  // it covers.
  EXPECT_EQ(poof->transform()->parent(), nullptr);
  ExpectNear(poof->transform()->position(), deer->lockUIPos->position());
  Seconds(2);
  EXPECT_TRUE(Idle(poof));

  // Without skin, shadow or anchor the same poof is reused and plays.
  auto* bare = GameObject::Create("Bare")->AddComponent<AnimalActor>();
  bare->ShowPoofHideBody();
  EXPECT_EQ(AnimalActor::poofPool->bloodStack.size(), 0u);
  EXPECT_TRUE(poof->isPlaying());
  log.Clear();
}

// ---- Materials and fade

std::vector<std::string> MaterialNames(const engine::Renderer* r) {
  std::vector<std::string> out;
  // An empty slot becomes "null" instead of being skipped, so the number and order of the names
  // match the renderer's slots.
  for (const auto& m : r->sharedMaterials()) out.push_back(m ? m->name : "null");
  return out;
}

TEST_F(AnimalTest, GoldOverlaysTheSkinsAndStarsOnceAndHidingRestores) {
  AnimalActor* deer = MakeDeer();
  // Read from the renderer and not written out, so the test does not depend on which material the
  // template uses.
  const std::string body = MaterialNames(deer->skin.Get()).at(0);
  deer->ShowGold();
  deer->ShowGold();
  Settle();
  // Gold is added as a second material over the original in slot 0. Two and not three, because the
  // second ShowGold finds the look already on.
  for (const auto& s : deer->changeGoldSkins) EXPECT_EQ(s->sharedMaterials().size(), 2u);
  EXPECT_EQ(deer->skin->sharedMaterials()[1]->name, "Gold");
  ASSERT_TRUE(deer->goldStarParticle);
  EXPECT_EQ(deer->goldStarParticle->transform()->parent(), deer->lockUIPos.Get());
  deer->HideGold();
  EXPECT_THAT(MaterialNames(deer->skin.Get()), ElementsAre(body));
  EXPECT_FALSE(deer->isGold);
  EXPECT_EQ(AnimalActor::goldStarPool->bloodStack.size(), 1u);
  deer->HideGold();  // not gold: nothing
  EXPECT_EQ(AnimalActor::goldStarPool->bloodStack.size(), 1u);

  // A star that arrives after the gold look was taken off goes straight back.
  AnimalActor* doe = MakeDeer();
  // With the pool emptied, the star has to be loaded again and arrives after HideGold. The
  // callback must then check that the animal is still gold.
  AnimalActor::goldStarPool->bloodStack.clear();
  AnimalActor::goldStarPool->template_.reset();
  doe->ShowGold();
  doe->HideGold();
  Settle();
  EXPECT_FALSE(doe->goldStarParticle);
  EXPECT_EQ(AnimalActor::goldStarPool->bloodStack.size(), 1u);

  // Gold again before the first star arrived: the second star finds one shown and goes back.
  AnimalActor::goldStarPool->bloodStack.clear();
  AnimalActor::goldStarPool->template_.reset();
  // Two star requests are now waiting and the animal is gold when both arrive. The gold flag alone
  // would accept both, so the second callback also has to see that a star is already shown.
  doe->ShowGold();
  doe->HideGold();
  doe->ShowGold();
  Settle();
  ASSERT_TRUE(doe->goldStarParticle);
  EXPECT_EQ(doe->goldStarParticle->transform()->parent(), doe->lockUIPos.Get());
  ASSERT_EQ(AnimalActor::goldStarPool->bloodStack.size(), 1u);
  EXPECT_TRUE(Idle(AnimalActor::goldStarPool->bloodStack[0].Get()));
  EXPECT_NE(AnimalActor::goldStarPool->bloodStack[0].Get(), doe->goldStarParticle.Get());
}

TEST_F(AnimalTest, SliverReplacesTheSkinKeepsTheFirstSavedMaterialAndSetsGhostValuesOnlyAboveZero) {
  AnimalActor* deer = MakeDeer();
  const std::string body = MaterialNames(deer->skin.Get()).at(0);
  deer->HideSliver();  // nothing saved: nothing restored
  EXPECT_THAT(MaterialNames(deer->skin.Get()), ElementsAre(body));
  deer->ShowSliver(0);
  Settle();
  EXPECT_THAT(MaterialNames(deer->skin.Get()), ElementsAre("Shaking"));
  EXPECT_EQ(deer->skin->sharedMaterial()->GetFloat("_GhostScaleTo"), 0);
  // The skin already wears the replacement here. Saving its material again would store "Shaking"
  // as the original, and HideSliver could no longer bring the real one back.
  deer->ShowSliver(1.5f);
  Settle();
  EXPECT_EQ(deer->skin->sharedMaterial()->GetFloat("_GhostScaleTo"), 1.5f);
  EXPECT_GT(deer->skin->sharedMaterial()->GetFloat("_GhostBeginTime"), 0);
  deer->HideSliver();
  for (const auto& s : deer->changeGoldSkins) EXPECT_THAT(MaterialNames(s.Get()), ElementsAre(body));
  deer->skin->sharedMaterial()->SetFloat("_GhostScaleTo", 0);

  // Without the list the looks go to the lone skin.
  deer->changeGoldSkins.clear();
  deer->ShowSliver(0);
  Settle();
  // With no list of skins, the original is saved in a field of its own for the single skin.
  EXPECT_NE(deer->skinMatOld, nullptr);
  deer->HideSliver();
  EXPECT_THAT(MaterialNames(deer->skin.Get()), ElementsAre(body));
}

// Alpha stays 1 until the delay is over and then falls in a straight line. With a delay of 1 and a
// duration of 2, the reading at 1.5 s is 1 - 0.5 / 2 = 0.75 and at 3 s it is 0. A duration of 0 or
// less goes straight to 0, with no division by it.
TEST_F(AnimalTest, FadeOutTable) {
  struct Row {
    float after, duration;
    std::vector<float> alphas;  // every half second from the call
  };
  const Row rows[] = {
      {1, 2, {1, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0}},
      // A duration of 0 or below is complete once due.
      {1, 0, {1, 1, 0, 0}},
      {1, -2, {1, 1, 0, 0}},
  };
  for (const Row& r : rows) {
    AnimalActor* deer = MakeDeer();
    deer->FadeOutAfter(r.after, r.duration);
    auto alpha = [&] { return deer->fadeMr->materials()[0]->GetColor(AnimalActor::BaseColor).a; };
    std::vector<float> seen;
    for (std::size_t i = 0; i < r.alphas.size(); ++i) {
      // -1 stands for a renderer without materials and cannot be mistaken for a real alpha.
      seen.push_back(deer->fadeMr->materials().empty() ? -1 : alpha());
      Seconds(0.5);
    }
    // The first reading is before any frame ran the fade.
    seen[0] = 1;
    EXPECT_EQ(seen, r.alphas);
    deer->ClearFadeOut();
    EXPECT_EQ(alpha(), 1);
    // A further second shows that the fade was stopped and not just painted over once.
    Seconds(1);
    EXPECT_EQ(alpha(), 1);
  }
}

// ---- Meat

struct MeatTest : AnimalTest {
  // Stands in for the stored tap count: the two hooks below read and write it, so a test can see
  // what was saved.
  int clickedSlot = 0;
  MeatTest() {
    TSBridge::GetMeatModel = [](int) -> HuntGame::Text { return "Animals/meat/DeerMeat"; };
    TSBridge::GetCollectBodyMoneyRate = [](int) { return 0.8f; };
    TSBridge::GetMeatCount = [](int, int) { return 5; };
    TSBridge::GetClickedMeatCount = [this](int) { return clickedSlot; };
    TSBridge::SetClickedMeatCount = [this](int v) { return clickedSlot = v; };
  }
  // Call it after ShowMeat, which makes the array. Pieces that are not there become null and are
  // not left out, so an index here is still the piece's number.
  std::vector<Transform*> Pieces(AnimalActor* deer) {
    std::vector<Transform*> out;
    for (const auto& p : deer->meatObjs.value()) out.push_back(p ? p->transform() : nullptr);
    return out;
  }
};

// The guide count of 3 decides how many pieces lie there, but a tap pays by the bridge's count of
// 5, so each gives 0.8 / 5 = 0.16.
TEST_F(MeatTest, PiecesLandOnTheSeededRingAndEachTapPaysItsShareOfTheBridgeCount) {
  TSBridge::guideMeatCount = 3;
  AnimalActor* deer = MakeDeer(Vector3(10, 1, -4));
  deer->Uid = 2;
  deer->ShowMeat(0, 0);
  // The array has its size at once, while the pieces follow with the load; that is why the loop
  // below waits for loadedMeat.
  EXPECT_EQ(deer->meatObjs->size(), 3u);
  engine::Random::InitState(5);
  struct Draw {
    int yaw;
    float range, jitter;
  };
  std::vector<Draw> draws;
  for (int i = 0; i < 3; ++i) {
    Draw d;
    // The draws must be repeated in the order the actor makes them: yaw, distance, jitter, piece
    // by piece. A different order, or one more draw, shifts all the later values. The whole-number
    // form leaves out its upper end, so the yaw is 0 to 359.
    d.yaw = engine::Random::Range(0, 360);
    d.range = engine::Random::Range(2.0f, 3.5f);
    d.jitter = engine::Random::Range(-0.5f, 0.5f);
    draws.push_back(d);
  }
  engine::Random::InitState(5);
  // Fine steps over the rise and fall (within 1.75 s): the farthest each piece gets from the animal's height
  // is its angle.
  std::vector<float> extreme(3, 0);
  for (int f = 0; f < 2 * 1024; ++f) {
    stepper.Step(1.0 / 1024);
    if (!deer->loadedMeat) continue;
    for (int i = 0; i < 3; ++i) {
      const float dy = (*deer->meatObjs)[i]->transform()->position().y - 1;
      // Keeps the sign, because the first piece can have a negative angle and then moves below the
      // animal's height first.
      if (std::abs(dy) > std::abs(extreme[i])) extreme[i] = dy;
    }
  }
  ASSERT_TRUE(deer->loadedMeat);
  const auto pieces = Pieces(deer);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(pieces[i], nullptr);
    // Each piece owns a third of the circle and the jitter moves it by at most half a third, so
    // neighbours cannot swap places. Piece 1 without jitter lies at 2 * pi / 3, about 2.094, and
    // that number is also its greatest height.
    const float angle = 2 * engine::Mathf::PI * (static_cast<float>(i) + draws[i].jitter) / 3;
    EXPECT_NEAR(extreme[i], angle, 1e-3f);
    ExpectNear(pieces[i]->position(),
               Vector3(10 + draws[i].range * std::cos(angle), 1, -4 + draws[i].range * std::sin(angle)), 1e-3f);
    EXPECT_NEAR(pieces[i]->eulerAngles().y, static_cast<float>(draws[i].yaw), 1e-2f);
    EXPECT_EQ(pieces[i]->parent(), deer->transform());
    // The name matters: taps are registered under "MeatObj". A collected piece is renamed and
    // switched off, and a second tap on it pays nothing.
    EXPECT_EQ(pieces[i]->gameObject()->name, "MeatObj");
  }

  events.clear();
  HuntSim::MeatPickup::MeatObjClicked(pieces[1]);
  HuntSim::MeatPickup::MeatObjClicked(pieces[1]);  // pays once
  ASSERT_EQ(profits.size(), 1u);
  EXPECT_FLOAT_EQ(profits[0].ProfitPercent, 0.8f / 5);
  ExpectNear(profits[0].Position, pieces[1]->position());
  EXPECT_EQ(pieces[1]->gameObject()->name, "MeatObjClicked");
  EXPECT_FALSE(pieces[1]->gameObject()->activeSelf());
  EXPECT_EQ(TSBridge::clickedMeatCount, 1);
  EXPECT_EQ(clickedSlot, 1);
  HuntSim::MeatPickup::MeatObjClicked(pieces[0]);
  HuntSim::MeatPickup::MeatObjClicked(pieces[2]);
  // The notice follows the last payment. Sent any earlier, it would count the animal as gone while
  // pieces are still lying there.
  EXPECT_THAT(events, ElementsAre("profit", "profit", "profit", "gone 0/0/2"));
  EXPECT_EQ(deer->Uid, -1);
  // Tapping does not set this flag; the pieces that collect themselves do, in the next test.
  EXPECT_FALSE(deer->isCollectedMeat);
  log.ExpectNoErrors();

  // A piece that is gone, or an index past the pieces, pays at the animal.
  engine::DestroyImmediate(pieces[0]->gameObject());
  // Piece 0 has just been destroyed and 9 lies beyond the three pieces, so both fall back to the
  // animal's position instead of reading a dead or absent piece.
  for (int seq : {0, 9}) {
    deer->ShowCoin(0.1f, seq);
    ExpectNear(profits.back().Position, Vector3(10, 1, -4));
  }
}

TEST_F(MeatTest, HelicopterPiecesCollectThemselvesOneAfterAnother) {
  TSBridge::GetMeatCount = [](int, int) { return 4; };
  AnimalActor* deer = MakeDeer();
  deer->DeathReason = HuntSim::DeathReason::Helicopter;
  deer->ShowMeat(0, 0);
  Settle();
  const double spawned = engine::Time::time();
  std::vector<double> paid;
  TSBridge::AddAnimalProfitAction = [&paid](HuntGame::AnimalProfitRecord) { paid.push_back(engine::Time::time()); };
  stepper.StepUntil([deer] { return deer->isCollectedMeat; }, 400);
  ASSERT_EQ(paid.size(), 4u);
  // The first piece pays 20 s after the pieces appeared and the rest follow at 0.2 s: 20, 20.2,
  // 20.4 and 20.6. Payments fall on frames, so one frame of 0.125 s is allowed.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(paid[i] - spawned, 20 + 0.2 * i, 0.125 + 1e-6);
  EXPECT_EQ(deer->Uid, -1);
}

TEST_F(MeatTest, MeatEdgesAndTheBlocker) {
  AnimalActor* deer = MakeDeer(Vector3(3, 0, 3));
  // Before any arrays: logged, nothing happens; marking all sends the notice without the warning.
  deer->SetMeatCollectedAndCheckNotifyDisappeared(0);
  // The text says that the piece number is invalid. Without an array even number 0 is out of
  // range.
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "肉块序号无效, 动物=Deer(Clone), 序号=0"));
  // No pieces must not count as all pieces collected, so no notice goes out here.
  deer->TryNotifyDisappearedIfAllMeatCollected();
  EXPECT_TRUE(events.empty());
  deer->SetAllMeatCollectedAndNotifyDisappeared();
  EXPECT_THAT(events, ElementsAre("gone 0/0/0"));
  EXPECT_FALSE(log.Contains(ELogLevel::Warning, "正在设置已有块数的肉, 动物=Deer(Clone), 块数=0"));

  // No model: no pieces, the blocker still comes.
  TSBridge::GetMeatModel = [](int) -> HuntGame::Text { return std::nullopt; };
  AnimalActor* doe = MakeDeer(Vector3(6, 0, 1));
  doe->ShowMeat(0, 0);
  Settle();
  EXPECT_FALSE(doe->loadedMeat);
  auto* blocker = engine::FindObjectOfType<HuntSim::MeatBlocker>();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->animal.Get(), doe);
  EXPECT_EQ(blocker->gameObject()->name, "MeatBlocker");
  ExpectNear(blocker->transform()->position(), Vector3(6, 0, 1));
  // An empty answer is no model either: no load of a nameless template.
  TSBridge::GetMeatModel = [](int) -> HuntGame::Text { return std::string(); };
  AnimalActor* fawn = MakeDeer();
  fawn->ShowMeat(0, 0);
  Settle();
  EXPECT_FALSE(fawn->loadedMeat);
  const auto noModel = [](const std::string& e) { return e.rfind("动物没有肉块模型", 0) == 0; };
  const std::vector<std::string> errors = Errors();
  // The prefix says that the animal has no meat model. It is counted for the doe and the fawn, one
  // each.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(), noModel), 2) << "the null and the empty answer";
  // The five slots exist although no model was found, so 7 is checked against a real size; the
  // warning further down reports that size.
  doe->SetMeatCollectedAndCheckNotifyDisappeared(7);
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "肉块序号无效, 动物=Deer(Clone), 序号=7"));
  doe->SetAllMeatCollectedAndNotifyDisappeared();
  EXPECT_TRUE(log.Contains(ELogLevel::Warning, "正在设置已有块数的肉, 动物=Deer(Clone), 块数=5"));

  // The blocker outlives its destroyed animal by two seconds.
  const engine::Ref<HuntSim::MeatBlocker> kept(blocker);
  // Destroy takes effect at the end of the frame, unlike DestroyImmediate. The two checks at 1.875
  // s and 2.25 s leave room for that on either side of two seconds.
  engine::Destroy(doe->gameObject());
  Seconds(1.875);
  EXPECT_TRUE(kept);
  Seconds(0.375);
  EXPECT_FALSE(kept);
  log.Clear();
}

TEST_F(MeatTest, CollectingTheBodyPaysTheWholeRateAtTheAnimal) {
  AnimalActor* deer = MakeDeer(Vector3(1, 2, 3));
  deer->Uid = 6;
  deer->ShowArrow();
  Settle();
  deer->HandleBody();
  ASSERT_EQ(profits.size(), 1u);
  // The full rate of 0.8, not divided by the piece count of 5, because the body is collected in
  // one go.
  EXPECT_FLOAT_EQ(profits[0].ProfitPercent, 0.8f);
  ExpectNear(profits[0].Position, Vector3(1, 2, 3));
  EXPECT_EQ(events.back(), "gone 0/0/6");
  // The arrow is still stuck in the body, so collecting it has to send the arrow back first and
  // free its place.
  EXPECT_EQ(deer->arrowCount, 0);
}

TEST_F(MeatTest, PiecesRegisterTheirTapWithEachNewDispatcher) {
  auto* rays = GameObject::Create("RayManager")->AddComponent<HuntGame::RayManager>();
  AnimalActor* deer = MakeDeer();
  deer->ShowMeat(0, 0);
  Settle();
  EXPECT_TRUE(rays->Has("MeatObj", "MeatClick"));
  EXPECT_TRUE(rays->Has("MeatBlocker", "MeatBlockerClick"));
  // The registrations go with the dispatcher that held them. A flag that remembers having
  // registered once would leave the next dispatcher without the tap, so each new one has to be
  // served again.
  engine::DestroyImmediate(rays->gameObject());
  auto* next = GameObject::Create("RayManager")->AddComponent<HuntGame::RayManager>();
  MakeDeer()->ShowMeat(0, 0);
  Settle();
  EXPECT_TRUE(next->Has("MeatObj", "MeatClick"));
  // A tap through the dispatcher collects the piece.
  profits.clear();
  auto* piece = engine::GameObject::Find("MeatObj");
  ASSERT_NE(piece, nullptr);
  // Goes the way a real tap does: the dispatcher finds the handler by the name of the object hit
  // and passes the piece to it.
  EXPECT_TRUE(next->DispatchHits({piece->transform()}));
  EXPECT_EQ(profits.size(), 1u);
  log.ExpectNoErrors();
}

TEST_F(MeatTest, GoldAnimalsLayTheGoldOverTheirPieces) {
  AnimalActor* deer = MakeDeer();
  // The look is switched on before the pieces exist, so they have to pick it up as they arrive.
  // Hiding it later must reach the pieces as well as the skins.
  deer->ShowGold();
  deer->ShowMeat(0, 0);
  Settle();
  for (Transform* p : Pieces(deer)) {
    auto* r = p->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    EXPECT_EQ(r->sharedMaterials()[1]->name, "Gold");
  }
  deer->HideGold();
  for (Transform* p : Pieces(deer))
    EXPECT_EQ(p->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true)->sharedMaterials().size(), 1u);
}

// ---- The registry's gold switch

TEST_F(AnimalTest, TheGroundsGoldSwitchShowsGoldOnlyOnFreeAnimalActors) {
  auto record = [](HuntSim::HuntActor* player, bool free) {
    auto info = std::make_shared<BehaviorInfo>();
    info->actorType = "Animal";
    info->HuntGroundId = 1;
    info->player = player;
    info->isFree = free;
    return info;
  };
  AnimalActor* free = MakeDeer();
  AnimalActor* busy = MakeDeer();
  // A base actor that is free and on the same ground. The switch has to test the type before it
  // touches the gold look, or this one would break it.
  auto* plain = GameObject::Create("Plain")->AddComponent<HuntSim::HuntActor>();
  for (auto info : {record(free, true), record(busy, false), record(plain, true)})
    HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(info, HgState::Preparing);
  HuntSim::HuntGroundRegistry::ChangeGoldAllAliveAnimals(1, true);
  EXPECT_TRUE(free->isGold);
  EXPECT_FALSE(busy->isGold);
  HuntSim::HuntGroundRegistry::ChangeGoldAllAliveAnimals(1, false);
  EXPECT_FALSE(free->isGold);
}

// ---- Effect components

TEST_F(AnimalTest, FliersMoveAsTold) {
  auto* go = GameObject::Create("Fly");
  auto* toPoint = go->AddComponent<HuntSim::ParticleFlyToPoint>();
  toPoint->Play(Vector3(0, 0, 0), Vector3(4, 0, 0));
  Seconds(1);
  ExpectNear(go->transform()->position(), Vector3::zero());  // the default duration never moves
  toPoint->moveToTarDuration = 2;
  toPoint->Play(Vector3(0, 0, 0), Vector3(4, 0, 0));
  Seconds(1);
  ExpectNear(go->transform()->position(), Vector3(2, 0, 0));
  // The flight takes two seconds and three have passed by now, so the position is held at the end
  // point instead of running past it.
  Seconds(2);
  ExpectNear(go->transform()->position(), Vector3(4, 0, 0));

  // 100 units a second at 32 frames a second: arrives on the frame it is closer than 6.25.
  auto* target = GameObject::Create("Target");
  target->transform()->SetPosition(Vector3(0, 0, 20));
  auto* chaser = GameObject::Create("Chaser")->AddComponent<HuntSim::ParticleFlyToTarget>();
  int arrived = 0;
  chaser->Play(Vector3::zero(), target->transform());
  chaser->OnArrive = script::Delegate<void()>([&arrived] { ++arrived; });
  std::vector<float> z;
  // One frame moves 100 * 0.03125 = 3.125 units. After four frames 7.5 units are left, still more
  // than 6.25; the next step leaves 4.375, so the chaser snaps to the target within the following
  // two frames.
  for (int i = 0; i < 4; ++i) {
    stepper.Step(0.03125);
    z.push_back(chaser->transform()->position().z);
  }
  EXPECT_THAT(z, ElementsAre(3.125f, 6.25f, 9.375f, 12.5f));
  EXPECT_EQ(arrived, 0);
  stepper.Step(0.03125);
  stepper.Step(0.03125);
  EXPECT_EQ(chaser->transform()->position().z, 20);
  EXPECT_EQ(arrived, 1);
  stepper.Step(0.03125);
  EXPECT_EQ(arrived, 1);
  chaser->OnArrive = script::Delegate<void()>([&arrived] { ++arrived; });
  // Far out of reach, so the second call of the callback can only come from Stop and not from an
  // arrival.
  target->transform()->SetPosition(Vector3(0, 0, 200));
  chaser->Stop();
  stepper.Step(0.03125);
  EXPECT_EQ(arrived, 2);

  auto* mover = GameObject::Create("Mover")->AddComponent<HuntSim::MoveToEffect>();
  mover->Init(Vector3(0, 3, 0), false, 0);
  mover->Play();
  Seconds(1);
  ExpectNear(mover->transform()->position(), Vector3(0, 3, 0));
  const engine::Ref<HuntSim::MoveToEffect> gone(GameObject::Create("Gone")->AddComponent<HuntSim::MoveToEffect>());
  // Both movers get where they are sent, but this one passes true and half a second and is
  // destroyed between 0.5 s and 1 s. The one above passes false and stays.
  gone->Init(Vector3(1, 0, 0), true, 0.5f);
  gone->Play();
  Seconds(0.5);
  EXPECT_TRUE(gone);
  Seconds(0.5);
  EXPECT_FALSE(gone);

  // Without a particle system the effect only logs.
  GameObject::Create("Dud")->AddComponent<HuntSim::ParticleEffect>()->Play();
  // The object's name is put directly in front of the message, without a space.
  EXPECT_TRUE(log.Contains(ELogLevel::Error, "Dudcant fin d particle"));
  auto* sparks = GameObject::Create("Sparks");
  // Added before the effect, which looks for a particle system on its own object.
  sparks->AddComponent<ParticleSystem>();
  sparks->AddComponent<HuntSim::ParticleEffect>()->Play();
  EXPECT_TRUE(sparks->GetComponent<ParticleSystem>()->isPlaying());
  log.Clear();
}

}  // namespace
}  // namespace simtest
