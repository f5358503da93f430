/*
 * Gives the hunter trees their search, follow and first-shot steps. The usual task fetches the
 * hunter from the behaviour record in OnStart, does its work there and keeps the outcome in
 * m_Failed, which OnUpdate turns into Success or Failure through Answer. FollowMoveAction instead
 * stays Running until it is near its target, and CheckTarget works in OnUpdate alone. Results pass
 * between tasks through shared slots, while the target, the shot permission and lastFindAnimalTime
 * live on the hunter itself. A hunter's target and the mark on the animal are set together and
 * cleared together.
 */
#include "hunt/HunterSearchTasks.h"

#include <algorithm>
#include <stdexcept>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/framework/Log.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/CandidateGrid.h"
#include "sim/HuntDog.h"
#include "sim/HunterActor.h"
#include "sim/IMove.h"
#include "sim/NavPathFinder.h"
#include "util/AnimatorExtension.h"

namespace HuntSim {

using engine::Vector3;

// The task's own comment is added in brackets when it has one, which tells apart two tasks of the
// same type in a tree.
void LogTaskMissing(const bt::Task& task, std::string_view what, const engine::Object* on) {
  engine::Debug::LogError(std::string(task.TypeName()) + ": " + std::string(what) + " missing on " +
                          engine::Object::ToString(on) +
                          (task.Comment().empty() ? std::string() : " (" + task.Comment() + ")"));
}

// Null both for a missing record and for a player that is not a HunterActor. A non-null answer
// therefore also proves that info is non-null, and callers rely on this when they read info
// afterwards.
HunterActor* HunterOfRecord(const BehaviorInfo* info) {
  return info != nullptr ? dynamic_cast<HunterActor*>(info->player.Get()) : nullptr;
}

// A filled slot decides alone: if its actor is not a HunterActor the answer is null and the record
// is not tried. Only an empty slot falls back to the record.
HunterActor* HunterOrOwn(const SharedHuntable& slot, const BehaviorInfo* info) {
  if (HuntActor* held = slot.Get().Get()) return dynamic_cast<HunterActor*>(held);
  return HunterOfRecord(info);
}

// A set testAnimals takes the place of the registry's list for the ground. The choice is kept in
// m_Held because the caller gets a bare pointer; the next call replaces m_Held, so finish with one
// list before asking for another.
const AnimalList* AnimalListSource::Animals(int ground) {
  m_Held = testAnimals ? testAnimals : HuntGroundRegistry::GetGameObjects(EHGType::Animals, ground);
  return m_Held.get();
}

namespace {

// The record's actor of whatever class, or the task's owner object when there is none. The logs
// name this object, and GetFollowPosAction measures from it.
engine::GameObject* OwnActorObject(const BehaviorInfo* info, const bt::Task& task) {
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  return actor != nullptr ? actor->gameObject() : task.OwnerObject();
}

// The hunter of the record, or null after the missing-piece log.
HunterActor* RequireHunter(const bt::Task& task, BehaviorInfo* info) {
  HunterActor* h = HunterOfRecord(info);
  if (h == nullptr) LogTaskMissing(task, "HunterActor", OwnActorObject(info, task));
  return h;
}

// The getter is called only when the slot is bound to a shared variable, so a tree pays just for
// the values it has wired up.
void WriteIfBound(bt::SharedFloat& slot, float (HunterActor::*read)(), HunterActor& h) {
  if (slot.IsShared()) slot.Set((h.*read)());
}

void WriteIfBound(bt::SharedString& slot, const std::string& (HunterActor::*read)(), HunterActor& h) {
  if (slot.IsShared()) slot.Set((h.*read)());
}

bt::TaskStatus Answer(bool failed) { return failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// InitHunterAction

void InitHunterAction::OnStart() {
  BehaviorInfo* info = Info();
  HunterActor* h = RequireHunter(*this, info);
  m_Failed = h == nullptr;
  if (m_Failed) return;
  // A target may be left from an earlier run. The mark comes off first, while the hunter still
  // leads to the animal; a mark left behind could keep that animal out of later searches, since
  // Farthest passes over marked ones.
  if (AnimalActor* target = h->Target()) {
    target->RemoveHunterMark(h);
    h->SetTarget(nullptr);
  }
  h->HuntGroundId = info->HuntGroundId;
  h->AttributeId = info->AttributeId;
  h->WeaponId = info->WeaponId;
  h->eHuntType = info->EHuntType;
  h->CurBehaviorTime = 0;
  // Comes last, when the attribute and weapon ids of the record are already on the hunter.
  h->PreLoadAssets();
}

bt::TaskStatus InitHunterAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// GetHunterInfoAction

void GetHunterInfoAction::OnStart() {
  HunterActor* h = RequireHunter(*this, Info());
  m_Failed = h == nullptr;
  if (m_Failed) return;
  // Written whether bound or not, because SelfPos below is read back through this slot.
  Self.Set(engine::Ref<engine::GameObject>(h->gameObject()));
  // With no target only TargetPosition is reset, to zero. Target, Animal, EscapeSpeed and
  // EscapePosition are then left untouched and may hold the values of an earlier run.
  if (AnimalActor* target = h->Target()) {
    if (Target.IsShared()) Target.Set(engine::Ref<engine::GameObject>(target->gameObject()));
    if (Animal.IsShared()) Animal.Set(engine::Ref<HuntActor>(target));
    if (TargetPosition.IsShared()) TargetPosition.Set(target->transform()->position());
    if (EscapeSpeed.IsShared()) EscapeSpeed.Set(h->EscapeSpeed());
    if (EscapePosition.IsShared()) EscapePosition.Set(h->GetEscapePosition());
  } else if (TargetPosition.IsShared()) {
    TargetPosition.Set(Vector3::zero());
  }
  if (SelfPos.IsShared()) {
    engine::GameObject* self = Self.Get().Get();
    if (self != nullptr) SelfPos.Set(self->transform()->position());
  }
  // From here on nothing depends on a target, so the bound slots are refreshed on each successful
  // start.
  WriteIfBound(HuntSpeed, &HunterActor::GetHunterSpeed, *h);
  WriteIfBound(VehicleSpeed, &HunterActor::GetVehicleSpeed, *h);
  WriteIfBound(HuntRange, &HunterActor::GetHuntRange, *h);
  WriteIfBound(ChaseAnimalSpeed, &HunterActor::ChaseAnimalSpeed, *h);
  WriteIfBound(ChaseRange, &HunterActor::ChaseRange, *h);
  WriteIfBound(AimTime, &HunterActor::AimTime, *h);
  WriteIfBound(PickTime, &HunterActor::PickTime, *h);
  WriteIfBound(BandageTime, &HunterActor::BandageTime, *h);
  WriteIfBound(DizzTime, &HunterActor::DizzTime, *h);
  WriteIfBound(AimAnimation, &HunterActor::AimAnimation, *h);
  WriteIfBound(ShotAnimation, &HunterActor::ShotAnimation, *h);
  WriteIfBound(ReloadingAnimation, &HunterActor::ReloadingAnimation, *h);
  if (HorseTimeOut.IsShared()) HorseTimeOut.Set(h->HorseTimeOut());
}

bt::TaskStatus GetHunterInfoAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// SetHunterSearchAnimAction

void SetHunterSearchAnimAction::OnStart() {
  HunterActor* h = RequireHunter(*this, Info());
  m_Failed = h == nullptr;
  if (m_Failed) return;
  MoveAnimation.Set(normaleMove);
  MoveSpeed.Set(h->GetHunterSpeed());
  const int r = engine::Random::Range(0, 100);
  // An r of 49 gives the squat and 50 the standing look.
  ArrivedAnimation.Set(r < 50 ? lookForSquat : lookForStanding);
  const engine::Animator* animator = h->gameObject()->GetComponentInChildren<engine::Animator>(true);
  // The length belongs to the animation just chosen, so ArrivedAnimation has to be set before this
  // line.
  ArriveAnimationTime.Set(HuntGame::AnimatorExtension::AnimationTime(animator, ArrivedAnimation.Get()));
  MoveAnimationSpeed.Set(h->GetMoveAnimationSpeed());
}

bt::TaskStatus SetHunterSearchAnimAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// GetHuntGoToPos

AnimalActor* GetHuntGoToPos::Farthest(const Vector3& from, const AnimalList* animals) {
  if (animals == nullptr) return nullptr;
  // When the list has a grid, the grid does the search: the filter drops marked animals, and a
  // negative index means that none is left. The loop further down serves lists without a grid.
  if (const CandidateGrid* grid = CandidateGrid::For(*animals)) {
    const int i = grid->Farthest(from, [](const AnimalActor& a) { return !a.IsMarked; });
    return i >= 0 ? grid->At(i) : nullptr;
  }
  AnimalActor* best = nullptr;
  // Starts below any real distance, so an animal exactly at from, at distance 0, can still win.
  // Because the test is >=, the later of two equally far animals is taken: distances of 30, 45 and
  // 45 give the third.
  float bestDistance = -1;
  for (const engine::Ref<HuntActor>& entry : *animals) {
    HuntActor* actor = entry.Get();
    // Skips empty references and actors that are not animals; the IsA test is also what makes the
    // static_cast below valid.
    if (actor == nullptr || !actor->IsA<AnimalActor>()) continue;
    auto* animal = static_cast<AnimalActor*>(actor);
    if (animal->IsMarked) continue;
    const float d = Vector3::Distance(from, animal->transform()->position());
    if (d >= bestDistance) {
      bestDistance = d;
      best = animal;
    }
  }
  return best;
}

// Chooses the next point to walk to. The hunter's preferPos comes first; next, once the search has
// lasted findFurthestTime, a point towards the farthest unmarked animal; otherwise a random point
// around CenterPoint.
void GetHuntGoToPos::OnStart() {
  BehaviorInfo* info = Info();
  HunterActor* h = RequireHunter(*this, info);
  m_Failed = h == nullptr;
  if (m_Failed) return;
  const float now = static_cast<float>(engine::Time::time());
  // Zero or less means that no search is being timed. The clock starts here and later starts leave
  // it alone: with findFurthestTime 60 and a first start at 100, the animal branch opens at 160.
  if (h->lastFindAnimalTime <= 0) h->lastFindAnimalTime = now;
  const Vector3 self = h->transform()->position();
  // A zero CenterPoint counts as unset and becomes the hunter's own position. OnRunComplete sets
  // it back to zero, so a later run is centred afresh unless the tree has written a centre in
  // between.
  if (CenterPoint.Get() == Vector3::zero()) CenterPoint.Set(self);
  // The lookup by path is done once and its result kept; while it finds nothing, each start tries
  // again.
  if (!finder) {
    engine::GameObject* holder = BehaviorPointFinder::instance().FindPoint("Game1NavMesh/NavPathFinder").Get();
    finder = engine::Ref<NavPathFinder>(holder != nullptr ? holder->GetComponent<NavPathFinder>() : nullptr);
  }
  NavPathFinder* points = finder.Get();
  // Tested ahead of preferPos, so without a NavPathFinder the task fails even when a preferred
  // position is waiting.
  if (points == nullptr) {
    LogTaskMissing(*this, "NavPathFinder", h->gameObject());
    m_Failed = true;
    return;
  }
  // A length of almost zero stands for no preference. The position is cleared as it is taken, so
  // it steers a single run.
  if (h->preferPos.magnitude() > 0.00001f) {
    ResultPos.Set(h->preferPos);
    h->preferPos = Vector3::zero();
    return;
  }
  const int ground = info->HuntGroundId;
  const float range = Range.Get();
  if (now - h->lastFindAnimalTime >= findFurthestTime) {
    // The clock is not reset here, so later starts come back to this branch until
    // ResetHunterLastFIndTime runs. When no unmarked animal is left, control falls through to the
    // random point.
    if (AnimalActor* far = Farthest(self, Animals(ground))) {
      const Vector3 dir = far->transform()->position() - self;
      // Stops short of the animal by range on the straight line to it. An animal 100 away with
      // range 20 gives a centre 80 from the hunter, with the animal on the edge of the circle.
      const Vector3 aim = self + dir.normalized() * (dir.magnitude() - range);
      ResultPos.Set(points->GetRandomPoseInCircleOfHg(ground, type, aim, range, 0));
      return;
    }
  }
  // With a range of 50 the last argument is 40, or 0 when insideCircle is set.
  ResultPos.Set(points->GetRandomPoseInCircleOfHg(ground, type, CenterPoint.Get(), range,
                                                  insideCircle ? 0.0f : 0.8f * range));
}

bt::TaskStatus GetHuntGoToPos::OnUpdate() { return Answer(m_Failed); }

void GetHuntGoToPos::OnRunComplete() { CenterPoint.Set(Vector3::zero()); }

// ---------------------------------------------------------------------------------------------
// ResetHunterLastFIndTime

void ResetHunterLastFIndTime::OnStart() {
  HunterActor* h = RequireHunter(*this, Info());
  m_Failed = h == nullptr;
  // Any value of zero or less counts as unset in GetHuntGoToPos, which then starts timing anew.
  if (h != nullptr) h->lastFindAnimalTime = -1;
}

bt::TaskStatus ResetHunterLastFIndTime::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// GetFollowPosAction

void GetFollowPosAction::OnStart() {
  engine::GameObject* self = OwnActorObject(Info(), *this);
  const Vector3 from = self != nullptr ? self->transform()->position() : Vector3::zero();
  const Vector3 to = TargetPos.Get();
  // The offset is turned to face along the line from the follower to the target, so its z runs
  // along that line. From the origin to a target at (10, 0, 0), an offset of (0, 0, -2) gives (8,
  // 0, 0), two units short of the target.
  const engine::Quaternion look = engine::Quaternion::LookRotation(to - from, Vector3::up());
  FollowPos.Set(to + look * FollowOffset.Get());
}

// ---------------------------------------------------------------------------------------------
// FollowMoveAction

std::string FollowMoveAction::BehaviorTypeText() {
  // Searches upwards from the owner for the BehaviorNode. The text is for logs only, and is empty
  // when there is no owner or no node.
  engine::GameObject* owner = OwnerObject();
  const HuntSim::BehaviorNode* node = owner != nullptr ? owner->GetComponentInParent<HuntSim::BehaviorNode>(true) : nullptr;
  return node != nullptr ? node->BehaviorType : std::string();
}

std::string FollowMoveAction::MoverText() const {
  const engine::Component* c = mover.Get();
  if (c == nullptr) return "null";
  return (c->gameObject() != nullptr ? c->gameObject()->name : std::string()) + " (" + std::string(c->GetType().name) + ")";
}

// mover is held as a Component, and this cast crosses over to the IMove interface of the same
// object.
IMove* FollowMoveAction::Mover() const {
  engine::Component* c = mover.Get();
  return c != nullptr ? dynamic_cast<IMove*>(c) : nullptr;
}

// Sends the mover to where the target stands at this moment, so OnUpdate has to repeat it for a
// target that walks on. Failures are logged and then thrown, not returned: they leave OnStart or
// OnUpdate as exceptions.
void FollowMoveAction::Move() {
  engine::GameObject* target = FollowTarget.Get().Get();
  // A missing target is the tick's to report.
  if (target == nullptr) return;
  // Only a failure pays for the text.
  const auto head = [&] {
    return framework::Log::Format("NavMove Fail, BType: {0}; moveAgent= {1}; FollowTarget= {2}; Comment: {3} error: ",
                                  BehaviorTypeText(), MoverText(), engine::Object::ToString(target), Comment());
  };
  IMove* move = Mover();
  if (move == nullptr) {
    engine::Transform* self = transform.Get();
    const std::string text =
        head() + "no IMove on " + engine::Object::ToString(self != nullptr ? self->gameObject() : nullptr);
    engine::Debug::LogError(text);
    throw std::runtime_error(text);
  }
  try {
    move->MoveTo(target->transform()->position(), "FollowMoveAction", nullptr, 0);
  } catch (const std::exception& e) {
    // Adds the behaviour type, mover and target to the log; the bare throw then passes on the same
    // exception with its type intact.
    engine::Debug::LogError(head() + e.what());
    throw;
  }
}

void FollowMoveAction::OnStart() {
  m_Failed = false;
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  if (actor == nullptr) {
    LogTaskMissing(*this, "HuntActor", OwnerObject());
    m_Failed = true;
    return;
  }
  engine::GameObject* go = actor->gameObject();
  transform = engine::Ref<engine::Transform>(go->transform());
  IMove* move = IMove::Of(go);
  // Null when the actor has no IMove. The start still goes on, and Move reports the lack as soon
  // as there is a target.
  mover = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(move));
  if (const engine::NavMeshAgent* agent = go->GetComponent<engine::NavMeshAgent>()) {
    const Vector3& scale = agent->transform()->localScale();
    // The agent's radius in world size plus a margin of 1: radius 0.5 with scales x 2 and z 1
    // gives 0.5 * 2 + 1 = 2.
    followDistanceMin = agent->radius() * std::max(scale.x, scale.z) + 1;
  } else {
    // Without an agent followDistanceMin keeps the value it already had.
    engine::Debug::LogWarning("开启跟随, " + go->name + "跟随停止距离无法计算");
  }
  // A FollowSpeed of 0 leaves the mover's current speed as it is.
  if (FollowSpeed.Get() != 0 && move != nullptr) move->ChangeSpeed(FollowSpeed.Get());
  Move();
  // Move has just run, so the first repeat is a full interval away.
  checkInter = CheckInterval;
}

bt::TaskStatus FollowMoveAction::OnUpdate() {
  if (m_Failed) return bt::TaskStatus::Failure;
  // Counts down by frame time. With CheckInterval 0.5 and frames of 0.2 s it reads 0.3, 0.1, then
  // -0.1, so the third update moves again; the overshoot is dropped when the interval is reloaded.
  checkInter -= engine::Time::deltaTime();
  engine::GameObject* target = FollowTarget.Get().Get();
  engine::Transform* self = transform.Get();
  // Either end of the follow may vanish while the task runs, so both are looked up again on each
  // tick before use.
  if (target == nullptr || self == nullptr) {
    if (target == nullptr) {
      engine::Debug::LogError("FollowMoveAction.Move, FollowTarget 为空, 不继续进行, 行为 BType=" + BehaviorTypeText() +
                              ", moveAgent=" + MoverText());
    } else {
      LogTaskMissing(*this, "HuntActor", OwnerObject());
    }
    BehaviorInfo* info = Info();
    // When the follower is itself an animal, losing the follow also takes all marks off it.
    // Followers of other classes skip this.
    if (auto* animal = info != nullptr ? dynamic_cast<AnimalActor*>(info->player.Get()) : nullptr)
      animal->RemoveAllMark();
    return bt::TaskStatus::Failure;
  }
  if (checkInter <= 0) {
    checkInter = CheckInterval;
    Move();
  }
  Vector3 a = self->position();
  Vector3 b = target->transform()->position();
  // Heights are levelled so that only the distance on the ground counts; a target on a slope above
  // can still be reached.
  a.y = 0;
  b.y = 0;
  // The agent's own size sets a floor under the wanted distance: FollowDistance 1 with
  // followDistanceMin 2 stops at 2.
  if (Vector3::Distance(a, b) <= std::max(FollowDistance.Get(), followDistanceMin)) {
    // The last order still leads to the target's position, so without this the mover could walk on
    // after Success.
    if (IMove* move = Mover()) move->StopMove();
    return bt::TaskStatus::Success;
  }
  return bt::TaskStatus::Running;
}

// ---------------------------------------------------------------------------------------------
// CheckTarget

bt::TaskStatus CheckTarget::OnUpdate() {
  BehaviorInfo* info = Info();
  HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
  // Dogs and hunters each keep a target of their own; an actor of another class, or none, ends in
  // Failure. Target is written only on Success, so after a Failure it may still hold an older
  // animal.
  if (auto* dog = dynamic_cast<HuntDog*>(actor)) {
    if (AnimalActor* t = dog->Target()) {
      Target.Set(engine::Ref<HuntActor>(t));
      return bt::TaskStatus::Success;
    }
  } else if (auto* hunter = dynamic_cast<HunterActor*>(actor)) {
    if (AnimalActor* t = hunter->Target()) {
      Target.Set(engine::Ref<HuntActor>(t));
      return bt::TaskStatus::Success;
    }
  }
  return bt::TaskStatus::Failure;
}

// ---------------------------------------------------------------------------------------------
// StartAimIkConditional, EnableHunterShotAction, ShowShotLineAction

void StartAimIkConditional::OnStart() {
  BehaviorInfo* info = Info();
  HunterActor* h = HunterOfRecord(info);
  m_Failed = h == nullptr;
  if (m_Failed) {
    HuntActor* actor = info != nullptr ? info->player.Get() : nullptr;
    LogTaskMissing(*this, "HunterActor", actor != nullptr ? actor->gameObject() : OwnerObject());
    return;
  }
  // This conditional is run for its effect: it answers Success whenever there is a hunter.
  h->StartAimIk();
}

bt::TaskStatus StartAimIkConditional::OnUpdate() { return Answer(m_Failed); }

void EnableHunterShotAction::OnStart() {
  // The hunter is remembered so that OnRunComplete takes the permission back from the same one,
  // even if the record names another player by then. A missing hunter is passed over without a
  // log.
  m_Hunter = engine::Ref<HunterActor>(HunterOfRecord(Info()));
  if (HunterActor* h = m_Hunter.Get()) h->SetCanShot();
}

void EnableHunterShotAction::OnRunComplete() {
  if (HunterActor* h = m_Hunter.Get()) h->CancelCanShot();
}

void ShowShotLineAction::OnStart() {
  HunterActor* h = RequireHunter(*this, Info());
  m_Failed = h == nullptr;
  // Active chooses between showing and hiding, so one task type serves both ends of an aim.
  if (h != nullptr) h->ShowShotLine(Active);
}

bt::TaskStatus ShowShotLineAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------
// The guided hunt's first animal

AnimalActor* GetFirstAnimalAction::First(const AnimalList* animals) {
  if (animals == nullptr) return nullptr;
  // Takes the first animal in list order, marked or not. Empty references and other actors fail
  // the cast and are skipped.
  for (const engine::Ref<HuntActor>& entry : *animals)
    if (auto* animal = dynamic_cast<AnimalActor*>(entry.Get())) return animal;
  return nullptr;
}

namespace {

void LogNoAnimal(const bt::Task& task, int ground) {
  engine::Debug::LogError(std::string(task.TypeName()) + ": ground " + std::to_string(ground) + " has no animal" +
                          (task.Comment().empty() ? std::string() : " (" + task.Comment() + ")"));
}

}  // namespace

void GetFirstAnimalAction::OnStart() {
  BehaviorInfo* info = Info();
  // With no record the search runs on ground 0, and the task fails only if that ground has no
  // animal.
  const int ground = info != nullptr ? info->HuntGroundId : 0;
  AnimalActor* first = First(Animals(ground));
  m_Failed = first == nullptr;
  if (m_Failed) {
    LogNoAnimal(*this, ground);
    return;
  }
  animal.Set(engine::Ref<engine::GameObject>(first->gameObject()));
}

bt::TaskStatus GetFirstAnimalAction::OnUpdate() { return Answer(m_Failed); }

void ShootFirstAnimalAction::OnStart() {
  BehaviorInfo* info = Info();
  HunterActor* h = RequireHunter(*this, info);
  // Kept before the checks, so OnRunComplete withdraws the shot permission from this hunter even
  // when no animal was found.
  hunter = engine::Ref<HunterActor>(h);
  m_Failed = h == nullptr;
  if (m_Failed) return;
  // info needs no check of its own: a null record would have given no hunter above.
  AnimalActor* first = GetFirstAnimalAction::First(Animals(info->HuntGroundId));
  if (first == nullptr) {
    LogNoAnimal(*this, info->HuntGroundId);
    m_Failed = true;
    return;
  }
  // The target and the mark are the pair that ClearHuntTargetAction and CloseTargetAndAimAction
  // later undo. The shot permission lasts only for this task's run and ends in OnRunComplete.
  h->SetTarget(first);
  h->SetHunterState(EHunterState::Shotting);
  first->Mark(h);
  h->SetCanShot();
}

bt::TaskStatus ShootFirstAnimalAction::OnUpdate() { return Answer(m_Failed); }

void ShootFirstAnimalAction::OnRunComplete() {
  if (HunterActor* h = hunter.Get()) h->CancelCanShot();
}

// ---------------------------------------------------------------------------------------------
// Clearing the target

void ClearHuntTargetAction::OnStart() {
  BehaviorInfo* info = Info();
  HunterActor* h = HunterOrOwn(hunter, info);
  m_Failed = h == nullptr;
  if (m_Failed) {
    // If held is set here, the slot holds an actor that is not a HunterActor, and the log names
    // that actor and not the tree's own.
    HuntActor* held = hunter.Get().Get();
    LogTaskMissing(*this, "HunterActor",
                   held != nullptr ? held->gameObject() : OwnActorObject(info, *this));
    return;
  }
  if (AnimalActor* target = h->Target()) {
    // Takes off the marks of all hunters, not just this one's. The animal is reached through the
    // hunter's target, so this comes before the target is cleared.
    target->RemoveAllMark();
    h->SetTarget(nullptr);
  }
}

bt::TaskStatus ClearHuntTargetAction::OnUpdate() { return Answer(m_Failed); }

void CloseTargetAndAimAction::OnStart() {
  HunterActor* h = RequireHunter(*this, Info());
  m_Failed = h == nullptr;
  if (m_Failed) return;
  if (AnimalActor* target = h->Target()) {
    // Only this hunter's mark goes; other hunters after the same animal keep theirs, unlike in
    // ClearHuntTargetAction.
    target->RemoveHunterMark(h);
    h->SetTarget(nullptr);
  }
}

bt::TaskStatus CloseTargetAndAimAction::OnUpdate() { return Answer(m_Failed); }

// ---------------------------------------------------------------------------------------------

void RegisterHunterSearchTaskTypes() {
  using bt::TaskFactory;
  // The string is the name under which the factory knows the task, so renaming the class must not
  // change it while tree assets still use it.
  TaskFactory::Register<InitHunterAction, BTActionBase>("InitHunterAction");
  using I = GetHunterInfoAction;
  TaskFactory::Register<I, BTActionBase>("GetHunterInfoAction")
      .Field("Self", &I::Self)
      .Field("SelfPos", &I::SelfPos)
      .Field("EscapePosition", &I::EscapePosition)
      .Field("TargetPosition", &I::TargetPosition)
      .Field("Target", &I::Target)
      .Field("Animal", &I::Animal)
      .Field("HuntSpeed", &I::HuntSpeed)
      .Field("VehicleSpeed", &I::VehicleSpeed)
      .Field("EscapeSpeed", &I::EscapeSpeed)
      .Field("HuntRange", &I::HuntRange)
      .Field("ChaseAnimalSpeed", &I::ChaseAnimalSpeed)
      .Field("ChaseRange", &I::ChaseRange)
      .Field("AimTime", &I::AimTime)
      .Field("PickTime", &I::PickTime)
      .Field("BandageTime", &I::BandageTime)
      .Field("DizzTime", &I::DizzTime)
      .Field("AimAnimation", &I::AimAnimation)
      .Field("ShotAnimation", &I::ShotAnimation)
      .Field("ReloadingAnimation", &I::ReloadingAnimation)
      .Field("HorseTimeOut", &I::HorseTimeOut);
  using S = SetHunterSearchAnimAction;
  TaskFactory::Register<S, BTActionBase>("SetHunterSearchAnimAction")
      .Field("normaleMove", &S::normaleMove)
      .Field("GunMove", &S::GunMove)
      .Field("BowMove", &S::BowMove)
      .Field("lookForSquat", &S::lookForSquat)
      .Field("lookForStanding", &S::lookForStanding)
      .Field("MoveAnimation", &S::MoveAnimation)
      .Field("ArrivedAnimation", &S::ArrivedAnimation)
      .Field("ArriveAnimationTime", &S::ArriveAnimationTime)
      .Field("MoveSpeed", &S::MoveSpeed)
      .Field("MoveAnimationSpeed", &S::MoveAnimationSpeed);
  using G = GetHuntGoToPos;
  TaskFactory::Register<G, BTActionBase>("GetHuntGoToPos")
      .Field("CenterPoint", &G::CenterPoint)
      .Field("Range", &G::Range)
      .Field("ResultPos", &G::ResultPos)
      .Field("insideCircle", &G::insideCircle)
      .Field("type", &G::type)
      .Field("findFurthestTime", &G::findFurthestTime)
      .Field("finder", &G::finder);
  TaskFactory::Register<ResetHunterLastFIndTime, BTActionBase>("ResetHunterLastFIndTime");
  TaskFactory::Register<GetFollowPosAction, BTActionBase>("GetFollowPosAction")
      .Field("TargetPos", &GetFollowPosAction::TargetPos)
      .Field("FollowOffset", &GetFollowPosAction::FollowOffset)
      .Field("FollowPos", &GetFollowPosAction::FollowPos);
  using F = FollowMoveAction;
  // Run state such as transform, mover and checkInter is registered beside the settings; OnStart
  // writes transform and mover anew, and checkInter too once Move has returned.
  TaskFactory::Register<F, BTActionBase>("FollowMoveAction")
      .Field("FollowTarget", &F::FollowTarget)
      .Field("FollowDistance", &F::FollowDistance)
      .Field("FollowSpeed", &F::FollowSpeed)
      .Field("followDistanceMin", &F::followDistanceMin)
      .Field("FollowAnimation", &F::FollowAnimation)
      .Field("CheckInterval", &F::CheckInterval)
      .Field("transform", &F::transform)
      .Field("mover", &F::mover)
      .Field("checkInter", &F::checkInter);
  // Registered on the conditional base, as is StartAimIkConditional; the other tasks here stand on
  // the action base.
  TaskFactory::Register<CheckTarget, BTConditionalBase>("CheckTarget").Field("Target", &CheckTarget::Target);
  TaskFactory::Register<StartAimIkConditional, BTConditionalBase>("StartAimIkConditional");
  TaskFactory::Register<EnableHunterShotAction, BTActionBase>("EnableHunterShotAction");
  TaskFactory::Register<ShowShotLineAction, BTActionBase>("ShowShotLineAction")
      .Field("Active", &ShowShotLineAction::Active);
  TaskFactory::Register<GetFirstAnimalAction, BTActionBase>("GetFirstAnimalAction")
      .Field("animal", &GetFirstAnimalAction::animal);
  TaskFactory::Register<ShootFirstAnimalAction, BTActionBase>("ShootFirstAnimalAction")
      .Field("hunter", &ShootFirstAnimalAction::hunter);
  TaskFactory::Register<ClearHuntTargetAction, BTActionBase>("ClearHuntTargetAction")
      .Field("hunter", &ClearHuntTargetAction::hunter);
  TaskFactory::Register<CloseTargetAndAimAction, BTActionBase>("CloseTargetAndAimAction");
}

}  // namespace HuntSim
