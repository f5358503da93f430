/*
 * Runs one behaviour tree for one record, from start through report to reuse or destruction. Init
 * and SubInit attach the tree and bind the record, ReInit binds a new record to a used behaviour,
 * and these paths meet in StartNewRun, which hands out a fresh run id. Finish reports to the
 * record and returns the behaviour to its pool, whereas Cancel and the ForceFinish with a callback
 * destroy the object. Callbacks may destroy or restart the behaviour midway, so the ending methods
 * compare the run id afterwards, and BehaviorRef uses the same id to ignore calls meant for an
 * earlier run.
 */
#include "sim/Behavior.h"

#include "platform/engine/Debug.h"
#include "sim/HuntActor.h"
#include "sim/TaskBases.h"

namespace HuntSim {
namespace {

std::string ActorName(const BehaviorInfo* info) {
  if (info == nullptr) return {};
  HuntActor* actor = info->player.Get();
  return actor != nullptr && actor->gameObject() != nullptr ? actor->gameObject()->name : std::string();
}

}  // namespace

// A copy shares the snapshot agent with its source and keeps the same parent; tree, record and run
// id are not carried over.
Behavior::Behavior(const Behavior& other)
    : engine::Behaviour(other), Parent(other.Parent), SnapshotAgent(other.SnapshotAgent) {}

Behavior* Behavior::Root() {
  Behavior* b = this;
  while (Behavior* p = b->Parent.Get()) b = p;
  return b;
}

void Behavior::LogRepeatedFinish() {
  const bt::TreeAssetPtr& tree = Root()->ExternalBehavior();
  engine::Debug::LogError("重复调用BehaviorFinish,行为树名称:" + (tree ? tree->Name() : std::string()));
}

// Needs the tree set beforehand, since the object's name is built from it: tree "Walk" with actor
// "Bear" gives "Walk_Bear", and without an actor "Walk_". The finish callback holds the record
// weakly, so it does not keep the record alive, and the report is dropped if the record is gone.
void Behavior::BindRecord(std::shared_ptr<BehaviorInfo> info) {
  gameObject()->name = (_externalBehavior ? _externalBehavior->Name() : std::string()) + "_" + ActorName(info.get());
  HoldRecord(std::move(info));
  std::weak_ptr<BehaviorInfo> record = m_Info;
  _onfinish = [record](const std::string& cr) {
    if (auto r = record.lock()) r->OnFinish(cr);
  };
}

void Behavior::HoldRecord(std::shared_ptr<BehaviorInfo> info) {
  m_Info = info;
  m_InfoSeen = info.get();
  // The move comes last because the lines above still read info.
  m_HeldInfo = std::move(info);
}

void Behavior::AddTree(bt::TreeAssetPtr tree) {
  if (!_behaviorTree) {
    auto* component = gameObject()->AddComponent<bt::TreeComponent>();
    // The tree may start only through StartRun, after the asset is set and the starting hook has
    // run.
    component->StartOnEnable = false;
    _behaviorTree = component;
  }
  _externalBehavior = std::move(tree);
}

void Behavior::StartNewRun(const RunStarting& starting) {
  // A BehaviorRef stores this id. If run 7 ends and the object is reused as run 8, refs to run 7
  // yield null from then on. The starting hook gets its ref before the tree starts, so the
  // receiver already holds it when the first task acts.
  m_RunId = s_NextRunId++;
  m_Finishing = false;
  if (starting) starting(BehaviorRef(this));
  if (bt::TreeComponent* tree = _behaviorTree.Get()) {
    tree->SetAsset(_externalBehavior);
    tree->StartRun();
  }
}

void Behavior::Init(bt::TreeAssetPtr tree, std::shared_ptr<BehaviorInfo> info, std::shared_ptr<BehaviorStack> pool,
                    const RunStarting& starting) {
  SnapshotAgent = std::make_shared<HuntSim::SnapshotAgent>();
  AddTree(std::move(tree));
  BindRecord(std::move(info));
  _behaviorPool = pool;
  _isFinished = false;
  StartNewRun(starting);
}

// Reuses the tree, snapshot agent and pool set up earlier, so Init or SubInit must have come
// first.
void Behavior::ReInit(std::shared_ptr<BehaviorInfo> info, const RunStarting& starting) {
  BindRecord(std::move(info));
  _isFinished = false;
  // A reused tree keeps its task objects; a task that ended the last run must be able to end this one.
  if (bt::TreeComponent* tree = _behaviorTree.Get()) {
    for (bt::Task* t : tree->Tasks()) {
      if (auto* a = dynamic_cast<BTActionBase*>(t)) a->_isForceFinished = false;
      if (auto* c = dynamic_cast<BTConditionalBase*>(t)) c->_isForceFinished = false;
    }
  }
  StartNewRun(starting);
}

void Behavior::SubInit(Behavior* parent, bt::TreeAssetPtr tree, std::shared_ptr<BehaviorInfo> info) {
  if (parent == nullptr) {
    engine::Debug::LogError("创建子行为树失败,父节点不能为空");
    return;
  }
  Parent = parent;
  // Parent and child record into one agent, which is why the ending methods leave Revert to the
  // behaviour that is no sub-behaviour. With no pool set, Finish does not push a child anywhere.
  SnapshotAgent = parent->SnapshotAgent;
  AddTree(std::move(tree));
  BindRecord(std::move(info));
  _behaviorPool.reset();
  _isFinished = false;
  StartNewRun();
}

void Behavior::SubReInit(std::shared_ptr<BehaviorInfo> info) { ReInit(std::move(info)); }

// The counter is shared and rises after use, giving "Walk_Recycled_0", then "Walk_Recycled_1" for
// the next behaviour of whatever tree.
void Behavior::RecycleName() {
  gameObject()->name = (_externalBehavior ? _externalBehavior->Name() : std::string()) + "_Recycled_" +
                       std::to_string(behavRecycleCount);
  ++behavRecycleCount;
}

void Behavior::Finish(bool revert) {
  if (Done()) {
    LogRepeatedFinish();
    return;
  }
  // Both values are needed: self turns empty on destruction, while run detects reuse of a live
  // object. If run 5's report starts run 6 here, 6 differs from 5 and Finish leaves without
  // stopping or pooling the new run.
  const engine::Ref<Behavior> self(this);
  const std::uint64_t run = m_RunId;
  m_Finishing = true;
  if (!IsSubBehavior() && revert) Revert();
  if (_onfinish) {
    const std::shared_ptr<BehaviorInfo> info = Info();
    _onfinish(info ? info->CompletedResult : std::string());
  }
  // The report may have destroyed this behaviour or started a new run on it.
  if (!self || m_RunId != run) return;
  m_Finishing = false;
  _isFinished = true;
  if (bt::TreeComponent* tree = _behaviorTree.Get()) tree->StopRun();
  // Stopping the tree runs the tasks' end hooks, which can destroy or restart this behaviour just
  // as the report can, so the test is repeated.
  if (!self || m_RunId != run) return;
  // The tasks' end hooks above still found the record; a finished behaviour only refers to it.
  ReleaseRecord();
  if (std::shared_ptr<BehaviorStack> pool = _behaviorPool.lock()) pool->push_back(self);
}

// Ends without a report and without going back to the pool; the object is destroyed instead.
void Behavior::Cancel(bool revert) {
  if (Done()) {
    LogRepeatedFinish();
    return;
  }
  if (!IsSubBehavior() && revert) Revert();
  _isFinished = true;
  engine::Destroy(gameObject());
}

void Behavior::ForceFinish() { Finish(false); }

// onInterrupt runs even when the behaviour is already done, so a caller waiting for it can go on.
// Otherwise it follows the report, and the object is destroyed at once unless either callback
// began a new run.
void Behavior::ForceFinish(const std::function<void()>& onInterrupt) {
  if (Done()) {
    LogRepeatedFinish();
    if (onInterrupt) onInterrupt();
    return;
  }
  const engine::Ref<Behavior> self(this);
  const std::uint64_t run = m_RunId;
  m_Finishing = true;
  if (_onfinish) {
    const std::shared_ptr<BehaviorInfo> info = Info();
    _onfinish(info ? info->CompletedResult : std::string());
  }
  if (onInterrupt) onInterrupt();
  if (!self || m_RunId != run) return;
  m_Finishing = false;
  _isFinished = true;
  engine::DestroyImmediate(gameObject());
}

// Keeps the run id, so refs already handed out stay valid. The tree is stopped now and started
// again a frame later.
void Behavior::Restart(std::shared_ptr<BehaviorInfo> info, bool revert) {
  if (Done()) {
    LogRepeatedFinish();
    return;
  }
  if (!IsSubBehavior() && revert) Revert();
  if (bt::TreeComponent* tree = _behaviorTree.Get()) tree->StopRun();
  HoldRecord(std::move(info));
  StartCoroutine(EnableAfterOneFrame(m_RunId));
}

// Ends quietly: no report, no revert and, if already done, no log. The behaviour enters the pool
// last, after its tree has stopped and its record is released.
void Behavior::EndForRecycle() {
  if (Done()) return;
  const engine::Ref<Behavior> self(this);
  const std::uint64_t run = m_RunId;
  _isFinished = true;
  if (bt::TreeComponent* tree = _behaviorTree.Get()) tree->StopRun();
  // A task's end hook may have destroyed this behaviour or started a new run on it.
  if (!self || m_RunId != run) return;
  ReleaseRecord();
  if (std::shared_ptr<BehaviorStack> pool = _behaviorPool.lock()) pool->push_back(self);
}

engine::Routine Behavior::EnableAfterOneFrame(std::uint64_t run) {
  co_await engine::NextFrame{};
  // During the waited frame the behaviour may have ended or been given a new run; starting the
  // tree then would disturb that state.
  if (run != m_RunId || Done()) co_return;
  if (bt::TreeComponent* tree = _behaviorTree.Get()) tree->StartRun();
}

void Behavior::Record(engine::GameObject* go, const std::shared_ptr<SnapshotBase>& snapshot) {
  if (SnapshotAgent) SnapshotAgent->TakeSnapshot(go, snapshot);
}

void Behavior::Revert() {
  if (!SnapshotAgent) return;
  SnapshotAgent->RevertSnapshot();
  // Clearing after the revert keeps a second Revert from applying the same snapshots again.
  SnapshotAgent->ClearSnapshot();
}

void Behavior::ClearRecord() {
  if (SnapshotAgent) SnapshotAgent->ClearSnapshot();
}

// Only the name counter restarts; run ids go on rising, so refs from before the reset cannot match
// a later run.
void Behavior::ResetStatics() { behavRecycleCount = 0; }

// ---------------------------------------------------------------------------------------------
// BehaviorRef

BehaviorRef::BehaviorRef(Behavior* behavior) : m_Behavior(behavior), m_RunId(behavior ? behavior->RunId() : 0) {}

Behavior* BehaviorRef::Get() const {
  Behavior* b = m_Behavior.Get();
  return b != nullptr && b->RunId() == m_RunId ? b : nullptr;
}

// A ref that is empty or belongs to an earlier run counts as finished.
bool BehaviorRef::IsFinished() const {
  Behavior* b = Get();
  return b == nullptr || b->IsFinished();
}

void BehaviorRef::Outdated() const {
  if (Behavior* b = m_Behavior.Get()) {
    b->LogRepeatedFinish();
  } else {
    engine::Debug::LogError("重复调用BehaviorFinish,行为树名称:");
  }
}

void BehaviorRef::Finish(bool revert) const {
  if (Behavior* b = Get()) {
    b->Finish(revert);
  } else {
    Outdated();
  }
}

void BehaviorRef::Cancel(bool revert) const {
  if (Behavior* b = Get()) {
    b->Cancel(revert);
  } else {
    Outdated();
  }
}

void BehaviorRef::ForceFinish() const { Finish(false); }

void BehaviorRef::ForceFinish(const std::function<void()>& onInterrupt) const {
  if (Behavior* b = Get()) {
    b->ForceFinish(onInterrupt);
    return;
  }
  // The outdated path calls onInterrupt too, matching what Behavior does when it is already done.
  Outdated();
  if (onInterrupt) onInterrupt();
}

void BehaviorRef::Restart(std::shared_ptr<BehaviorInfo> info, bool revert) const {
  if (Behavior* b = Get()) {
    b->Restart(std::move(info), revert);
  } else {
    Outdated();
  }
}

}  // namespace HuntSim
