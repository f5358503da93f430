/*
 * Moves a dead animal's body to its resting place and manages the blood mark there. Two
 * tick-driven tasks each fix a start and an end point in OnStart, then ease the body between them
 * in OnUpdate and lay a mark on arrival. A third task waits for the pick-up flag and gives that
 * mark back to its pool. They share no members: the mark, its pool name and the pick-up flag
 * travel as tags on the animal's BehaviorInfo, so the waiting task can clear what an earlier one
 * laid.
 */
#include "hunt/BodyTasks.h"

#include <algorithm>
#include <string>

#include "bridge/TSBridge.h"
#include "hunt/V2AnimalTasks.h"
#include "hunt/V2CheckTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntKeys.h"

namespace HuntSim {

namespace K = HuntKeys;
using bt::TaskStatus;
using engine::Vector3;
using ObjRef = engine::Ref<engine::GameObject>;

namespace {

// Laying and recycling both fall back to this pool when the record has no BodyBloodPfb tag, so the
// two name the same pool.
constexpr const char* kDefaultBloodPfb = "props/blood01";

// A missing record and a missing object both come out as null, so callers need only one test.
engine::Transform* BodyOf(BehaviorInfo* self) {
  engine::GameObject* go = self != nullptr ? v2::ObjectOf(*self) : nullptr;
  return go != nullptr ? go->transform() : nullptr;
}

bool PickedUp(BehaviorInfo& self) { return self.GetTag<bool>(K::BodyPickUp, false); }

}  // namespace

// Works in x and z only. With O (0,0), X (10,0), Z (0,20) and p (15,5), f is 1.5 and g is 0.25; f
// is cut to 1 and the result is (10, 0, 5).
std::optional<Vector3> DropRangePoint(const Vector3& o, const Vector3& x, const Vector3& z, const Vector3& p) {
  const float ux = x.x - o.x, uz = x.z - o.z, vx = z.x - o.x, vz = z.z - o.z;
  const float px = p.x - o.x, pz = p.z - o.z;
  const float det = ux * vz - uz * vx;
  if (det == 0.0f) return std::nullopt;
  float f = 0, g = 0;
  // Both branches solve the same pair of equations; the split keeps vz / vx from dividing by zero.
  // In this branch uz - k * ux equals -det / vx, which the det test above keeps from being zero.
  if (vx != 0.0f) {
    const float k = vz / vx;
    f = (pz - k * px) / (uz - k * ux);
    g = (px - f * ux) / vx;
  } else {
    f = (px * vz - pz * vx) / det;
    g = (ux * pz - uz * px) / det;
  }
  f = std::clamp(f, 0.0f, 1.0f);
  g = std::clamp(g, 0.0f, 1.0f);
  return Vector3(o.x + f * ux + g * vx, 0.0f, o.z + f * uz + g * vz);
}

void LayBodyBloodMark(BehaviorInfo& self, engine::Transform& body) {
  const std::string pool = self.GetTag<std::string>(K::BodyBloodPfb, std::string(kDefaultBloodPfb));
  // The old mark goes back first, so a record never holds two marks at once.
  if (ObjRef old = self.GetTag<ObjRef>(K::BodyBloodObj, ObjRef())) HuntGame::TSBridge::RecycleBloodObj(pool, old);
  ObjRef mark = HuntGame::TSBridge::GetBloodObj(pool);
  if (engine::GameObject* go = mark.Get()) {
    Vector3 at = body.position();
    at.y = 0.25f;
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(body.rotation());
    go->name = "BloodObj_AnimalUid" + std::to_string(self.UID);
  } else {
    engine::Debug::LogWarning("BloodMark: GetBloodObj gave nothing for " + pool + ", UID=" + std::to_string(self.UID));
  }
  // Stored even when the pool gave nothing: the tag would otherwise still name the recycled mark,
  // and the next call would hand it back twice.
  self.SetTag<ObjRef>(K::BodyBloodObj, mark);
  if (AnimalActor* animal = v2::AnimalOf(self)) animal->ShowShadow(false);
}

// Fixes both ends of the fall once, so OnUpdate only interpolates. All three corner points must be
// found and span an area; otherwise the bird drops straight down from where it is.
void BodyDropToFloor::OnStart() {
  usedTime = 0;
  BehaviorInfo* self = Info();
  engine::Transform* body = BodyOf(self);
  if (body == nullptr) return;
  dropFrom = body->position();
  const std::string base = "HuntVer2BehaviorPoses/HuntGround" + std::to_string(self->HuntGroundId) + "/AnimalDropRanges/";
  BehaviorPointFinder& finder = BehaviorPointFinder::instance();
  engine::GameObject* o = finder.FindPoint(base + "O").Get();
  engine::GameObject* x = finder.FindPoint(base + "X").Get();
  engine::GameObject* z = finder.FindPoint(base + "Z").Get();
  std::optional<Vector3> to;
  if (o != nullptr && x != nullptr && z != nullptr)
    to = DropRangePoint(o->transform()->position(), x->transform()->position(), z->transform()->position(), dropFrom);
  if (to) {
    dropTo = *to;
  } else {
    dropTo = dropFrom;
    engine::Debug::Log("鸟掉落位置范围找不到, 猎场=" + std::to_string(self->HuntGroundId) +
                       ", UID=" + std::to_string(self->UID));
  }
  // Replaces the height in both cases: the 0 that DropRangePoint returns and the start height of
  // the fallback.
  dropTo.y = dropToY.Get();
  if (AnimalActor* animal = v2::AnimalOf(*self)) animal->ClearFadeOut();
}

TaskStatus BodyDropToFloor::OnUpdate() {
  BehaviorInfo* self = Info();
  engine::Transform* body = BodyOf(self);
  if (body == nullptr) return TaskStatus::Failure;
  usedTime += engine::Time::deltaTime();
  // Tested before the division below, so a dropTime of 0 lands the body on the first tick.
  if (usedTime >= dropTime) {
    body->SetPosition(dropTo);
    LayBodyBloodMark(*self, *body);
    return TaskStatus::Success;
  }
  // Once carried, the body snaps to its parent's origin and the fall ends early, with no blood
  // mark laid.
  if (PickedUp(*self)) {
    body->SetLocalPosition(Vector3::zero());
    return TaskStatus::Success;
  }
  // Horizontal travel is linear while height follows the cube of time, so the fall starts slowly
  // and speeds up. Halfway through a drop from 8 to 0, the body has covered half the ground but is
  // still at height 7.
  const float t = usedTime / dropTime;
  body->SetPosition(Vector3(dropFrom.x + t * (dropTo.x - dropFrom.x), dropFrom.y + t * t * t * (dropTo.y - dropFrom.y),
                            dropFrom.z + t * (dropTo.z - dropFrom.z)));
  return TaskStatus::Running;
}

// Distance and duration are drawn independently, so a long slide may also be a quick one. The
// direction is the body's forward at this moment and is not read again.
void AnimalBodySlideOutAction::OnStart() {
  slideUsedTime = 0;
  engine::Transform* body = BodyOf(Info());
  if (body == nullptr) return;
  slideFrom = body->position();
  const float dist = engine::Random::Range(bodySlideDistMin.Get(), bodySlideDistMax.Get());
  slideTo = slideFrom + body->forward() * dist;
  slideTotalTime = engine::Random::Range(bodySlideTimeMin.Get(), bodySlideTimeMax.Get());
}

TaskStatus AnimalBodySlideOutAction::OnUpdate() {
  BehaviorInfo* self = Info();
  engine::Transform* body = BodyOf(self);
  if (body == nullptr) return TaskStatus::Failure;
  slideUsedTime += v2::HuntDelta(self->HuntGroundId);
  // Comes before any movement, so a carried body is not pulled back onto the slide path.
  if (PickedUp(*self)) {
    body->SetLocalPosition(Vector3::zero());
    return TaskStatus::Success;
  }
  if (slideUsedTime < slideTotalTime) {
    // Cubic ease-out: fast at first, then slowing. At half the time left is 0.5 and t is 0.875, so
    // a 4-unit slide has already covered 3.5.
    const float left = 1.0f - slideUsedTime / slideTotalTime;
    const float t = std::clamp(1.0f - left * left * left, 0.0f, 1.0f);
    body->SetPosition(slideFrom + (slideTo - slideFrom) * t);
    return TaskStatus::Running;
  }
  body->SetPosition(slideTo);
  LayBodyBloodMark(*self, *body);
  return TaskStatus::Success;
}

// Runs until the pick-up tag is set, however long that takes; a missing record fails at once.
TaskStatus WaitBodyPickUp::OnUpdate() {
  BehaviorInfo* self = Info();
  if (self == nullptr) return TaskStatus::Failure;
  if (!PickedUp(*self)) return TaskStatus::Running;
  if (ObjRef mark = self->GetTag<ObjRef>(K::BodyBloodObj, ObjRef()))
    HuntGame::TSBridge::RecycleBloodObj(self->GetTag<std::string>(K::BodyBloodPfb, std::string(kDefaultBloodPfb)), mark);
  // Emptied after recycling, so a later LayBodyBloodMark on this record does not return the same
  // mark again.
  self->SetTag<ObjRef>(K::BodyBloodObj, ObjRef());
  return TaskStatus::Success;
}

void RegisterBodyTasks() {
  using bt::TaskFactory;
  // The strings are the registered names, separate from the C++ identifiers: renaming a member
  // leaves its string unchanged.
  TaskFactory::Register<BodyDropToFloor, BTActionBase>("BodyDropToFloor")
      .Field("dropTime", &BodyDropToFloor::dropTime)
      .Field("dropToY", &BodyDropToFloor::dropToY)
      .Field("dropFrom", &BodyDropToFloor::dropFrom)
      .Field("dropTo", &BodyDropToFloor::dropTo)
      .Field("usedTime", &BodyDropToFloor::usedTime);
  TaskFactory::Register<AnimalBodySlideOutAction, BTActionBase>("AnimalBodySlideOutAction")
      .Field("bodySlideTimeMin", &AnimalBodySlideOutAction::bodySlideTimeMin)
      .Field("bodySlideTimeMax", &AnimalBodySlideOutAction::bodySlideTimeMax)
      .Field("bodySlideDistMin", &AnimalBodySlideOutAction::bodySlideDistMin)
      .Field("bodySlideDistMax", &AnimalBodySlideOutAction::bodySlideDistMax)
      .Field("slideFrom", &AnimalBodySlideOutAction::slideFrom)
      .Field("slideTo", &AnimalBodySlideOutAction::slideTo)
      .Field("slideTotalTime", &AnimalBodySlideOutAction::slideTotalTime)
      .Field("slideUsedTime", &AnimalBodySlideOutAction::slideUsedTime);
  TaskFactory::Register<WaitBodyPickUp, BTActionBase>("WaitBodyPickUp");
}

}  // namespace HuntSim
