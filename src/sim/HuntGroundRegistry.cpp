/*
 * Keeps the books of the hunting grounds in static maps. A record enters a list with a fresh UID,
 * goes from preparing to acting in ActionHuntGround, passes to the ended list when it is removed
 * by UID, and is recycled by later ActionHuntGround calls. Behaviours are started and recycled
 * through BTManager, which can run script code that edits the same lists, so the loops around
 * those calls use snapshots, copied pointers or a corrected index. References to a ground's list
 * stay valid while other grounds are added, but iterators into the list do not survive its edits.
 */
#include "sim/HuntGroundRegistry.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/HuntActor.h"
#include "sim/TaskBases.h"

namespace HuntSim {
namespace {

HuntActor* LiveActor(const BehaviorInfo& info) { return info.player.Get(); }

// Compares the pointers, so it asks whether this very record is still listed; another record with
// equal fields does not count.
bool Listed(const HuntGroundRegistry::InfoList& list, const HuntGroundRegistry::InfoPtr& info) {
  return std::find(list.begin(), list.end(), info) != list.end();
}

// Without a BTManager instance nothing starts and nothing is logged; the record stays listed.
void StartBehavior(const HuntGroundRegistry::InfoPtr& info, HgState state) {
  if (BTManager* manager = BTManager::Instance()) manager->StartHg2Behavior(info, state);
}

// Automatic pooling only clears the slot: a run still going when its actor left would keep its behaviour
// for good, ticking on a missing actor, so it is ended and pooled here.
void RecycleBehavior(const HuntGroundRegistry::InfoPtr& info, HgState state) {
  BTManager* manager = BTManager::Instance();
  if (manager == nullptr) return;
  // Read before the recycle call, because that call can clear the slot the run is taken from.
  const BehaviorRef run = state == HgState::Acting ? info->behaviorActing : info->behaviorPreparing;
  manager->RecycleHg2Behavior(info, state);
  if (BehaviorNode::manualRecycle) return;
  if (Behavior* b = run.Get(); b != nullptr && !b->IsFinished() && !b->IsSubBehavior()) b->EndForRecycle();
}

// The child of `parent` with that name, or (no parent) the root of the active scene; made when absent.
engine::Transform* ChildOrNew(engine::Transform* parent, const std::string& name) {
  if (parent != nullptr) {
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::Transform* child = parent->GetChild(i);
      // A destroyed child can still be listed under its parent; it is passed over, so a new node
      // is made instead of handing out a dead one.
      if (child->IsAlive() && child->gameObject()->name == name) return child;
    }
  } else if (engine::GameObject* go = SceneLookup::FindRootGameObject(name)) {
    return go->transform();
  }
  engine::GameObject* made = engine::GameObject::Create(name);
  if (parent != nullptr) made->transform()->SetParent(parent, false);
  return made->transform();
}

}  // namespace

void HuntGroundRegistry::Awake() { root = transform(); }

void HuntGroundRegistry::OnDestroy() {
  // With two registries the later Awake owns root, and destroying the earlier one must not take it
  // away.
  if (root.Get() == transform()) root = nullptr;
}

// An existing state is left alone: a ground first mentioned here becomes Preparing, while one that
// is already Acting stays so.
void HuntGroundRegistry::CheckHgState(int hgId) { hgStates.try_emplace(hgId, HgState::Preparing); }

HgState HuntGroundRegistry::GetHgState(int hgId) {
  CheckHgState(hgId);
  return hgStates[hgId];
}

// Changes the state alone; the records stay in their lists. ActionHuntGround is the method that
// changes both together.
void HuntGroundRegistry::SetHgState(int hgId, HgState state) {
  CheckHgState(hgId);
  hgStates[hgId] = state;
}

bool HuntGroundRegistry::CheckHuntGroundState(const InfoPtr& bInfo, HgState hgState) {
  if (!bInfo) return false;
  if (GetHgState(bInfo->HuntGroundId) == hgState) return true;
  engine::Debug::LogError("猎场不在Acting状态, 猎场=" + std::to_string(bInfo->HuntGroundId));
  return false;
}

// Hands out the static map itself, so edits by the caller stick, and indexing it with an unknown
// ground creates an empty list.
HuntGroundRegistry::ListMap& HuntGroundRegistry::GetListByHgState(HgState hgState) {
  switch (hgState) {
    case HgState::Acting: return huntingList;
    case HgState::Preparing: return preparingList;
  }
  return huntEndList;
}

void HuntGroundRegistry::AddActorToHuntGroundNoStartBehavior(const InfoPtr& bInfo, HgState hgState) {
  if (!bInfo) {
    engine::Debug::LogError("HuntGroundRegistry: cannot add a null BehaviorInfo");
    return;
  }
  InfoList& list = GetListByHgState(hgState)[bInfo->HuntGroundId];
  // The number is taken before the increment: with UidUsed at 7, an "Animal" record gets UID 7,
  // its object is named hgObj_Animal_UID7, and the next record gets 8. A record without an actor
  // uses up a number too.
  bInfo->UID = UidUsed;
  HuntActor* actor = LiveActor(*bInfo);
  if (actor != nullptr) {
    actor->gameObject()->name = "hgObj_" + bInfo->actorType + "_UID" + std::to_string(bInfo->UID);
  } else {
    engine::Debug::LogError("HuntGroundRegistry: the " + bInfo->actorType + " record UID " +
                            std::to_string(bInfo->UID) + " has no actor; added without naming or parenting");
  }
  UidUsed += 1;
  list.push_back(bInfo);
  if (actor != nullptr)
    actor->transform()->SetParent(GetContainerParentPath(bInfo->HuntGroundId, bInfo->actorType), true);
}

void HuntGroundRegistry::AddActorToHuntGroundAndStartBehavior(const InfoPtr& bInfo, HgState hgState) {
  AddActorToHuntGroundNoStartBehavior(bInfo, hgState);
  // The call above has already logged a null record. For the others, Action comes before the
  // behaviour starts, whichever state was passed.
  if (!bInfo) return;
  if (HuntActor* actor = LiveActor(*bInfo)) actor->Action();
  StartBehavior(bInfo, hgState);
}

// For ground 3 and type "Animal" the key is "HG3/Animal" and the node Animal sits below HG3. A
// cached entry whose node is gone falls through to the lookup, and its entry is overwritten.
engine::Transform* HuntGroundRegistry::GetContainerParentPath(int hgId, const std::string& actorType) {
  const std::string groundName = "HG" + std::to_string(hgId);
  const std::string key = groundName + "/" + actorType;
  auto cached = containerParentLookUpTable.find(key);
  if (cached != containerParentLookUpTable.end()) {
    if (engine::Transform* node = cached->second.Get()) return node;
  }
  engine::Transform* ground = ChildOrNew(root.Get(), groundName);
  engine::Transform* typeNode = ChildOrNew(ground, actorType);
  containerParentLookUpTable[key] = typeNode;
  return typeNode;
}

void HuntGroundRegistry::RunAnimalPrepareBehavior(int hgId) {
  auto it = preparingList.find(hgId);
  if (it == preparingList.end()) return;
  // A started tree may run script code that changes the list: walk a copy, skip records that left.
  const InfoList snapshot = it->second;
  for (const InfoPtr& info : snapshot) {
    if (!Listed(preparingList[hgId], info)) continue;
    if (info->actorType != "Animal") continue;
    if (info->GetTag<bool>("HaveRunAnimalPrepareBehavior", false)) continue;
    // Tagged before the start, so a nested call made by the started tree finds the tag and does
    // not start the same animal twice.
    info->SetTag<bool>("HaveRunAnimalPrepareBehavior", true);
    StartBehavior(info, HgState::Preparing);
  }
}

void HuntGroundRegistry::ActionHuntGround(int hgId) {
  InfoList& ended = huntEndList[hgId];
  for (int i = static_cast<int>(ended.size()) - 1; i >= 0; --i) {
    InfoPtr info = ended[static_cast<std::size_t>(i)];
    // With the default of 2, the first call leaves 1 and keeps the record, and the second reaches
    // 0 and drops it. A larger tag value keeps it for more calls.
    const int left = info->GetTag<int>("WillRemoveAfterCheckTimes", 2) - 1;
    info->SetTag<int>("WillRemoveAfterCheckTimes", left);
    if (left > 0) continue;
    // Taken out before recycling, so script code run by the recycle no longer finds it listed; the
    // local pointer keeps it alive through both recycles.
    ended.erase(ended.begin() + i);
    RecycleBehavior(info, HgState::Preparing);
    RecycleBehavior(info, HgState::Acting);
    // A recycle can run script code; the index may now be past the end.
    i = std::min(i, static_cast<int>(huntEndList[hgId].size()));
  }
  InfoList& hunting = huntingList[hgId];
  auto preparing = preparingList.find(hgId);
  if (preparing != preparingList.end()) {
    // Records that were already acting stay in front. The snapshot below covers them as well, so
    // they get Action and a start along with the newcomers.
    hunting.insert(hunting.end(), preparing->second.begin(), preparing->second.end());
    preparing->second.clear();
  }
  // Set after the lists are merged and before any tree starts, so a tree asking for the state on
  // its first tick sees Acting.
  SetHgState(hgId, HgState::Acting);
  // A started tree may remove records by UID from its first tick: walk a copy, skip records that left.
  const InfoList snapshot = hunting;
  for (const InfoPtr& info : snapshot) {
    if (!Listed(huntingList[hgId], info)) continue;
    if (HuntActor* actor = LiveActor(*info)) actor->Action();
    StartBehavior(info, HgState::Acting);
  }
}

HuntGroundRegistry::InfoPtr HuntGroundRegistry::FindBehavoirInfo(int hgId,
                                                                  const std::function<bool(const InfoPtr&)>& chk,
                                                                  HgState hgState) {
  ListMap& map = GetListByHgState(hgState);
  auto it = map.find(hgId);
  // Looking up with find avoids creating a list for an unknown ground. An empty function also
  // gives null.
  if (it == map.end() || !chk) return nullptr;
  for (std::size_t i = 0; i < map[hgId].size(); ++i) {
    InfoPtr info = map[hgId][i];
    if (chk(info)) return info;
  }
  return nullptr;
}

void HuntGroundRegistry::ProcessBehavoirInfos(int hgId, const std::function<void(const InfoPtr&)>& proc,
                                              HgState hgState) {
  ListMap& map = GetListByHgState(hgState);
  if (map.find(hgId) == map.end() || !proc) return;
  // By index, re-reading the list: proc may append (and the vector may move).
  for (std::size_t i = 0; i < map[hgId].size(); ++i) {
    // The copied pointer keeps the record alive even if proc takes it out of the list.
    InfoPtr info = map[hgId][i];
    proc(info);
  }
}

void HuntGroundRegistry::RemoveActorByUidFromHuntGround(int hgId, int UID) {
  InfoList& ended = huntEndList[hgId];
  auto it = huntingList.find(hgId);
  if (it == huntingList.end()) return;
  InfoList& hunting = it->second;
  // Nothing here runs script code, so the records before a match hold no other match: search on from it.
  auto from = hunting.begin();
  for (;;) {
    auto found = std::find_if(from, hunting.end(), [UID](const InfoPtr& b) { return b && b->UID == UID; });
    if (found == hunting.end()) return;
    InfoPtr info = *found;
    // The record lets go of its actor but keeps its behaviours, which ActionHuntGround recycles
    // once the record has aged out of the ended list.
    info->player = nullptr;
    from = hunting.erase(found);
    ended.push_back(std::move(info));
  }
}

void HuntGroundRegistry::MoveActorFromActingToPreparing(int hgId, int UID) {
  auto it = huntingList.find(hgId);
  if (it == huntingList.end()) return;
  InfoList& hunting = it->second;
  // Walks backwards, so an erase shifts just the records already visited. Neither the ground's
  // state nor a behaviour is touched, and the next ActionHuntGround takes the record back to
  // acting.
  for (int i = static_cast<int>(hunting.size()) - 1; i >= 0; --i) {
    if (!hunting[static_cast<std::size_t>(i)] || hunting[static_cast<std::size_t>(i)]->UID != UID) continue;
    preparingList[hgId].push_back(hunting[static_cast<std::size_t>(i)]);
    hunting.erase(hunting.begin() + i);
  }
}

void HuntGroundRegistry::ChangeGoldAllAliveAnimals(int hgId, bool on) {
  for (ListMap* map : {&preparingList, &huntingList}) {
    auto it = map->find(hgId);
    if (it == map->end()) continue;
    for (const InfoPtr& info : it->second) {
      if (!info) continue;
      // An animal that is not free keeps its present look, though its multiplier below still
      // changes.
      if (info->actorType == "Animal" && info->isFree) {
        if (auto* animal = dynamic_cast<AnimalActor*>(info->player.Get())) on ? animal->ShowGold() : animal->HideGold();
      }
      // Written to records of every actor type in both lists; switching off puts 1 back instead of
      // removing the tag.
      info->SetTag<float>("GoldAnimalMoneyMul", on ? 2.0f : 1.0f);
    }
  }
}

void HuntGroundRegistry::AddToHuntGround(EHGType, HuntActor*, int) {}

std::shared_ptr<HuntGroundRegistry::ActorList> HuntGroundRegistry::GetGameObjects(EHGType, int) { return nullptr; }

void HuntGroundRegistry::RemoveFromHuntGround(EHGType type, HuntActor* actor, int hgId, engine::Transform*) {
  if (type == EHGType::None || actor == nullptr || !actor->IsAlive()) return;
  // Works on the actor itself; this method edits none of the record lists.
  actor->behavior = BehaviorRef();
  actor->OnRemoveFromHuntGround(hgId);
}

// Drops the references without recycling behaviours or destroying container nodes. Numbering can
// restart at 0 because the lists are emptied in the same call. Until another registry awakes, new
// containers become scene roots.
void HuntGroundRegistry::ResetStatics() {
  preparingList.clear();
  huntingList.clear();
  huntEndList.clear();
  hgStates.clear();
  UidUsed = 0;
  root = nullptr;
  containerParentLookUpTable.clear();
}

}  // namespace HuntSim
