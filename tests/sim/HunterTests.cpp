/*
 * Checks the hunter actor's tuning reads, aiming, weapons, escape and interruption, then the
 * trap's hunter lookup, shipped templates, fish movement and the spawning test component. Hunters
 * get their numbers from static bridge slots, which tests fill with delegates and must empty
 * again, as the slots outlive a test. Time passes only when the stepper moves it, so expected
 * positions and delays are worked out from frames times step length. Tests involving trees build
 * the scene first and follow the run through records, while the fish tests use a plainer fixture
 * with its own centre object and a 1/64 second step.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "bridge/TSBridge.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/packages/AimRig.h"
#include "sim/AnimalActor.h"
#include "sim/HumanAnimatorEvent.h"
#include "sim/HuntGroundRegistry.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/packages/PackageTypes.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/FishController.h"
#include "sim/HuntGroundTypes.h"
#include "sim/HuntTrap.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"
#include "sim/SimTypes.h"
#include "sim/TestBehavior.h"
#include "support/SeededRandom.h"

namespace simtest {
namespace {

using HuntGame::TSBridge;
using HuntSim::AnimalActor;
using HuntSim::EHuntType;
using HuntSim::FishController;
using HuntSim::FishState;
using HuntSim::HunterActor;
using HuntSim::HuntDirection;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Slot = HuntGame::BridgeSlot<float(int, int)>;

// The hunter shape the content documents: Root with shootline (inactive), HumanTail (inactive) and Point, and
// the weapon chains; the aim rig on the root.
HunterActor* MakeHunter(const std::string& name = "hunter", bool withParts = true) {
  auto* go = engine::GameObject::Create(name);
  // Without the parts the hunter has no weapons, trail or aim rig, which lets a test reach the
  // branches for missing nodes.
  if (withParts) {
    auto child = [](engine::GameObject* parent, const std::string& n, bool active = true) {
      auto* c = engine::GameObject::Create(n);
      c->transform()->SetParent(parent->transform(), false);
      c->SetActive(active);
      return c;
    };
    auto* root = child(go, "Root");
    child(root, "shootline", false);
    child(root, "HumanTail", false);
    child(root, "Point");
    go->AddComponent<pkg::AimRig>();
    // The loops walk down one chain, with node as its current end. The first Weapon is hung below
    // LeftShoulder without moving node, so the arm continues from the shoulder too, and the second
    // Weapon ends up below LeftHand.
    engine::GameObject* node = go;
    for (const char* part : {"mixamorig:Hips", "mixamorig:Spine", "mixamorig:Spine1", "mixamorig:Spine2",
                             "mixamorig:LeftShoulder"})
      node = child(node, part);
    child(node, "Weapon");
    for (const char* part : {"mixamorig:LeftArm", "mixamorig:LeftForeArm", "mixamorig:LeftHand"})
      node = child(node, part);
    child(node, "Weapon");
  }
  // Added last, when the child nodes and the rig are already in place for it to find.
  return go->AddComponent<HunterActor>();
}

// The lock anchor sits 2 above the animal, so aiming at the anchor and aiming at the animal's own
// position give different results. An animal at (1, -2, 9) has its anchor at (1, 0, 9).
AnimalActor* MakeAnimal(const std::string& name, Vector3 at) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* anchor = engine::GameObject::Create("LockAnchor");
  anchor->transform()->SetParent(go->transform(), false);
  anchor->transform()->SetLocalPosition(Vector3(0, 2, 0));
  auto* animal = go->AddComponent<AnimalActor>();
  animal->lockUIPos = anchor->transform();
  return animal;
}

struct HunterTest : RuntimeTest {
  // The slots are static and their delegates capture this fixture. Left in place, they would call
  // into a destroyed object from a later test.
  ~HunterTest() override {
    for (Slot* s : used) *s = nullptr;
  }
  // Each slot answers its own value and notes who asked.
  void Answer(Slot& slot, float value) {
    used.push_back(&slot);
    // The slot's name is copied into the delegate, so each call is noted as, for example,
    // "HuntRange(3,7)": slot, ground, attribute.
    slot = script::Delegate<float(int, int)>([this, value, name = std::string(slot.Name())](int hg, int attr) {
      calls.push_back(name + "(" + std::to_string(hg) + "," + std::to_string(attr) + ")");
      return value;
    });
  }
  std::vector<Slot*> used;
  std::vector<std::string> calls;
};

TEST_F(HunterTest, TuningReadsChooseTheirSlotByHuntTypeAndAskWithGroundAndAttribute) {
  Answer(TSBridge::HuntRange, 10);
  Answer(TSBridge::HuntRangeInHorse, 11);
  Answer(TSBridge::HuntRangeInPlane, 12);
  Answer(TSBridge::HuntRangeInCar, 13);
  Answer(TSBridge::HuntRangeInWatchtower, 14);
  Answer(TSBridge::HuntRangeInTent, 15);
  Answer(TSBridge::HunterSpeed, 20);
  Answer(TSBridge::HunterSpeedInHorse, 21);
  Answer(TSBridge::HunterSpeedInPlane, 22);
  Answer(TSBridge::HunterSpeedInCar, 23);
  Answer(TSBridge::AimTime, 30);
  Answer(TSBridge::HorseAimTime, 31);
  Answer(TSBridge::PlaneAimTime, 32);
  Answer(TSBridge::CarAimTime, 33);
  Answer(TSBridge::WatchtowerAimTime, 34);
  Answer(TSBridge::TentAimTime, 35);
  // Each slot answers a different number, so a result tells which slot was asked. Type 16 reads 11
  // for the horse range, 20 for the plain speed, 21 for the horse speed and 31 for the horse aim
  // time.
  struct Case {
    int type;
    float range, speed, vehicle, aim;
  };
  // Compound values (Tool, Vehicle, Bunker, Building) and the unset 0 match no row.
  const Case cases[] = {
      {0, 0, 0, 0, 30},       {1, 0, 0, 0, 30},       {2, 10, 20, 0, 30},     {4, 0, 20, 0, 30},
      {8, 0, 20, 0, 30},      {12, 0, 0, 0, 30},      {16, 11, 20, 21, 31},   {32, 10, 20, 0, 30},
      {64, 12, 20, 22, 32},   {128, 13, 20, 23, 33},  {208, 0, 0, 0, 30},     {256, 14, 20, 0, 34},
      {512, 15, 20, 0, 35},   {768, 0, 0, 0, 30},     {1008, 0, 0, 0, 30},    {1024, 20, 20, 0, 30},
      {2048, 0, 0, 0, 30},    {4096, 0, 0, 0, 30},
  };
  HunterActor* hunter = MakeHunter();
  hunter->HuntGroundId = 3;
  hunter->AttributeId = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    hunter->eHuntType = static_cast<EHuntType>(c.type);
    // Emptied for each row, so that the count below covers just these four reads.
    calls.clear();
    EXPECT_EQ(hunter->GetHuntRange(), c.range);
    EXPECT_EQ(hunter->GetHunterSpeed(), c.speed);
    EXPECT_EQ(hunter->GetVehicleSpeed(), c.vehicle);
    EXPECT_EQ(hunter->AimTime(), c.aim);
    // A read answering 0 asked nobody; the others asked once each, the aim always.
    const std::size_t asked = (c.range != 0) + (c.speed != 0) + (c.vehicle != 0) + 1;
    // No slot answers 0, so a 0 in the row means that no slot was asked. Type 2 has a range and a
    // speed but no vehicle speed, which makes 1 + 1 + 0 + 1 = 3 calls.
    EXPECT_EQ(calls.size(), asked);
    for (const std::string& call : calls) EXPECT_THAT(call, HasSubstr("(3,7)"));
  }
  calls.clear();
  EXPECT_EQ(hunter->HuntRangInHorse(), 11);
  EXPECT_EQ(hunter->HunterSpeedInCar(), 23);
  EXPECT_THAT(calls, ElementsAre("HuntRangeInHorse(3,7)", "HunterSpeedInCar(3,7)"));
}

TEST_F(HunterTest, PlainReadsAnimationCachesTimeOutAndFightValue) {
  HunterActor* hunter = MakeHunter();
  hunter->WeaponId = 5;
  std::vector<std::string> asked;
  std::string answer;
  // The delegate reads the local answer at the time of the call, so changing the variable changes
  // what the next question gets.
  TSBridge::ReloadingAnimation = script::Delegate<HuntGame::Text(int)>([&](int weapon) -> HuntGame::Text {
    asked.push_back(std::to_string(weapon));
    return answer;
  });
  EXPECT_EQ(hunter->ReloadingAnimation(), "");
  EXPECT_EQ(hunter->ReloadingAnimation(), "") << "an empty answer is asked again";
  answer = "Reload";
  EXPECT_EQ(hunter->ReloadingAnimation(), "Reload");
  EXPECT_EQ(hunter->ReloadingAnimation(), "Reload");
  // Four reads lead to three questions: two while the answer was empty and one that got "Reload".
  // The last read came from the cache, because a non-empty answer is kept.
  EXPECT_THAT(asked, ElementsAre("5", "5", "5"));
  // This slot was not filled through Answer, so the fixture's destructor does not know it. The
  // delegate refers to locals of this test and has to be removed here.
  TSBridge::ReloadingAnimation = nullptr;

  // An unset slot answers 0 with one log.
  log.Clear();
  EXPECT_EQ(hunter->PickTime(), 0);
  EXPECT_EQ(hunter->PickTime(), 0);
  // Two reads of the unset slot give one message, so the log is written on the first use alone.
  EXPECT_THAT(Errors(), ElementsAre("TSBridge.PickTime is not set, using the default"));

  hunter->CurBehaviorTime = 29.99f;
  EXPECT_FALSE(hunter->HorseTimeOut());
  // The limit is inclusive: 29.99 is still in time, exactly 30 is out.
  hunter->CurBehaviorTime = 30;
  EXPECT_TRUE(hunter->HorseTimeOut());
  // With no FightValue delegate the hunter answers 2 to the power of 31; once one is set, its
  // result is returned unchanged.
  EXPECT_EQ(hunter->GetFightValue(), 2147483648.0f);
  hunter->FightValue = script::Delegate<float()>([] { return 4.5f; });
  EXPECT_EQ(hunter->GetFightValue(), 4.5f);
  EXPECT_FALSE(hunter->UseBow());
}

TEST_F(HunterTest, TheShotLineFollowsTheTargetsAnchorEveryFrame) {
  HunterActor* hunter = MakeHunter();
  hunter->transform()->SetPosition(Vector3(1, 0, 1));
  engine::Transform* line = hunter->ShotLine();
  ASSERT_NE(line, nullptr);
  // Three different scales, so the test can see that aiming rewrites z and leaves the width in x
  // and y alone.
  line->SetLocalScale(Vector3(0.5f, 0.25f, 1));
  // Without a target the line is left alone, and CurBehaviorTime counts game time.
  stepper.StepFrames(2);
  EXPECT_EQ(line->localScale().z, 1);
  EXPECT_EQ(hunter->CurBehaviorTime, 0.25f);

  AnimalActor* deer = MakeAnimal("deer", Vector3(1, -2, 9));
  hunter->SetTarget(deer);
  EXPECT_EQ(hunter->aimPos.Get(), deer->lockUIPos.Get());
  // The line starts at (1, 0, 1). For the second position the anchor is at (4, 0, 5), so the
  // offset is (3, 0, 4), its length 5 and the expected z scale 0.7 x 5 = 3.5.
  for (const Vector3 at : {Vector3(1, -2, 9), Vector3(4, -2, 5), Vector3(-2, 0, 1)}) {
    SCOPED_TRACE(at.ToString());
    deer->transform()->SetPosition(at);
    stepper.Step();
    const Vector3 toAim = deer->lockUIPos.Get()->position() - line->position();
    // A dot product of 1 between two unit vectors means the line points straight at the anchor.
    EXPECT_NEAR(Vector3::Dot(line->forward(), toAim.normalized()), 1, 1e-5);
    EXPECT_NEAR(line->localScale().z, 0.7f * toAim.magnitude(), 1e-4);
    EXPECT_EQ(line->localScale().x, 0.5f);
    EXPECT_EQ(line->localScale().y, 0.25f);
  }
  // Aiming pauses while the anchor is gone, and the target's loss points the aim back at the hunter.
  engine::DestroyImmediate(deer->lockUIPos.Get()->gameObject());
  const Vector3 scale = line->localScale();
  stepper.Step();
  EXPECT_EQ(line->localScale(), scale);
  hunter->ResetData();
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_EQ(hunter->aimPos.Get(), hunter->transform());
}

TEST_F(HunterTest, ShowShotLineWithoutATargetAimsAtTheHunterAndTheBossLineKeepsItsAim) {
  HunterActor* hunter = MakeHunter();
  hunter->ShowShotLine(true);
  EXPECT_TRUE(hunter->ShotLine()->gameObject()->activeSelf());
  EXPECT_EQ(hunter->aimPos.Get(), hunter->transform());

  AnimalActor* deer = MakeAnimal("deer", Vector3(0, 0, 5));
  hunter->SetTarget(deer);
  int closed = 0;
  deer->OnCloseLockUI = AnimalActor::Callback([&] { ++closed; });
  // Set by hand, since hiding the shot line closes the target's lock marker and the test needs one
  // that counts as showing.
  deer->isShowingLockUI = true;
  hunter->ShowShotLine(false);
  EXPECT_FALSE(hunter->ShotLine()->gameObject()->activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(deer->isShowingLockUI);

  // The node is looked up by name below the target. It is the same node that the animal uses as
  // its lock anchor.
  hunter->ShowShotLineBoss(true, "LockAnchor");
  EXPECT_EQ(hunter->aimPos.Get(), deer->lockUIPos.Get());
  // Dropping the target moves the aim back to the hunter itself, and the following call, finding
  // no target, does not touch it.
  hunter->SetTarget(nullptr);
  hunter->ShowShotLineBoss(false, "LockAnchor");
  EXPECT_EQ(hunter->aimPos.Get(), hunter->transform()) << "without a target the aim stays";
  EXPECT_EQ(closed, 1) << "the boss line leaves the lock marker alone";
}

TEST_F(HunterTest, WeaponsTrailAimAndDirections) {
  HunterActor* hunter = MakeHunter("Bob");
  std::vector<std::string> told;
  hunter->OnSetHandWeaponActive = HunterActor::BoolCallback([&](bool on) { told.push_back(std::string("hand ") + (on ? "on" : "off")); });
  hunter->OnSetBackWeaponActive = HunterActor::BoolCallback([&](bool on) { told.push_back(std::string("back ") + (on ? "on" : "off")); });
  // The hand weapon is handled before the back weapon, which the order of the journal fixes.
  hunter->SetWeaponActive(false, true);
  EXPECT_THAT(told, ElementsAre("hand off", "back on"));
  EXPECT_FALSE(hunter->handWeapon.Get()->activeSelf());
  EXPECT_EQ(hunter->handWeapon.Get()->transform()->parent()->gameObject()->name, "mixamorig:LeftHand");

  HunterActor* bare = MakeHunter("Ann", false);
  told.clear();
  // The callback is set on the bare hunter so that its silence means something: when the weapon
  // node is missing, an error is logged and nobody is told.
  bare->OnSetHandWeaponActive = hunter->OnSetHandWeaponActive;
  log.Clear();
  bare->SetHandWeaponActive(true);
  bare->SetBackWeaponActive(true);
  bare->ShowStimulant(true);
  EXPECT_THAT(told, IsEmpty());
  EXPECT_THAT(Errors(), ElementsAre("Ann cant fin  hand weapon from path : " + bare->weaponHandPath,
                                    "Ann cant fin bag weapon from path : " + bare->weaponBackPath, "找不到拖尾"));

  AnimalActor* deer = MakeAnimal("deer", Vector3(0, 0, 5));
  hunter->StartAimIk();
  EXPECT_EQ(hunter->AimIK()->positionWeight, 0) << "no target, no aim";
  hunter->SetTarget(deer);
  hunter->StartAimIk();
  // The rig aims at the animal's own transform, not at the lock anchor that the shot line uses.
  EXPECT_EQ(hunter->AimIK()->target.Get(), deer->transform());
  EXPECT_EQ(hunter->AimIK()->positionWeight, 1);
  // Changing to this state must release the aim completely, both target and weight; the hunter's
  // Target itself is still set, as the later StartAimIk relies on it.
  hunter->SetHunterState(HuntSim::EHunterState::VehicleBack);
  EXPECT_EQ(hunter->AimIK()->target.Get(), nullptr);
  EXPECT_EQ(hunter->AimIK()->positionWeight, 0);

  hunter->ShowStimulant(true);
  EXPECT_TRUE(hunter->StimulantTrail()->activeSelf());
  // Aims again so that leaving the ground has both a shown trail and a running aim to undo.
  hunter->StartAimIk();
  hunter->OnRemoveFromHuntGround(3);
  EXPECT_FALSE(hunter->StimulantTrail()->activeSelf());
  EXPECT_EQ(hunter->AimIK()->positionWeight, 0);

  // Turned by 90 degrees, forward is +x, left is +z and right is -z. Answers given in world axes,
  // without the hunter's rotation, would not match.
  hunter->transform()->SetEulerAngles(Vector3(0, 90, 0));
  struct Row {
    HuntDirection dir;
    Vector3 expected;
  };
  for (const Row& r : {Row{HuntDirection::Forword, Vector3(1, 0, 0)}, Row{HuntDirection::Left, Vector3(0, 0, 1)},
                       Row{HuntDirection::Right, Vector3(0, 0, -1)}, Row{static_cast<HuntDirection>(9), Vector3()}}) {
    // The value 9 is none of the known directions, so the answer is the zero vector and the error
    // names the number.
    hunter->huntDirection = r.dir;
    EXPECT_NEAR(Vector3::Distance(hunter->GetHuntDirection(), r.expected), 0, 1e-5) << static_cast<int>(r.dir);
  }
  EXPECT_THAT(Errors().back(), "获取方向错误： 不确定的方向 ： 9");
}

TEST_F(HunterTest, EscapeAsksTheFinderForARingAwayFromTheTarget) {
  HunterActor* hunter = MakeHunter();
  log.Clear();
  // With no target there is nothing to run from: the hunter's own position is returned and an
  // error is logged.
  EXPECT_EQ(hunter->GetEscapePosition(), hunter->transform()->position());
  EXPECT_THAT(Errors(), ElementsAre("没有目标  无法逃跑"));
  // The stand-in finder has no points yet: the ring query answers its centre, the hunter's position.
  auto* nav = engine::GameObject::Create("Game1NavMesh");
  auto* finderObject = engine::GameObject::Create("NavPathFinder");
  // The hunter finds the finder by the scene path Game1NavMesh/NavPathFinder, so both names and
  // the parent link matter. The lookup goes through the shared point cache, as the last check
  // shows.
  finderObject->transform()->SetParent(nav->transform(), false);
  auto* finder = finderObject->AddComponent<HuntSim::NavPathFinder>();
  hunter->transform()->SetPosition(Vector3(3, 0, 4));
  hunter->SetTarget(MakeAnimal("deer", Vector3(0, 0, 0)));
  EXPECT_EQ(hunter->GetEscapePosition(), Vector3(3, 0, 4));
  EXPECT_EQ(hunter->Finder(), finder);
  EXPECT_EQ(HuntSim::BehaviorPointFinder::instance().cachedPoints.count("Game1NavMesh/NavPathFinder"), 1u);
}

TEST_F(HunterTest, InterruptingAHunterEndsItsTargetThenItsOwnRunThenTheHunter) {
  MakeScene();
  std::vector<std::string> journal;
  HunterActor* hunter = MakeHunter("hunter");
  AnimalActor* deer = MakeAnimal("deer", Vector3(0, 0, 5));
  auto hunterInfo = NewRecord(1);
  hunterInfo->actorType = "Hunter";
  // NewRecord comes with an actor of its own. It is destroyed so that no second actor stays in the
  // scene, and the hunter takes its place in the record before the start.
  engine::DestroyImmediate(hunterInfo->player.Get()->gameObject());
  hunterInfo->player = hunter;
  hunterInfo->TotalFinish = HuntSim::FinishCallback([&](std::string cr) { journal.push_back("hunter " + cr); });
  auto deerInfo = NewRecord(2);
  engine::DestroyImmediate(deerInfo->player.Get()->gameObject());
  deerInfo->player = deer;
  deerInfo->TotalFinish = HuntSim::FinishCallback([&](std::string cr) { journal.push_back("deer " + cr); });
  const BehaviorRef hunterRun = Start(hunterInfo);
  const BehaviorRef deerRun = Start(deerInfo);
  ASSERT_TRUE(hunterRun && deerRun);
  hunter->SetTarget(deer);
  // The link goes both ways: the hunter has the deer as its target and the deer has the hunter as
  // its marker. The interruption has to undo both sides.
  deer->Mark(hunter);
  ASSERT_EQ(deer->MarkHunter.Get(), hunter);
  hunter->circleParam = std::make_shared<HuntGame::CircleParam>();
  hunter->circleParam->closeAction = HuntGame::Callback<>([&] { journal.push_back("circle closed"); });
  hunter->StartAimIk();

  log.Clear();
  hunter->InterruptBehavior();
  // The target's finish is reported before the hunter's own, both with the result "Dead", and the
  // circle is closed last. Code hooked to these callbacks can rely on the deer's run ending first.
  EXPECT_THAT(journal, ElementsAre("deer Dead", "hunter Dead", "circle closed"));
  EXPECT_THAT(Errors(), ::testing::Contains("换猎导强行打断的动物=deer"));
  EXPECT_EQ(deer->MarkHunter.Get(), nullptr);
  EXPECT_TRUE(deerRun.IsFinished());
  EXPECT_TRUE(hunterRun.IsFinished());
  EXPECT_EQ(hunter->circleParam, nullptr);
  EXPECT_EQ(hunter->Target(), nullptr);
  EXPECT_EQ(hunter->AimIK()->positionWeight, 0);
  // The hunter's object is still there right after the call, which is why the lines above may read
  // it. The destruction takes effect with the next step, and the handle then turns false.
  const engine::Ref<HunterActor> gone(hunter);
  stepper.Step();
  EXPECT_FALSE(gone) << "the hunter's object is destroyed once its run has ended";

  // A hunter that never had a behaviour only releases its aim.
  HunterActor* idle = MakeHunter("idle");
  // No run has ended here, so the object must survive the step.
  idle->InterruptBehavior();
  stepper.Step();
  EXPECT_NE(engine::GameObject::Find("idle"), nullptr);
}

TEST_F(HunterTest, TheFaintDelayWaitsGameTime) {
  HunterActor* hunter = MakeHunter();
  int shown = 0;
  hunter->TryShowFaintDialog = HunterActor::Callback([&] { ++shown; });
  hunter->OnFaintDelay(0.5f);
  // A frame is 0.125 s. Three frames make 0.375 s, short of the 0.5 s delay; two more make 0.625
  // s, and the callback has run once.
  stepper.StepFrames(3);
  EXPECT_EQ(shown, 0);
  stepper.StepFrames(2);
  EXPECT_EQ(shown, 1);
}

TEST_F(HunterTest, ATrapsHunterFallsBackToItsRecordsHunter) {
  MakeScene();
  auto* trapObject = engine::GameObject::Create("trap");
  auto* trap = trapObject->AddComponent<HuntSim::HuntTrap>();
  EXPECT_EQ(trap->Hunter(), nullptr);
  HunterActor* owner = MakeHunter("owner");
  auto info = NewRecord(4);
  engine::DestroyImmediate(info->player.Get()->gameObject());
  info->player = owner;
  trap->behavior = Start(info);
  EXPECT_EQ(trap->Hunter(), owner) << "the record's actor is a hunter";
  auto other = NewRecord(5);
  // The trap is not told about the change. It asks the record of its current behaviour on each
  // read, and this record's actor is not a HunterActor, so the answer goes back to null.
  trap->behavior = Start(other);
  EXPECT_EQ(trap->Hunter(), nullptr) << "the record's actor is not a hunter";
  HunterActor* own = MakeHunter("own");
  // A hunter set directly comes before the one from the record.
  trap->SetHunter(own);
  EXPECT_EQ(trap->Hunter(), own);
}

TEST_F(HunterTest, TheDocumentedHunterAndWorldTemplatesHoldWhatTheCodeLooksFor) {
  resources->SetPaths(HUNT_DEMO_CONTENT, ContentRoot().string());
  // Both registrations must come before the templates are loaded, because component types are
  // looked up by name while reading them.
  pkg::RegisterPackageTypes();
  HuntSim::RegisterSimTypes();
  using HuntGame::AssetUtility;
  using HuntGame::ResourceLoader;
  auto hunterTemplate = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("Hunters/Hunter"));
  auto worldTemplate = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("HuntWorld"));
  ASSERT_TRUE(hunterTemplate && worldTemplate);
  auto* hunter = engine::Instantiate(*hunterTemplate)->GetComponent<HunterActor>();
  ASSERT_NE(hunter, nullptr);
  EXPECT_NE(hunter->GetComponent<engine::Animator>(), nullptr);
  EXPECT_NE(hunter->GetComponent<HuntSim::HumanAnimatorEvent>(), nullptr);
  EXPECT_NE(hunter->AimIK(), nullptr);
  ASSERT_NE(hunter->ShotLine(), nullptr);
  EXPECT_FALSE(hunter->ShotLine()->gameObject()->activeSelf());
  ASSERT_NE(hunter->StimulantTrail(), nullptr);
  EXPECT_FALSE(hunter->StimulantTrail()->activeSelf());
  EXPECT_NE(hunter->Point(), nullptr);
  log.Clear();
  hunter->SetWeaponActive(true, false);
  // A weapon path that does not lead to a node would log an error here, so an empty log confirms
  // that the template's chains match the paths in the code.
  EXPECT_THAT(Errors(), IsEmpty()) << "both weapon chains end in Weapon";
  EXPECT_TRUE(hunter->handWeapon.Get()->activeSelf());
  EXPECT_FALSE(hunter->backWeapon.Get()->activeSelf());

  engine::GameObject* world = engine::Instantiate(*worldTemplate);
  auto* manager = world->transform()->Find("BTManager")->gameObject()->GetComponent<HuntSim::BTManager>();
  ASSERT_NE(manager, nullptr);
  // Ground 1's trees come first; the hunts' trees after them name tasks of a floor above this one.
  ASSERT_GE(manager->BehaviorTypes.size(), 3u);
  EXPECT_THAT(std::vector<std::string>(manager->BehaviorTypes.begin(), manager->BehaviorTypes.begin() + 3),
              ElementsAre("DeerPrepare", "DeerAct", "HunterAct"));
  for (std::size_t i = 0; i < manager->BehaviorTypes.size(); ++i) {
    const std::string& tree = manager->BehaviorTypes[i];
    SCOPED_TRACE(tree);
    EXPECT_NE(manager->_behaviorNodeDic[tree].Get(), nullptr);
    // Each listed tree must have its node, but the tree asset itself is loaded just for the first
    // three.
    if (i < 3) EXPECT_NE(manager->GetBehaviorItem(tree), nullptr) << "the tree asset loads";
  }
  EXPECT_NE(world->transform()->Find("HuntGroundRegistry")->gameObject()->GetComponent<HuntSim::HuntGroundRegistry>(),
            nullptr);
  EXPECT_EQ(HuntSim::HuntGroundRegistry::root.Get(), world->transform()->Find("HuntGroundRegistry"));
}

// ---- fish

struct FishTest : testsupport::SimTest {
  // The fish takes the centre of its box from this node, here (100, 0, 100). The node exists
  // before a fish is made.
  FishTest() {
    auto* scene = engine::GameObject::Create("FishingGameScene");
    auto* pos = engine::GameObject::Create("FishPos");
    pos->transform()->SetParent(scene->transform(), false);
    pos->transform()->SetLocalPosition(Vector3(100, 0, 100));
  }
  // The animator sits on the first child, where the controller looks for it, and the pose is set
  // before the controller is added. The animator member refers to the fish made last.
  FishController* MakeFish(Vector3 at, float yaw) {
    auto* go = engine::GameObject::Create("fish");
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(Vector3(0, yaw, 0));
    auto* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);
    animator = model->AddComponent<engine::Animator>();
    return go->AddComponent<FishController>();
  }
  static float Yaw(FishController* fish) { return fish->transform()->eulerAngles().y; }
  // A power of two is exact in binary, so sums of frames carry no rounding: 96 frames are exactly
  // 1.5 s.
  static constexpr double kDt = 1.0 / 64;
  engine::Animator* animator = nullptr;
};

TEST_F(FishTest, AfterResetTheFishSwimsStraightFor96FramesThenTurns13FramesOneWay) {
  // The seed makes the random choice of the turn's side repeatable, though the checks below accept
  // either side.
  testsupport::SeededRandom seeded(11);
  FishController* fish = MakeFish(Vector3(100, 0, 100), 0);
  EXPECT_EQ(fish->aniCtrl.Get(), animator);
  stepper.Step(kDt);
  EXPECT_EQ(fish->transform()->position(), Vector3(100, 0, 100)) << "idle until reset";
  fish->ResetState();
  for (int frame = 1; frame <= 96; ++frame) {
    stepper.Step(kDt);
    ASSERT_NEAR(Yaw(fish), 0, 1e-4) << "frame " << frame;
  }
  // 96 frames at 5 units a second cover 7.5 units, so z ends at 107.5.
  EXPECT_NEAR(fish->transform()->position().z, 100 + 96 * 5 * kDt, 1e-3);
  EXPECT_EQ(fish->currentState(), FishState::SwimTurn);
  // 180 degrees a second over 64 frames gives 2.8125 degrees a frame, with the sign taken from the
  // side the fish drew. Thirteen frames make about 36.6 degrees.
  const float step = fish->ranTurnVal == 1 ? 2.8125f : -2.8125f;
  for (int frame = 1; frame <= 13; ++frame) {
    stepper.Step(kDt);
    // remainder brings the difference into the range from -180 to 180, so a yaw that wraps around
    // at 360 is compared correctly.
    ASSERT_NEAR(std::remainder(Yaw(fish) - step * frame, 360.0f), 0, 1e-3) << "turn frame " << frame;
  }
  EXPECT_EQ(fish->currentState(), FishState::SwimStraight);
  const float heading = Yaw(fish);
  stepper.StepFrames(10, kDt);
  EXPECT_NEAR(Yaw(fish), heading, 1e-4);
}

TEST_F(FishTest, AtTheBoxEdgeTheFishTurnsBackAndStaysInside) {
  // Heading +x just inside c.x + 30: it turns by -360 x dt each frame whose step would leave the box, until
  // its heading points back in, and every such frame restarts the straight stretch.
  FishController* fish = MakeFish(Vector3(129.99f, 0, 100), 90);
  fish->ResetState();
  int turning = 0;
  int lastTurn = 0;
  for (int frame = 1; frame <= 32; ++frame) {
    const float before = Yaw(fish);
    stepper.Step(kDt);
    const float turned = std::remainder(Yaw(fish) - before, 360.0f);
    if (std::abs(turned) > 1e-3f) {
      EXPECT_NEAR(turned, -5.625f, 1e-3) << "frame " << frame;
      ++turning;
      lastTurn = frame;
    }
    ASSERT_LE(fish->transform()->position().x, 130.0f);
    ASSERT_GE(fish->transform()->position().x, 70.0f);
  }
  // From a heading of 90 degrees, 16 turns of 5.625 reach 0, which runs along the edge. The 17th
  // gives -5.625, which points back inside, and the turning stops.
  EXPECT_EQ(turning, 17);
  EXPECT_EQ(lastTurn, 17);
  // The straight stretch was last restarted at 1.5 s in frame 17. The 15 frames left of the 32
  // have used 15/64 s of it, leaving about 1.27 s.
  EXPECT_NEAR(fish->_swimStraightTime, 1.5 - 15 * kDt, 1e-6);
}

TEST_F(FishTest, TheRunPlaysItsAnimationAndIgnoresTheBoxAndAStoppedFishStaysPut) {
  FishController* fish = MakeFish(Vector3(100, 0, 150), 0);
  fish->SwimRunState();
  ASSERT_EQ(animator->plays().size(), 1u);
  EXPECT_EQ(animator->plays()[0].hash, engine::Animator::StringToHash("Fish_Swim2"));
  EXPECT_EQ(animator->plays()[0].layer, 0);
  EXPECT_EQ(animator->plays()[0].normalizedTime, 0);
  // The run goes at 30 units a second, and 64 frames are one second, so z goes from 150 to 180.
  stepper.StepFrames(64, kDt);
  EXPECT_NEAR(fish->transform()->position().z, 180, 1e-3) << "the run crosses the box edge";
  EXPECT_NEAR(Yaw(fish), 0, 1e-3);

  // Clearing this flag stops the movement altogether, even in the middle of a run.
  fish->isStartGame = false;
  const Vector3 at = fish->transform()->position();
  stepper.StepFrames(4, kDt);
  EXPECT_EQ(fish->transform()->position(), at);
}

TEST_F(FishTest, WithoutACentreTheFishWarnsOnceAndUsesTheOrigin) {
  // Removes the centre that the fixture made, before the fish is created, so that the controller
  // finds none.
  engine::DestroyImmediate(engine::GameObject::Find("FishingGameScene"));
  auto* go = engine::GameObject::Create("lonely");
  auto* fish = go->AddComponent<FishController>();
  fish->ResetState();
  log.Clear();
  stepper.StepFrames(3, kDt);
  // Three frames needed the centre but gave one warning, so the fallback to the origin is
  // remembered.
  EXPECT_EQ(log.Entries(engine::ELogLevel::Warning).size(), 1u);
  EXPECT_NEAR(fish->transform()->position().z, 3 * 5 * kDt, 1e-5);
  fish->SwimRunState();  // no first child, no animator: runs along its own forward
  stepper.Step(kDt);
  // Three straight frames at 5 units a second are followed by one run frame at 30, so z is 15/64 +
  // 30/64, about 0.70.
  EXPECT_NEAR(fish->transform()->position().z, 3 * 5 * kDt + 30 * kDt, 1e-4);
}

// ---- behaviour test component

struct TestBehaviorTest : RuntimeTest {
  // The templates carry no more than the one component the spawner looks for. Random placement is
  // switched off so that the spawn position can be checked.
  TestBehaviorTest() {
    MakeScene({"Deer"});
    hunterTemplate = Template(R"({"root": {"id": 1, "name": "Hunter", "components": [{"type": "HuntSim.HunterActor"}]}})");
    animalTemplate = Template(R"({"root": {"id": 1, "name": "Stag", "components": [{"type": "HuntSim.HuntActor"}]}})");
    test = engine::GameObject::Create("Test")->AddComponent<HuntSim::TestBehavior>();
    test->hunter = hunterTemplate;
    test->animal = animalTemplate;
    test->RandomPos = false;
  }
  // The rank slot is static and is answered from the test component, so it is emptied before the
  // next test.
  ~TestBehaviorTest() override { TSBridge::HuntGroundRank = nullptr; }
  static std::shared_ptr<engine::ObjectTemplate> Template(const std::string& json) {
    HuntSim::RegisterSimTypes();
    auto result = engine::ObjectTemplate::FromJson(json, "test");
    // A failed load or an asset of another kind gives a null template, not an exception.
    return std::dynamic_pointer_cast<engine::ObjectTemplate>(result.asset);
  }
  std::shared_ptr<engine::ObjectTemplate> hunterTemplate;
  std::shared_ptr<engine::ObjectTemplate> animalTemplate;
  HuntSim::TestBehavior* test = nullptr;
};

TEST_F(TestBehaviorTest, SpawnsNumberedCopiesStartsTheirTreesAndAnswersTheRank) {
  test->Rank = 4;
  EXPECT_EQ(TSBridge::GetHuntGroundRank(2), 4);
  // A copy is named after its template plus a running index that animals and customers share,
  // hence Stag0 and Hunter1 and a curIndex of 2. Just the customer becomes curPlayer.
  test->StartBehavior(HuntSim::EHGType::Animals, "Deer", EHuntType::Normal);
  test->StartBehavior(HuntSim::EHGType::Customers, "Deer", EHuntType::Normal);
  auto* stag = engine::GameObject::Find("Stag0");
  auto* hunter = engine::GameObject::Find("Hunter1");
  ASSERT_NE(stag, nullptr);
  ASSERT_NE(hunter, nullptr);
  EXPECT_EQ(stag->transform()->position(), Vector3()) << "no finder: the origin";
  EXPECT_TRUE(stag->GetComponent<HuntSim::HuntActor>()->behavior);
  EXPECT_EQ(test->curPlayer.Get(), hunter->GetComponent<HunterActor>());
  EXPECT_EQ(test->curIndex, 2);

  log.Clear();
  // No building behaviour belongs to this ground id, so the call logs the error and returns before
  // the index is used.
  test->HgId = 7;
  test->StartBuildingBehavior();
  EXPECT_THAT(Errors(), ElementsAre("猎场id 错误"));
  EXPECT_EQ(test->curIndex, 2) << "nothing spawned";
}

TEST_F(TestBehaviorTest, ACustomerForAnUnservedTypeIsDestroyedAtOnce) {
  test->HgId = 1;  // "DogHunt": no node serves it
  log.Clear();
  test->StartBuildingBehavior();
  // First the tree that cannot be started is reported by name, then the finish callback logs its
  // own line. That finish is what destroys the customer.
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("DogHunt"), "行为完成"));
  // The destruction is complete after a step, so both the search by name and the curPlayer handle
  // are read afterwards.
  stepper.Step();
  EXPECT_EQ(engine::GameObject::Find("Hunter0"), nullptr);
  EXPECT_EQ(test->curPlayer.Get(), nullptr);
}

}  // namespace
}  // namespace simtest
