#pragma once
// The hunter's meat collection after a kill: a good spot near the pieces, then the pieces one by one in a
// greedy nearest chain, each paid as the next begins, and a short walk off towards the next search spot.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "sim/SimTasks.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class AnimalActor;
class HunterActor;

using PointDraw = std::function<engine::Vector3()>;

// The first of 11 draws, replaced only by a strictly lower distance(hunter, q) + 1.5 × distance(q, meat).
engine::Vector3 BestPickUpSpot(const engine::Vector3& hunter, const engine::Vector3& meat, const PointDraw& draw);
// The first of 20 draws, replaced only by a strictly lower 1.5 × distance(q, hunter) + distance(q, prefer);
// `taken` hears every candidate that became the best, in order.
engine::Vector3 BestWalkOffSpot(const engine::Vector3& hunter, const engine::Vector3& prefer, const PointDraw& draw,
                                const std::function<void(const engine::Vector3&)>& taken = nullptr);
// Piece indices: the one nearest `from` first, then each the nearest unplaced to the previous; ties keep
// the lower index. Gone pieces (null) come last, in index order.
std::vector<int> NearestMeatChain(const engine::Vector3& from, const std::vector<engine::Ref<engine::GameObject>>& pieces);

class GetPickUpMeatPosAction : public BTActionBase {
 public:
  bt::SharedVector3 pos;
  engine::Ref<HunterActor> hunter;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
};

class CollectDeadAnimalAction : public BTActionBase {
 public:
  static constexpr float kNever = std::numeric_limits<float>::max();

  SharedHuntable Trap;
  SharedHuntable Dog;
  float waitMeatOutDuration = 0;
  float oneMeatCollectDist = 2;
  float oneMeatScaleDuration = 0.75f;
  float oneMeatCollectAnimDuration = 0.75f;
  bt::SharedFloat oneMeatGotoSpeedRun;
  bt::SharedFloat oneMeatGotoSpeedWalk;
  bt::SharedVector3 afterCollectGoToPos;

  // Run state.
  engine::Ref<HunterActor> hunter;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavMeshAgent> navAgent;
  bool navBeginState = false;
  engine::Ref<AnimalActor> animal;
  std::vector<int> nearestMeatIds;
  int curMeatCollectedCount = -1;
  float curMeatBeginCollectTime = 0;
  float curMeatGotoDuration = 0;
  float curMeatGotoDurationSamePos = 0;
  engine::Vector3 curMeatGotoBeginPos;
  bool curMeatOnScale = false;
  float waitMeatOutRemain = 0;
  engine::Vector3 beginGotoBackPos;
  engine::Vector3 afterCollectMeatPos;
  float beginGotoBackTime = kNever;
  float gotoBackDuration = 0;
  bool noTarget = false;

  void OnStart() override;
  bt::TaskStatus OnUpdate() override;
  void OnEnd() override;
  // The guide's block lifted: the current piece's run is timed again from where the hunter stands.
  void RestoreBlockedAfterFirstMeat();

 private:
  void Advance(float t);
  void BeginPiece(int n, float t);
  void BeginWalkOff(float t);
  // Pays piece k, renames and hides it, and records it with the animal.
  void Collect(int k);
  // A piece that is gone without being collected is recorded as collected, unpaid.
  void RecordGone(int k);
  bool Tapped(int k) const;
  engine::GameObject* Piece(int k) const;
  int PieceCount() const { return static_cast<int>(nearestMeatIds.size()); }
  // Seconds to cover `distance` at `speed`; a speed that cannot move (≤ 0, not finite) takes none.
  float Stretch(float distance, const bt::SharedFloat& speed, const char* field);
  void RestoreAgent();

  std::uint32_t m_Serial = 0;
  bool m_AgentHeld = false;
  bool m_AnimalGone = false;
  bool m_WarnedRun = false;
  bool m_WarnedWalk = false;
};

void RegisterMeatCollectTasks();

}  // namespace HuntSim
