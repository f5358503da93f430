/*
 * Spawns a copy of a template, starts a tree for it through BTManager and cleans up when the tree
 * finishes. StartBuildingBehavior picks the tree name and hunt type from HgId, and StartBehavior
 * does the rest. The BehaviorInfo is shared with the finish callback, which is how OnFinish knows
 * whose object to destroy. Callbacks hold a Ref to the component instead of this, because they can
 * outlive it.
 */
#include "sim/TestBehavior.h"

#include <string>

#include "bridge/TSBridge.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/BTManager.h"

namespace HuntSim {

void TestBehavior::Awake() {
  const engine::Ref<TestBehavior> self(this);
  // The ground id passed in is ignored: every ground gets this Rank, or 0 once the component is
  // gone.
  HuntGame::TSBridge::HuntGroundRank = script::Delegate<int(int)>([self](int) {
    TestBehavior* test = self.Get();
    return test != nullptr ? test->Rank : 0;
  });
}

void TestBehavior::Update() {
  if (NavPathFinder* nav = finder.Get()) nav->SetHgRank(HgId, Rank);
}

// Grounds 0 and 2 share a tree and differ only in hunt type. HgId 6 starts "PlaneHunt7" as Plane;
// HgId 7 logs an error and spawns nothing.
void TestBehavior::StartBuildingBehavior() {
  std::string name;
  EHuntType type;
  switch (HgId) {
    case 0: name = "BunkerHunt", type = EHuntType::Watchtower; break;
    case 1: name = "DogHunt", type = EHuntType::Dog; break;
    case 2: name = "BunkerHunt", type = EHuntType::Tent; break;
    case 3: name = "HorseHunt", type = EHuntType::Horse; break;
    case 4: name = "CarHunt", type = EHuntType::Car; break;
    case 5: name = "PlaneHunt", type = EHuntType::Plane; break;
    case 6: name = "PlaneHunt7", type = EHuntType::Plane; break;
    default: engine::Debug::LogError("猎场id 错误"); return;
  }
  StartBehavior(EHGType::Customers, name, type);
}

void TestBehavior::StartBehavior(EHGType type, const std::string& name, EHuntType eHuntType) {
  auto info = std::make_shared<BehaviorInfo>();
  engine::Vector3 position = engine::Vector3::zero();
  if (RandomPos)
    if (NavPathFinder* nav = finder.Get()) position = nav->GetRandomPoint(HgId, NavPathFinder::AnimalType);
  const std::shared_ptr<engine::ObjectTemplate>& original =
      type == EHGType::Animals ? animal : (type == EHGType::Customers ? hunter : nullptr);
  if (type != EHGType::Animals && type != EHGType::Customers) {
    engine::Debug::LogError("TestBehavior: only animals and customers can be spawned");
    return;
  }
  if (!original || original->root() == nullptr) {
    engine::Debug::LogError("TestBehavior: no template for " + name);
    return;
  }
  engine::GameObject* copy = engine::Instantiate(*original, nullptr, position, engine::Quaternion::identity());
  // Animals and customers share the counter: a root named "A" at curIndex 0 gives "A0", and the
  // next copy ends in 1.
  copy->name = original->root()->name + std::to_string(curIndex);
  curIndex += 1;
  HuntActor* actor = copy->GetComponent<HuntActor>();
  info->player = engine::Ref<HuntActor>(actor);
  info->HuntGroundId = HgId;
  info->EHGType = type;
  info->EHuntType = eHuntType;
  if (BTManager* manager = BTManager::Instance()) {
    const engine::Ref<TestBehavior> self(this);
    manager->StartBehavior(name, name, info, [self, info] {
      if (TestBehavior* test = self.Get()) test->OnFinish(info);
    });
  }
  // InterruptBehavior reaches only this actor. The types StartBuildingBehavior passes are never
  // Normal, so its customers are not recorded here.
  if (type == EHGType::Customers && eHuntType == EHuntType::Normal) curPlayer = engine::Ref<HuntActor>(actor);
}

void TestBehavior::InterruptBehavior() {
  if (HuntActor* player = curPlayer.Get()) player->InterruptBehavior();
}

void TestBehavior::OnFinish(const std::shared_ptr<BehaviorInfo>& info) {
  engine::Debug::LogError("行为完成");
  // Animals stay in the scene after their tree finishes; only customers are destroyed.
  if (!info || info->EHGType != EHGType::Customers) return;
  if (info->EHuntType == EHuntType::Normal) curPlayer = nullptr;
  if (HuntActor* actor = info->player.Get()) engine::Destroy(actor->gameObject());
}

void TestBehavior::OnFailed() { engine::Debug::LogError("行为失败"); }

}  // namespace HuntSim
