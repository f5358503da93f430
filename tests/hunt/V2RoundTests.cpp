#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "V2CustomerFixture.h"
#include "V2RoundFixture.h"
#include "util/AssetUtility.h"
#include "support/AllocationCounter.h"
#include "support/SeededRandom.h"

namespace v2round {
namespace {

using ::testing::ElementsAreArray;

// One bullet each: customer 0 hits animal 2, customer 1 misses animal 3. The body is carried off, the two
// animals left standing leave by the vanish tree once nobody can shoot, and the customers end the hunt.
TEST_F(V2RoundTest, OneHitAndOneMissPlayTheWholeRound) {
  testsupport::ScriptedRandom random(5);
  // Each customer's walk draws its spot off the animal first; then the two shots.
  for (float v : {0.5f, 0.5f, 0.0f, 0.999f}) random.QueueValue(v);
  AddRound(1);
  HuntSim::HuntGroundRegistry::RunAnimalPrepareBehavior(kGround);
  ASSERT_GT(StepUntilFinished(2000), 0) << "the round did not finish";

  EXPECT_THAT(calls, ElementsAreArray<std::string>({
                         "TotalFinish Animal 2 PrepareToAction",
                         "TotalFinish Animal 4 PrepareToAction",
                         "TotalFinish Animal 3 PrepareToAction",
                         // Both customers choose in the first hunt frame, in list order.
                         "LockAnimalAction 2",
                         "CircleAction 1.000",
                         "LockAnimalAction 3",
                         "CircleAction 1.000",
                         // The hit.
                         "OnBulletChange 0",
                         "AnimalHurtOrKilledAudio",
                         "AddAnimalProfitAction 0 0.500 Money",
                         "OnAnimalDead 20",
                         "OnCloseLockUI 2",
                         "CustomerFireAudio 1",
                         "PlayWeaponEffect",
                         "TryGenerateHgRaityLoot 20 2",
                         // The miss.
                         "OnBulletChange 1",
                         "CustomStrUiAction MISS",
                         "OnCloseLockUI 3",
                         "HgFightingNotEnoughTip Miss 21",
                         "CustomerFireAudio 0",
                         "PlayWeaponEffect",
                         // Nobody can shoot: the two free animals leave.
                         "OnCloseLockUI 3",
                         "OnCloseLockUI 4",
                         "GetBloodObj props/blood01",
                         "TSAction v2.pickUp 0 -> 2",
                         "AddAnimalProfitAction 0 0.250 Money",
                         "RecycleBloodObj props/blood01",
                         "TotalFinish Animal 2 BodyPickUp",
                         "HgFightingNotEnoughTip NeedUnlockToolBullet 7001",
                         "TSAction v2.noBullets 0",
                         "TotalFinish Customer 0 HuntEnd",
                         "TotalFinish Animal 3 Vanish",
                         "HgFightingNotEnoughTip NeedUnlockToolBullet 7001",
                         "TSAction v2.noBullets 1",
                         "TotalFinish Customer 1 HuntEnd",
                         "TotalFinish Animal 4 Vanish",
                     }));

  // The customers' side: each fired its one bullet and aims at nobody; customer 0 carries the body it shot.
  std::string key;
  for (const Rec& c : customers) {
    SCOPED_TRACE(c->UID);
    EXPECT_EQ(c->GetTag<int>(K::WeaponBulletUsed, -1), 1);
    EXPECT_EQ(c->GetTag<int>(K::AimingAnimal, -7), -1);
  }
  EXPECT_EQ(customers[0]->GetTag<int>(K::NextPickUpBody, 0), 1);
  EXPECT_EQ(customers[0]->GetTag<int>(K::PickUpBodyAttirbuteId(key, 0), -1), 20);
  EXPECT_EQ(customers[0]->GetTag<engine::Ref<engine::GameObject>>(K::PickUpBodyObj(key, 0), {}).Get(),
            animalObjects[0]);
  EXPECT_EQ(customers[1]->GetTag<int>(K::NextPickUpBody, 0), 0);

  // The animals' side: the body hangs on the first carrying point at the carrying scale.
  engine::Transform* body = animalObjects[0]->transform();
  ASSERT_NE(body->parent(), nullptr);
  EXPECT_EQ(body->parent()->gameObject()->name, "AnimalBodyPos_0");
  EXPECT_TRUE(body->IsChildOf(customerObjects[0]->transform()));
  EXPECT_LT(Vector3::Distance(body->localPosition(), Vector3(0, 0, 0)), 1e-4f);
  EXPECT_LT(Vector3::Distance(body->localScale(), Vector3(0.5f, 0.5f, 0.5f)), 1e-4f);
  EXPECT_FALSE(animals[0]->isFree);
  EXPECT_TRUE(animals[0]->GetTag<bool>(K::BodyPickUp, false));
  // The missed animal and the one nobody chose stand at the vanish tree, which was knocked.
  engine::GameObject* tree = engine::GameObject::Find("HuntVer2BehaviorPoses/HuntGround2/AnimalVanishPoses/Rnd0");
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->GetComponent<HuntSim::TreeKnockedControl>(), nullptr);
  for (int i : {1, 2}) {
    SCOPED_TRACE(animals[i]->UID);
    EXPECT_TRUE(animals[i]->isFree);
    EXPECT_TRUE(animals[i]->GetTag<bool>(K::AnimalWillVanish, false));
    EXPECT_FALSE(animals[i]->GetTag<bool>(K::BodyPickUp, false));
    Vector3 flat = animalObjects[i]->transform()->position() - tree->transform()->position();
    flat.y = 0;
    EXPECT_LT(flat.magnitude(), 0.01f);
  }
  for (int i : {1, 2})
    for (engine::GameObject* c : customerObjects) EXPECT_FALSE(animalObjects[i]->transform()->IsChildOf(c->transform()));

  // Every behaviour is back in its pool.
  EXPECT_EQ(PoolSize("V2AnimalPrepare"), 3u);
  EXPECT_EQ(PoolSize("V2AnimalAct"), 3u);
  EXPECT_EQ(PoolSize("V2CustomerAct"), 2u);
  // The trees' load notices are the only error-level lines.
  for (const auto& e : log.Entries(engine::ELogLevel::Error))
    EXPECT_EQ(e.text.rfind("Behavior tree loaded -> ", 0), 0u) << e.text;
}

// The hunt at its busiest steady state: both customers aim under their rings while the animals watch
// for a shot or for the last bullet, frame after frame, without touching the heap.
// A seeded source here: the scripted one records each draw, and the locked animals' drift draws.
TEST_F(V2RoundTest, AimingCustomersAndWatchingAnimalsAllocateNothing) {
  testsupport::SeededRandom random(5);
  AddRound(1, 60.0f);
  HuntSim::HuntGroundRegistry::RunAnimalPrepareBehavior(kGround);
  int frames = 0;
  while (calls.size() < 7 && frames < 800) {
    stepper.Step(0.125);
    ++frames;
  }
  ASSERT_EQ(calls.size(), 7u) << "both customers did not start aiming";
  EXPECT_EQ(calls.back().rfind("CircleAction", 0), 0u) << calls.back();
  stepper.StepFrames(8);
  long count = 0;
  {
    testsupport::AllocationCounter counter;
    stepper.StepFrames(200);
    count = counter.Count();
  }
  EXPECT_EQ(count, 0);
  EXPECT_EQ(calls.size(), 7u) << calls.back();
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace v2round

namespace v2test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A flock of three on one batch, two customers in formation. The alarm sends the birds fleeing; the hit ones
// fall into the drop range and are carried off, and the missed one vanishes at its clip's end.
class V2BirdRound : public V2CustomerTest {
 protected:
  V2BirdRound() {
    HuntSim::HuntGroundRegistry::SetHgState(kGround, HuntSim::HgState::Acting);
    stepper.Step();
  }
  ~V2BirdRound() override {
    for (auto& r : runs)
      if (r && !r.IsFinished()) r.Finish(false);
    HuntGame::TSBridge::GetBloodObj = nullptr;
    HuntGame::TSBridge::RecycleBloodObj = nullptr;
  }
  void Clip(const std::string& name, float seconds) {
    const std::string timeline = "Assets/_Project_Assets/Animation/Timeline/" + name + ".playable";
    const json track = {{"name", "Animation Track (1)"},
                        {"type", "Animation"},
                        {"output", "Animator"},
                        {"clips", json::array({{{"displayName", "Fly"},
                                                {"start", 0},
                                                {"duration", seconds},
                                                {"asset", {{"type", "AnimationPlayableAsset"},
                                                           {"fields", {{"clip", "Fly"}}}}}}})}};
    stepper.dir().Write("content/" + timeline,
                        json({{"format", "hunt-timeline/1"}, {"duration", seconds}, {"tracks", json::array({track})}}).dump());
    json root = {{"name", name},
                 {"components", json::array({{{"type", "engine.PlayableDirector"},
                                              {"fields", {{"m_PlayableAsset", {{"asset", timeline}}}}}}})}};
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetPrefabAsset("Birds/" + name), json({{"root", root}}).dump());
  }
  Rec Bird(Vector3 at) {
    Rec r = AddAnimal(at);
    r->SetTag<int>(K::BirdBatch, 0);
    r->SetTag<int>("BirdIdleTimelineCount", 1);
    r->SetTag<std::string>("BirdIdleTimeline0", "Birds/Perch");
    r->SetTag<int>("BirdFleeTimelineCount", 1);
    r->SetTag<std::string>("BirdFleeTimeline0", "Birds/Flee");
    r->SetTag<float>(K::AnimalPriceRateByKill, 0.5f);
    return r;
  }
  std::vector<Rec> birds;
  std::vector<std::pair<int, Vector3>> landings;

  static json Hook(const std::string& name) { return simtest::Hook(name); }
  static json Seq(json children) { return {{"type", "Sequence"}, {"children", std::move(children)}}; }
  static json Dec(const std::string& type, json child) { return {{"type", type}, {"children", json::array({child})}}; }
};

TEST_F(V2BirdRound, HitBirdsFallIntoTheRangeAndAreCarriedOffAndTheMissedOneVanishes) {
  Clip("Perch", 60);
  Clip("Flee", 8);
  MakePath(engine::GameObject::Create("HuntVer2BehaviorPoses"), "HuntGround2/AnimalDropRanges/O");
  engine::GameObject* ranges = engine::GameObject::Find("HuntVer2BehaviorPoses/HuntGround2/AnimalDropRanges");
  ASSERT_NE(ranges, nullptr);
  MakePath(ranges, "X")->transform()->SetPosition({10, 0, 0});
  MakePath(ranges, "Z")->transform()->SetPosition({0, 0, 10});
  ranges->transform()->Find("O")->SetPosition({0, 0, 0});
  // Where each hit bird lies when its mark is laid.
  HuntGame::TSBridge::GetBloodObj = [this](std::string name) {
    Call("GetBloodObj " + name);
    for (const Rec& b : birds)
      if (!b->isFree && !b->GetTag<bool>(K::BodyPickUp, false)) landings.emplace_back(b->UID, Go(b)->transform()->position());
    return HuntGame::GameObjectRef(engine::GameObject::Create("blood"));
  };
  HuntGame::TSBridge::RecycleBloodObj = [this](std::string name, HuntGame::GameObjectRef) { Call("RecycleBloodObj " + name); };

  Rec c0 = AddCustomer({2, 0, -10});
  Rec c1 = AddCustomer({8, 0, -10});
  c0->SetTag<int>(K::WeaponBulletAmount, 2);
  c1->SetTag<int>(K::WeaponBulletAmount, 1);
  for (const Rec& c : {c0, c1}) {
    c->SetTag<float>(K::AimTime, 1);
    c->SetTag<float>(K::ShotTime, 2);
  }
  // The third bird flies outside the drop range, past its X edge.
  birds = {Bird({2, 6, 4}), Bird({5, 6, 5}), Bird({14, 6, 4})};
  Rec alarm = AddCustomer({0, 0, -20}, false);

  HuntGame::TSBridge::TsScriptAction = [this](std::string, HuntSim::TSAction* task) {
    HuntSim::BehaviorInfo* self = task->Info();
    int body = -1;
    for (const Rec& r : HuntSim::HuntGroundRegistry::huntingList[kGround])
      if (r->actorType == "Animal" && !r->isFree && !r->GetTag<bool>(K::BodyPickUp, false) &&
          r->GetTag<int>(K::LastShotMe, -1) == self->UID)
        body = r->UID;
    self->SetTag<int>(K::WillPickUpBody, body);
    task->Status = body >= 0 ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
  };

  const json shoot = Seq(json::array(
      {Task("FindNotAimedAliveBird", {{"birdBatch", {{"value", 0}}}}),
       Dec("ReturnSuccess",
           Seq(json::array({Task("Ver2ShotAnimalAction"), Task("TSAction", {{"ScriptName", {{"value", "pick"}}}}),
                            Task("Ver2CustomerPickUpBodyAction")})))}));
  const json customer = json::array(
      {Task("GetCustomerBirdHuntingFormation"), Task("CustomerWaitAlarmBird", {{"birdBatch", {{"value", 0}}}}), simtest::Hook("alarmed", "Success"),
       Dec("ReturnSuccess", Dec("UntilFailure", shoot))});
  Run(c0, customer);
  Run(c1, customer);
  const json bird = json::array(
      {Dec("ReturnSuccess", Task("BirdPlayTimeline", {{"TimelineType", "Idle"}, {"abortByAlarm", true}, {"abortByDeath", true}})),
       Dec("ReturnSuccess", Task("BirdPlayTimeline", {{"TimelineType", "Flee"}, {"abortByDeath", true},
                                                      {"willVanishBeforeEnd", {{"value", 1}}}})),
       {{"type", "Selector"},
        {"children", json::array({Seq(json::array({Dec("Inverter", Task("CheckIsFreeAction")),
                                                   Task("BodyDropToFloor", {{"dropTime", 1.0}}), Task("WaitBodyPickUp"),
                                                   Hook("picked")})),
                                  Seq(json::array({Task("AnimalWillVanish"), Hook("vanished")}))})}}});
  for (const Rec& b : birds) Run(b, bird);
  Run(alarm, json::array({Task("WaitSec", {{"waitSec", 2.0}}), Task("AlarmBatchBirds", {{"birdBatch", {{"value", 0}}}})}));

  testsupport::ScriptedRandom random(3);
  // Each lock draws the animal's drift before the shots: c0 misses bird 0, c1 hits bird 1, c0 hits bird 2.
  for (float v : {0.5f, 0.5f, 0.999f, 0.0f, 0.5f, 0.0f}) random.QueueValue(v);
  StartAll();
  stepper.StepFrames(8);
  std::string key;
  EXPECT_EQ(c0->GetTag<int>(K::CustomerFormation(key, "BirdHunting"), -1), 0);
  EXPECT_EQ(c1->GetTag<int>(K::CustomerFormation(key, "BirdHunting"), -1), 1);
  EXPECT_THAT(simtest::Hooks::Get().journal, Not(Contains("alarmed.OnStart"))) << "nobody shoots before the alarm";
  EXPECT_TRUE(calls.empty());

  stepper.StepFrames(120);
  EXPECT_EQ(Outcome(0), "ok");
  EXPECT_EQ(Outcome(1), "ok");
  const auto& journal = simtest::Hooks::Get().journal;
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "alarmed.OnStart"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "picked.OnStart"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "vanished.OnStart"), 1);

  // Each hit bird landed inside the range, where its mark was laid, before its carrier took it.
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(landings[0].first, birds[1]->UID);
  EXPECT_EQ(landings[1].first, birds[2]->UID);
  for (const auto& [uid, at] : landings) {
    SCOPED_TRACE(uid);
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x, 10);
    EXPECT_GE(at.z, 0);
    EXPECT_LE(at.z, 10);
    EXPECT_LT(at.y, 1);
  }
  EXPECT_NEAR(landings[0].second.x, 5, 1e-3f);
  EXPECT_NEAR(landings[0].second.z, 5, 1e-3f);
  EXPECT_NEAR(landings[1].second.x, 10, 1e-3f) << "brought back inside the range";
  EXPECT_NEAR(landings[1].second.z, 4, 1e-3f);
  const std::pair<int, const Rec*> carried[] = {{1, &c1}, {2, &c0}};
  for (const auto& [i, carrier] : carried) {
    SCOPED_TRACE(birds[i]->UID);
    EXPECT_FALSE(birds[i]->isFree);
    EXPECT_TRUE(birds[i]->GetTag<bool>(K::BodyPickUp, false));
    engine::Transform* body = Go(birds[i])->transform();
    ASSERT_NE(body->parent(), nullptr);
    EXPECT_EQ(body->parent()->gameObject()->name, "AnimalBodyPos_0");
    EXPECT_TRUE(body->IsChildOf(Go(*carrier)->transform()));
    EXPECT_EQ(birds[i]->GetTag<int>(K::LastShotMe, -1), (*carrier)->UID);
  }
  // The missed bird flew its clip out and vanished, carried by nobody.
  EXPECT_TRUE(birds[0]->isFree);
  EXPECT_TRUE(birds[0]->GetTag<bool>(K::AnimalWillVanish, false));
  EXPECT_EQ(birds[0]->GetTag<int>(K::LastShotMe, -1), c0->UID);
  EXPECT_EQ(birds[0]->GetTag<engine::Ref<engine::GameObject>>(K::CurTimeline, {}).Get(), nullptr);
  EXPECT_FALSE(Go(birds[0])->transform()->IsChildOf(Go(c0)->transform()));
  EXPECT_FALSE(Go(birds[0])->transform()->IsChildOf(Go(c1)->transform()));
  EXPECT_EQ(c0->GetTag<int>(K::WeaponBulletUsed, 0), 2);
  EXPECT_EQ(c1->GetTag<int>(K::WeaponBulletUsed, 0), 1);
  EXPECT_EQ(c0->GetTag<int>(K::NextPickUpBody, 0), 1);
  EXPECT_EQ(c1->GetTag<int>(K::NextPickUpBody, 0), 1);
}

}  // namespace
}  // namespace v2test
