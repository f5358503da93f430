#pragma once
// Who is on which hunting ground: per ground, the preparing, acting and ended records, the ground's state,
// the unique ids, and one container node per ground and actor type. The data is static; the component only
// supplies the root node of the containers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntGroundTypes.h"

namespace HuntSim {

class HuntActor;

class HuntGroundRegistry : public engine::Behaviour {
  ENGINE_COMPONENT(HuntGroundRegistry, engine::Behaviour)

  HuntGroundRegistry() = default;
  HuntGroundRegistry(const HuntGroundRegistry& other) = default;

  using InfoPtr = std::shared_ptr<BehaviorInfo>;
  // Shared pointers, so a listed record stays alive while it is listed.
  using InfoList = std::vector<InfoPtr>;
  using ListMap = std::map<int, InfoList>;
  using ActorList = std::vector<engine::Ref<HuntActor>>;

  static inline ListMap preparingList;
  static inline ListMap huntingList;
  static inline ListMap huntEndList;
  static inline std::map<int, HgState> hgStates;
  static inline int UidUsed = 0;
  // The last created registry's transform.
  static inline engine::Ref<engine::Transform> root;
  static inline std::map<std::string, engine::Ref<engine::Transform>> containerParentLookUpTable;

  void Awake() override;
  void OnDestroy() override;

  static void CheckHgState(int hgId);
  static HgState GetHgState(int hgId);
  static void SetHgState(int hgId, HgState state);
  // Logs when the ground is in another state.
  static bool CheckHuntGroundState(const InfoPtr& bInfo, HgState hgState);
  // Acting: huntingList; Preparing: preparingList; any other value: huntEndList.
  static ListMap& GetListByHgState(HgState hgState);

  // A null record is refused; a record without a live actor is listed and numbered but not named or parented.
  static void AddActorToHuntGroundNoStartBehavior(const InfoPtr& bInfo, HgState hgState);
  static void AddActorToHuntGroundAndStartBehavior(const InfoPtr& bInfo, HgState hgState);
  // Below the registry's node, or a root of the active scene when there is no registry; a destroyed
  // cached node is made again.
  static engine::Transform* GetContainerParentPath(int hgId, const std::string& actorType);
  // Starts each animal's preparing behaviour once.
  static void RunAnimalPrepareBehavior(int hgId);
  static void ActionHuntGround(int hgId);
  static InfoPtr FindBehavoirInfo(int hgId, const std::function<bool(const InfoPtr&)>& chk,
                                  HgState hgState = HgState::Acting);
  // Records proc appends to the visited list are reached too.
  static void ProcessBehavoirInfos(int hgId, const std::function<void(const InfoPtr&)>& proc,
                                   HgState hgState = HgState::Acting);
  static void RemoveActorByUidFromHuntGround(int hgId, int UID);
  static void MoveActorFromActingToPreparing(int hgId, int UID);
  static void ChangeGoldAllAliveAnimals(int hgId, bool on);
  // Per-kind lists are not kept: adding stores nothing and the list is always null.
  static void AddToHuntGround(EHGType type, HuntActor* actor, int hgId);
  static std::shared_ptr<ActorList> GetGameObjects(EHGType type, int hgId);
  // newParent is not used: there are no per-kind lists to move the actor between.
  static void RemoveFromHuntGround(EHGType type, HuntActor* actor, int hgId, engine::Transform* newParent = nullptr);

  static void ResetStatics();
};

}  // namespace HuntSim
