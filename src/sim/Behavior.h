#pragma once
// One running tree bound to an actor's record: it reports the finish to the record, can revert what its
// tasks recorded, and goes back to its node's pool.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/TreeAsset.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorRef.h"
#include "sim/SnapshotAgent.h"

namespace HuntSim {

class Behavior;
using BehaviorStack = std::vector<engine::Ref<Behavior>>;

class Behavior : public engine::Behaviour {
  ENGINE_COMPONENT(Behavior, engine::Behaviour)

  Behavior() = default;
  Behavior(const Behavior& other);

  engine::Ref<HuntSim::Behavior> Parent;
  // A root makes its own; a sub-behaviour shares its parent's.
  std::shared_ptr<HuntSim::SnapshotAgent> SnapshotAgent;
  std::map<std::string, engine::Ref<engine::GameObject>> _cacheObjectDic;
  static inline int behavRecycleCount = 0;

  bool IsSubBehavior() const { return static_cast<bool>(Parent); }
  Behavior* Root();
  const bt::TreeAssetPtr& ExternalBehavior() const { return _externalBehavior; }
  bool IsFinished() const { return _isFinished; }
  // Null once the record is gone: a finished behaviour no longer holds it.
  std::shared_ptr<BehaviorInfo> Info() const { return m_Info.lock(); }
  // The same record without taking a share, for reads that end before control leaves the caller.
  BehaviorInfo* PeekInfo() const { return m_Info.expired() ? nullptr : m_InfoSeen; }
  // Where PeekInfo reads, for a tree's fetch ahead.
  const void* InfoLine() const { return &m_Info; }
  bt::TreeComponent* BehaviorTree() const { return _behaviorTree.Get(); }
  std::uint64_t RunId() const { return m_RunId; }
  // A reference to the current run.
  BehaviorRef Current() { return BehaviorRef(this); }

  // Told the new run's reference before its first tick, so that the tick's tasks already find the run
  // where they look for it (the actor's `behavior`, the record's slot).
  using RunStarting = std::function<void(const BehaviorRef&)>;

  // `pool` is the stack the behaviour returns to when it finishes; null for none.
  void Init(bt::TreeAssetPtr tree, std::shared_ptr<BehaviorInfo> info, std::shared_ptr<BehaviorStack> pool,
            const RunStarting& starting = nullptr);
  void ReInit(std::shared_ptr<BehaviorInfo> info, const RunStarting& starting = nullptr);
  void SubInit(Behavior* parent, bt::TreeAssetPtr tree, std::shared_ptr<BehaviorInfo> info);
  void SubReInit(std::shared_ptr<BehaviorInfo> info);
  void RecycleName();
  // From now on the record is only referred to (a pool holding the behaviour must not keep it alive).
  void ReleaseRecord() { m_HeldInfo.reset(); }

  void Finish(bool revert = false);
  void Cancel(bool revert = true);
  void ForceFinish();
  void ForceFinish(const std::function<void()>& onInterrupt);
  void Restart(std::shared_ptr<BehaviorInfo> info, bool revert = true);
  // Ends a run that is still going when its record is recycled, without a report or a revert, and pools it.
  void EndForRecycle();

  void Record(engine::GameObject* go, const std::shared_ptr<SnapshotBase>& snapshot);
  void Revert();
  void ClearRecord();

  // "重复调用BehaviorFinish,行为树名称:" + the root's tree name.
  void LogRepeatedFinish();
  static void ResetStatics();

 private:
  void BindRecord(std::shared_ptr<BehaviorInfo> info);
  void AddTree(bt::TreeAssetPtr tree);
  void StartNewRun(const RunStarting& starting = nullptr);
  // The record is its owner's: a running behaviour keeps it alive, a finished or pooled one only refers to it.
  void HoldRecord(std::shared_ptr<BehaviorInfo> info);
  // Finished, or inside a finish: both count as finished for another finish.
  bool Done() const { return _isFinished || m_Finishing; }
  engine::Routine EnableAfterOneFrame(std::uint64_t run);

  engine::Ref<bt::TreeComponent> _behaviorTree;
  bt::TreeAssetPtr _externalBehavior;
  std::function<void(const std::string&)> _onfinish;
  bool _isFinished = false;
  std::weak_ptr<BehaviorStack> _behaviorPool;
  std::weak_ptr<BehaviorInfo> m_Info;
  BehaviorInfo* m_InfoSeen = nullptr;  // what m_Info points at, while it lives
  std::shared_ptr<BehaviorInfo> m_HeldInfo;
  std::uint64_t m_RunId = 0;
  bool m_Finishing = false;
  static inline std::uint64_t s_NextRunId = 1;
};

}  // namespace HuntSim
