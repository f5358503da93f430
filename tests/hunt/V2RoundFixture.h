/*
 * Plays a whole hunting round and turns it into a list of text lines that a test can compare.
 * AddRound lists five records as preparing, and they report back through TotalFinish, which lands
 * in Finished. The third PrepareToAction report sets the ground acting; other reports raise the
 * finished count and take the record off the ground. StepUntilFinished steps frames until that
 * count is five, so one test goes with one AddRound.
 */
#pragma once
// Ground 2 of the demo world with its version-2 trees and templates, two customers and three animals set up
// as the demo's round does, and every script slot the round reaches recorded in one list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/TSBridge.h"
#include "hunt/HuntTasks.h"
#include "hunt/TreeKnockedControl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Time.h"
#include "platform/packages/PackageTypes.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"
#include "sim/HunterActor.h"
#include "sim/MoveAgent.h"
#include "sim/SimTypes.h"
#include "sim/TSAction.h"
#include "support/ScriptedRandom.h"
#include "support/SimFixture.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace v2round {

using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::BehaviorInfo;
using HuntSim::HunterActor;
using Rec = std::shared_ptr<BehaviorInfo>;
namespace K = HuntSim::HuntKeys;

class V2RoundTest : public testsupport::SimTest {
 protected:
  static constexpr int kGround = 2;

  V2RoundTest() {
    // The paths come first because Template loads from them, and the types are registered before
    // templates are made into objects.
    resources->SetPaths(HUNT_DEMO_CONTENT, ContentRoot().string());
    pkg::RegisterPackageTypes();
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterHuntTypes();
    HuntSim::RegisterHuntTasks();
    world = engine::Instantiate(*Template("HuntWorld"));
    poses = engine::Instantiate(*Template("V2/Hunt/HuntVer2BehaviorPoses"));
    // The PreparePos tags in AddRound begin with this name, so the object has to carry exactly it.
    poses->name = "HuntVer2BehaviorPoses";
    manager = world->transform()->Find("BTManager")->gameObject()->GetComponent<HuntSim::BTManager>();
    HuntSim::HuntTuning::SetExtraHitRate(0.1f);
    RecordSlots();
  }
  // The slots hold lambdas that capture this, so they must not outlive the fixture.
  ~V2RoundTest() override { ResetSlots(); }

  static std::shared_ptr<engine::ObjectTemplate> Template(const std::string& name) {
    auto t = HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(HuntGame::AssetUtility::GetPrefabAsset(name));
    EXPECT_TRUE(t) << name;
    return t;
  }
  static std::string F3(float v) {
    char buf[32];
    // Three fixed decimals keep the entries comparable as text: 0.5 becomes 0.500, and small float
    // noise disappears.
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
  }
  void Call(const std::string& entry) { calls.push_back(entry); }

  void RecordSlots() {
    using HuntGame::TSBridge;
    TSBridge::LockAnimalAction = [this](HuntGame::TransformRef, AnimalActor* a) {
      Call("LockAnimalAction " + std::to_string(a ? a->Uid : -1));
    };
    TSBridge::CircleAction = [this](std::shared_ptr<HuntGame::CircleParam> p) { Call("CircleAction " + F3(p->Time)); };
    TSBridge::AnimalHurtOrKilledAudio = [this](int, HuntGame::TransformRef, int, int) {
      Call("AnimalHurtOrKilledAudio");
    };
    TSBridge::AddAnimalProfitAction = [this](HuntGame::AnimalProfitRecord r) {
      Call("AddAnimalProfitAction " + std::to_string(r.AnimalUid) + " " + F3(r.ProfitPercent) + " " + r.ProfitType);
    };
    TSBridge::CustomStrUiAction = [this](HuntGame::StrColorParam p) { Call("CustomStrUiAction " + p.Str); };
    TSBridge::HgFightingNotEnoughTip = [this](std::shared_ptr<HuntGame::HgFightNotEngouhParam> p) {
      Call("HgFightingNotEnoughTip " + p->reasion + " " + std::to_string(p->animalId));
    };
    TSBridge::CustomerFireAudio = [this](int, HuntGame::TransformRef, int, int hit) {
      Call("CustomerFireAudio " + std::to_string(hit));
    };
    TSBridge::TryGenerateHgRaityLoot = [this](int, HuntGame::TransformRef, int attr, int uid) {
      Call("TryGenerateHgRaityLoot " + std::to_string(attr) + " " + std::to_string(uid));
    };
    TSBridge::GetBloodObj = [this](std::string name) {
      Call("GetBloodObj " + name);
      // One blood object serves all calls: the first call makes it from the name given, later ones
      // show the same object again whatever the name, and recycling just hides it.
      if (!blood) blood = engine::Instantiate(*Template(name));
      blood->SetActive(true);
      return HuntGame::GameObjectRef(blood);
    };
    TSBridge::RecycleBloodObj = [this](std::string name, HuntGame::GameObjectRef mark) {
      Call("RecycleBloodObj " + name);
      if (mark) mark->SetActive(false);
    };
    HuntSim::AnimalDeathEvents::OnAnimalDead = [this](int, int attr) { Call("OnAnimalDead " + std::to_string(attr)); };
    TSBridge::TsScriptAction = [this](std::string name, HuntSim::TSAction* task) { Script(name, task); };
  }
  static void ResetSlots() { testsupport::ResetHuntSlots(); }

  // The demo's script actions: the pick-up picks the unpicked body this customer shot; the tip ends the loop.
  void Script(const std::string& name, HuntSim::TSAction* task) {
    BehaviorInfo* self = task->Info();
    if (name == "v2.pickUp") {
      int body = -1;
      // There is no break, so with several matches the last one in the list wins. A body fits when
      // it is not free, not yet picked up and was last shot by this customer.
      for (const Rec& r : animals)
        if (!r->isFree && !r->GetTag<bool>(K::BodyPickUp, false) && r->GetTag<int>(K::LastShotMe, -1) == self->UID)
          body = r->UID;
      // Written even when nothing was found, so that no earlier UID is left in the tag; -1 then
      // goes with Failure.
      self->SetTag<int>(K::WillPickUpBody, body);
      Call("TSAction v2.pickUp " + std::to_string(self->UID) + " -> " + std::to_string(body));
      task->Status = body >= 0 ? bt::TaskStatus::Success : bt::TaskStatus::Failure;
    } else {
      Call("TSAction " + name + " " + std::to_string(self->UID));
      task->Status = bt::TaskStatus::Failure;
    }
  }

  Rec NewRecord(const std::string& type, HuntSim::HuntActor* actor, const std::string& preparing,
                const std::string& acting) {
    auto r = std::make_shared<BehaviorInfo>();
    r->actorType = type;
    r->HuntGroundId = kGround;
    r->player = engine::Ref<HuntSim::HuntActor>(actor);
    r->behaviorTypePreparing = preparing;
    r->behaviorTypeActing = acting;
    // The callback is stored in the record itself, so it takes a raw pointer: a shared one would
    // make the record own itself and keep it from being freed.
    BehaviorInfo* raw = r.get();
    r->TotalFinish = HuntSim::FinishCallback([this, raw](std::string cr) { Finished(*raw, cr); });
    return r;
  }
  void Finished(BehaviorInfo& r, const std::string& cr) {
    Call("TotalFinish " + r.actorType + " " + std::to_string(r.UID) + " " + cr);
    if (cr == "PrepareToAction") {
      // Three is the number of animals, the records given V2AnimalPrepare. The count passes 3
      // once, so the ground is set acting once.
      if (++prepared == 3) HuntSim::HuntGroundRegistry::ActionHuntGround(kGround);
      return;
    }
    ++finished;
    // This runs inside the record's own callback. The customers and animals lists still hold the
    // record, so r stays valid while the ground lets go of it.
    HuntSim::HuntGroundRegistry::RemoveActorByUidFromHuntGround(kGround, r.UID);
  }
  static void Place(engine::GameObject* go, float x, float z) {
    // Places are relative to the point (0, -0.5, 120): z -22 becomes 98 and z 30 becomes 150.
    const Vector3 at(x, -0.5f, 120 + z);
    // An object with a MoveAgent is moved through the agent; others get the position on their
    // transform.
    if (auto* agent = go->GetComponent<HuntSim::MoveAgent>()) agent->Warp(at);
    else go->transform()->SetPosition(at);
  }

  // Customers first, each with `bullets` in the weapon; then the animals at the demo's places.
  void AddRound(int bullets, float aimTime = 1.0f) {
    const float cx[] = {-6, 6};
    for (int i = 0; i < 2; ++i) {
      auto* c = engine::Instantiate(*Template("V2/Hunt/Customer"))->GetComponent<HunterActor>();
      Place(c->gameObject(), cx[i], -22);
      c->PlayWeaponEffect = [this](Vector3) { Call("PlayWeaponEffect"); };
      Rec r = NewRecord("Customer", c, "NoNeedStartBehavior", "V2CustomerAct");
      r->AttributeId = 10 + i;
      r->SetTag<int>(K::WeaponBulletAmount, bullets);
      r->SetTag<float>(K::AimTime, aimTime);
      r->SetTag<float>(K::ShotTime, 2.5f);
      r->SetTag<std::string>(K::AimAnim, "RifleAim");
      r->SetTag<std::string>(K::ShotAnim, "RifleShot");
      // A raw pointer for the same reason as in NewRecord: the lambda lives in the record's own
      // tag.
      BehaviorInfo* raw = r.get();
      r->SetTag<HuntSim::TagAction>(K::OnBulletChange, HuntSim::TagAction([this, raw] {
        Call("OnBulletChange " + std::to_string(raw->UID));
      }));
      HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(r, HuntSim::HgState::Preparing);
      customers.push_back(r);
      customerObjects.push_back(c->gameObject());
    }
    const float ax[] = {-10, 0, 10}, az[] = {30, 34, 30};
    for (int i = 0; i < 3; ++i) {
      auto* a = engine::Instantiate(*Template("V2/Hunt/V2Deer"))->GetComponent<AnimalActor>();
      Place(a->gameObject(), ax[i], az[i]);
      Rec r = NewRecord("Animal", a, "V2AnimalPrepare", "V2AnimalAct");
      r->AttributeId = 20 + i;
      r->SetTag<std::string>(K::PreparePos, "HuntVer2BehaviorPoses/HuntGround2/PreparePoses/" + std::to_string(i));
      r->SetTag<float>(K::PrepareWaitTime, 0.5f);
      r->SetTag<float>(K::AnimalPriceRateByKill, 0.5f);
      r->SetTag<float>(K::AnimalPriceRateByPickUp, 0.25f);
      r->SetTag<float>(K::PickUpBodyScaleX, 0.5f);
      r->SetTag<float>(K::PickUpBodyScaleY, 0.5f);
      r->SetTag<float>(K::PickUpBodyScaleZ, 0.5f);
      r->SetTag<std::string>(K::BodyBloodPfb, "props/blood01");
      // Reads a->Uid when called, not now: the actor gets its value further down, once the record
      // is listed.
      a->OnCloseLockUI = [this, a] { Call("OnCloseLockUI " + std::to_string(a->Uid)); };
      HuntSim::HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(r, HuntSim::HgState::Preparing);
      // Gives the actor the record's UID, so that the LockAnimalAction and OnCloseLockUI entries
      // name the animal by the same number as the TotalFinish ones.
      a->Uid = r->UID;
      a->HuntGroundId = kGround;
      a->SetId(20 + i);
      animals.push_back(r);
      animalObjects.push_back(a->gameObject());
    }
  }

  // Steps until every round tree has given its last word; the frames stepped, or -1.
  int StepUntilFinished(int maxFrames) {
    for (int f = 1; f <= maxFrames; ++f) {
      stepper.Step(0.125);
      // Five is two customers plus three animals. The count is tested after each frame, so a round
      // that ends in the first frame gives 1.
      if (finished == 5) return f;
    }
    return -1;
  }
  std::size_t PoolSize(const std::string& tree) {
    std::size_t n = 0;
    // Pools are kept per node and keyed by the tree's item, so the sizes are summed over the
    // manager's children. A node without a pool for this tree adds nothing.
    const auto item = manager->GetBehaviorItem(tree);
    for (int i = 0; i < manager->transform()->childCount(); ++i) {
      auto* node = manager->transform()->GetChild(i)->gameObject()->GetComponent<HuntSim::BehaviorNode>();
      if (node == nullptr) continue;
      auto it = node->behaviorPool.find(item);
      if (it != node->behaviorPool.end()) n += it->second->size();
    }
    return n;
  }

  engine::GameObject* world = nullptr;
  engine::GameObject* poses = nullptr;
  engine::GameObject* blood = nullptr;
  HuntSim::BTManager* manager = nullptr;
  std::vector<Rec> customers;
  std::vector<Rec> animals;
  // The actors' objects, which the records let go of when they leave the ground.
  std::vector<engine::GameObject*> customerObjects;
  std::vector<engine::GameObject*> animalObjects;
  std::vector<std::string> calls;
  // Counts the PrepareToAction reports; finished counts the others.
  int prepared = 0;
  int finished = 0;
};

}  // namespace v2round
