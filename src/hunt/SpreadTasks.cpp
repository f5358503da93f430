/*
 * Moves customers along a numbered row of stand points and answers tree conditions about who on a
 * ground is ready, free or present. Progress lives in tags on the actor's behaviour record, not in
 * the tasks, so it outlasts their restarts: one tag holds the step last reached, another the step
 * aimed for. Some tasks change the target, and GetSpreadOutPos leads towards it one step at a
 * time. The batch tasks meet through a tag key built from the batch: one sets it on a customer,
 * the others scan the ground for armed customers without it.
 */
#include "hunt/SpreadTasks.h"

#include <charconv>

#include "hunt/V2CheckTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntKeys.h"
#include "sim/HuntTuning.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using engine::Vector3;
using Reg = HuntGroundRegistry;

namespace {

constexpr std::string_view kItemBulletAmount = "ItemBulletAmount";
constexpr std::string_view kItemBulletUsed = "ItemBulletUsed";

// An endless wrap otherwise; logged as the trees' fault.
bool RowUsable(int m, const char* task) {
  if (m >= 1) return true;
  engine::Debug::LogError(std::string(task) + ": sparedOutMax must be at least 1");
  return false;
}

// Until a target is set, a customer aims for the step equal to its CustomerSeq, or for 0 if that
// tag is missing too.
int TargetStep(BehaviorInfo& self) {
  return self.GetTag<int>(K::CustomerSpreadOutTargetStep, self.GetTag<int>(K::CustomerSeq, 0));
}

// Searches for a counterexample, a customer who can shoot but has not set the key, and is true
// when none turns up. Customers who are not free or have no bullets left cannot hold up the batch,
// and a ground without armed customers counts as prepared.
bool AllArmedPrepared(int ground, const std::string& key) {
  return !Reg::FindBehavoirInfo(ground, [&key](const Reg::InfoPtr& r) {
    return r && r->actorType == "Customer" && v2::CanShoot(*r) && r->GetTag<int>(key, 0) != 1;
  });
}

bool AnyActing(int ground, std::string_view type, bool freeOnly) {
  return static_cast<bool>(Reg::FindBehavoirInfo(ground, [type, freeOnly](const Reg::InfoPtr& r) {
    return r && r->actorType == type && (!freeOnly || r->isFree);
  }));
}

}  // namespace

namespace v2 {

bool CanShoot(BehaviorInfo& c) {
  if (!c.isFree) return false;
  // The defaults make a missing amount mean unarmed: 0 used is not below -1. The item's bullets
  // are tried only when the weapon's are spent.
  if (c.GetTag<int>(K::WeaponBulletUsed, 0) < c.GetTag<int>(K::WeaponBulletAmount, -1) || HuntTuning::_UnlimitedBullet)
    return true;
  return c.GetTag<int>(kItemBulletUsed, 0) < c.GetTag<int>(kItemBulletAmount, -1);
}

// The remainder takes the sign of value in C++, so with m = 10, -1 gives -1 and is lifted to 9,
// while 10 gives 0. m must not be 0; the tasks here check it with RowUsable first.
int Wrap(int value, int m) {
  const int r = value % m;
  return r < 0 ? r + m : r;
}

// Goes up when the target lies 1 to m / 2 steps above, otherwise down. With m = 10, from 0 to 4
// the next step is 1, but from 0 to 9 the distance is over 5, so it goes down and wraps to 9.
int NextSpreadStep(int cur, int target, int m) {
  int dir = 0;
  if (target != cur) {
    const int d = target - cur;
    dir = d >= 1 && d <= m / 2 ? 1 : -1;
  }
  return Wrap(cur + dir, m);
}

}  // namespace v2

void GetSpreadOutPos::OnStart() {
  m_Warned = false;
  BehaviorInfo* self = Info();
  if (self == nullptr) return;
  // Trees restart this task every tick while the customer walks, so the prefix is kept per ground.
  if (m_Base.empty() || m_BaseGround != self->HuntGroundId) {
    m_BaseGround = self->HuntGroundId;
    m_Base = "HuntVer2BehaviorPoses/HuntGround" + std::to_string(m_BaseGround) + "/CustomerSpreadOutPoses/";
    // An int takes at most 11 characters with its sign, so appending a step number does not
    // reallocate the path.
    m_Path.reserve(m_Base.size() + 12);
  }
}

// Failure here also means that the customer still has to walk and SpreadOutStepPos holds the next
// spot. Success means the target is reached or a stand point is missing, so a gap in the scene
// does not keep the customer walking.
TaskStatus GetSpreadOutPos::OnUpdate() {
  BehaviorInfo* self = Info();
  engine::GameObject* me = self != nullptr ? v2::ObjectOf(*self) : nullptr;
  if (me == nullptr) return TaskStatus::Failure;
  const int m = sparedOutMax.Get();
  if (!RowUsable(m, "GetSpreadOutPos")) return TaskStatus::Failure;
  const int target = TargetStep(*self);
  // Without a reached step, the customer starts just outside the row, at the end on the target's
  // side. With m = 10, target 3 starts from -1 and leads to step 0 first; target 7 starts from 10
  // and leads to 9.
  int cur = self->GetTag<int>(K::CustomerSpreadOutCurStep, target < m / 2 ? -1 : m);
  const auto point = [this](int step) {
    // m_Path keeps the last name looked up, which the warnings below print.
    m_Path.assign(m_Base);
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, step);
    m_Path.append(buf, r.ptr);
    return BehaviorPointFinder::instance().FindPoint(m_Path).Get();
  };
  const int next = v2::NextSpreadStep(cur, target, m);
  engine::GameObject* stand = point(next);
  if (stand == nullptr) {
    if (!m_Warned) engine::Debug::LogWarning("GetSpreadOutPos: no stand point " + m_Path);
    m_Warned = true;
    return TaskStatus::Success;
  }
  // Arrival is measured to the stand point, not to the random spot handed out. That spot may lie
  // up to `around` away, so with a smaller chkAround a customer can stand on it and not count as
  // arrived.
  if (Vector3::Distance(me->transform()->position(), stand->transform()->position()) <= chkAround.Get()) {
    cur = next;
    self->SetTag<int>(K::CustomerSpreadOutCurStep, cur);
  }
  // Worked out again because cur may just have moved on; it equals cur once the target is reached.
  const int ahead = v2::NextSpreadStep(cur, target, m);
  if (cur == ahead) return TaskStatus::Success;
  engine::GameObject* to = ahead == next ? stand : point(ahead);
  if (to == nullptr) {
    if (!m_Warned) engine::Debug::LogWarning("GetSpreadOutPos: no stand point " + m_Path);
    m_Warned = true;
    return TaskStatus::Success;
  }
  // Scatters customers around the point on the ground plane, keeping its height. The second random
  // factor draws the spots closer to the centre than the disc alone would.
  const engine::Vector2 disc = engine::Random::insideUnitCircle();
  const float r = engine::Random::Value() * around.Get();
  SpreadOutStepPos.Set(to->transform()->position() + Vector3(disc.x * r, 0.0f, disc.y * r));
  return TaskStatus::Failure;
}

void RandomNewSpreadOutPos::OnStart() {
  m_Done = false;
  BehaviorInfo* self = Info();
  if (self == nullptr || !RowUsable(sparedOutMax, "RandomNewSpreadOutPos")) return;
  const int step = engine::Random::Value() < 0.5f ? -1 : 1;
  const int target = self->GetTag<int>(K::CustomerSpreadOutTargetStep, 0);
  // Wrapping joins the two ends of the row: with a maximum of 10, a step down from 0 gives 9 and a
  // step up from 9 gives 0.
  self->SetTag<int>(K::CustomerSpreadOutTargetStep, v2::Wrap(target + step, sparedOutMax));
  m_Done = true;
}

TaskStatus RandomNewSpreadOutPos::OnUpdate() { return m_Done ? TaskStatus::Success : TaskStatus::Failure; }

void SetSpreadBackTarget::OnStart() {
  m_Done = false;
  BehaviorInfo* self = Info();
  const int m = sparedOutMax.Get();
  if (self == nullptr || !RowUsable(m, "SetSpreadBackTarget")) return;
  // Sends the customer to the end on its target's side: with m = 10, target 4 becomes 0 and target
  // 5 becomes 9.
  self->SetTag<int>(K::CustomerSpreadOutTargetStep, TargetStep(*self) < m / 2 ? 0 : m - 1);
  m_Done = true;
}

TaskStatus SetSpreadBackTarget::OnUpdate() { return m_Done ? TaskStatus::Success : TaskStatus::Failure; }

void SetCustomerPreparedToBatch::OnStart() {
  std::string key;
  if (BehaviorInfo* self = Info()) self->SetTag<int>(K::PreparedToBatch(key, batch), 1);
}

TaskStatus SetCustomerPreparedToBatch::OnUpdate() {
  return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure;
}

// The key is built once per run, so a batch that changes during the wait has no effect until the
// next start.
void WaitAllAliveCustomerPreparedToBatch::OnStart() { K::PreparedToBatch(m_Key, batch); }

TaskStatus WaitAllAliveCustomerPreparedToBatch::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  return AllArmedPrepared(self->HuntGroundId, m_Key) ? TaskStatus::Success : TaskStatus::Running;
}

// Answers at once with Failure where the waiting task would stay Running.
TaskStatus CheckAllAliveCustomerPreparedToBatch::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  // The batch is shared and may change between ticks; the key reuses its buffer.
  K::PreparedToBatch(m_Key, batch.Get());
  return AllArmedPrepared(self->HuntGroundId, m_Key) ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus CheckHasAliveAnimal::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && AnyActing(self->HuntGroundId, "Animal", true) ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus CheckHasAliveCustomer::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && AnyActing(self->HuntGroundId, "Customer", true) ? TaskStatus::Success
                                                                            : TaskStatus::Failure;
}

TaskStatus CheckHasAnyCustomer::OnUpdate() {
  BehaviorInfo* self = Info();
  return self != nullptr && AnyActing(self->HuntGroundId, "Customer", false) ? TaskStatus::Success
                                                                             : TaskStatus::Failure;
}

TaskStatus CheckCustoemrNotUseMachinegun::OnUpdate() {
  BehaviorInfo* self = Info();
  // A missing tag reads as 0 and passes as not using the machine gun.
  return self != nullptr && self->GetTag<int>(K::UseMachinegun, 0) == 0 ? TaskStatus::Success : TaskStatus::Failure;
}

void GetAimAnimName::OnStart() {
  // Without the tag the variable is set to an empty string, replacing any earlier name, and the
  // task still succeeds.
  if (BehaviorInfo* self = Info()) aimAnimName.Set(self->GetTag<std::string>(K::AimAnim, std::string()));
}

TaskStatus GetAimAnimName::OnUpdate() { return Info() != nullptr ? TaskStatus::Success : TaskStatus::Failure; }

// The condition tasks that read only the behaviour record are registered without fields.
void RegisterSpreadTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<GetSpreadOutPos, BTActionBase>("GetSpreadOutPos")
      .Field("SpreadOutStepPos", &GetSpreadOutPos::SpreadOutStepPos)
      .Field("around", &GetSpreadOutPos::around)
      .Field("chkAround", &GetSpreadOutPos::chkAround)
      .Field("sparedOutMax", &GetSpreadOutPos::sparedOutMax);
  TaskFactory::Register<RandomNewSpreadOutPos, BTActionBase>("RandomNewSpreadOutPos")
      .Field("sparedOutMax", &RandomNewSpreadOutPos::sparedOutMax);
  TaskFactory::Register<SetSpreadBackTarget, BTActionBase>("SetSpreadBackTarget")
      .Field("sparedOutMax", &SetSpreadBackTarget::sparedOutMax);
  TaskFactory::Register<SetCustomerPreparedToBatch, BTActionBase>("SetCustomerPreparedToBatch")
      .Field("batch", &SetCustomerPreparedToBatch::batch);
  TaskFactory::Register<WaitAllAliveCustomerPreparedToBatch, BTActionBase>("WaitAllAliveCustomerPreparedToBatch")
      .Field("batch", &WaitAllAliveCustomerPreparedToBatch::batch);
  TaskFactory::Register<CheckAllAliveCustomerPreparedToBatch, BTActionBase>("CheckAllAliveCustomerPreparedToBatch")
      .Field("batch", &CheckAllAliveCustomerPreparedToBatch::batch);
  TaskFactory::Register<CheckHasAliveAnimal, BTActionBase>("CheckHasAliveAnimal");
  TaskFactory::Register<CheckHasAliveCustomer, BTActionBase>("CheckHasAliveCustomer");
  TaskFactory::Register<CheckHasAnyCustomer, BTActionBase>("CheckHasAnyCustomer");
  TaskFactory::Register<CheckCustoemrNotUseMachinegun, BTActionBase>("CheckCustoemrNotUseMachinegun");
  TaskFactory::Register<GetAimAnimName, BTActionBase>("GetAimAnimName").Field("aimAnimName", &GetAimAnimName::aimAnimName);
}

}  // namespace HuntSim
