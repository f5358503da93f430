/*
 * Turns a plane's gun towards a shell crater's position within angle limits, and triggers the
 * gun's fire or stop animation. Both tasks find the gun by a path below the plane in OnStart and
 * log what is missing. Aiming then goes on tick by tick and does not finish by itself while gun
 * and crater exist, whereas firing sets its trigger once and only reports the result.
 */
#include "hunt/GatlingTasks.h"

#include <algorithm>
#include <cmath>

#include "platform/bt/TaskFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace HuntSim {
namespace {

void LogMissing(const bt::Task& task, const std::string& what, const engine::Object* on) {
  engine::Debug::LogError(std::string(task.TypeName()) + ": " + what + " missing on " + engine::Object::ToString(on) +
                          (task.Comment().empty() ? std::string() : " (" + task.Comment() + ")"));
}

engine::Transform* GunOf(const bt::SharedSceneObject& plane, const std::string& path) {
  engine::GameObject* go = plane.Get().Get();
  return go != nullptr ? go->transform()->Find(path) : nullptr;
}

}  // namespace

// Takes Euler angles from 0 to 360 and answers in the same range. With limits -30 and 30, an angle
// of 300 becomes -60, is clamped to -30 and returns as 330, while 90 becomes 30. The band around
// the opposite direction, here 150 to 210, passes unchanged.
float LimitGatlingAngle(float a, float min, float max) {
  if (180 - std::fabs(min) <= a && a <= 180 + max) return a;
  float v = a > 180 ? a - 360 : a;
  v = std::clamp(v, min, max);
  if (v < 0) v += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in a float, which is the same
  // direction as 0.
  return v == 360 ? 0 : v;
}

void GatlingAimAction::OnStart() {
  engine::GameObject* aim = aimObject.Get().Get();
  shellCrater = aim != nullptr ? aim->GetComponent<ShellCraterController>() : nullptr;
  gun = GunOf(plane, gunPath);
  if (!shellCrater) LogMissing(*this, "ShellCraterController", aim != nullptr ? aim : OwnerObject());
  if (!gun) LogMissing(*this, "gun " + gunPath, plane.Get().Get() != nullptr ? plane.Get().Get() : OwnerObject());
}

bt::TaskStatus GatlingAimAction::OnUpdate() {
  engine::Transform* g = gun.Get();
  const ShellCraterController* shell = shellCrater.Get();
  if (g == nullptr || shell == nullptr) return bt::TaskStatus::Failure;
  const engine::Vector3 dir = (shell->ShellPos() - g->position()).normalized();
  const engine::Quaternion world = engine::Quaternion::LookRotation(dir, g->up());
  const engine::Quaternion parent = g->parent() != nullptr ? g->parent()->rotation() : engine::Quaternion::identity();
  // The limits apply to the gun's rotation relative to its parent, so the world rotation is
  // brought into the parent's space first; a gun without a parent uses the world axes.
  const engine::Vector3 e = (engine::Quaternion::Inverse(parent) * world).eulerAngles();
  const engine::Quaternion target =
      engine::Quaternion::Euler(LimitGatlingAngle(e.x, -xLimit, xLimit), LimitGatlingAngle(e.y, -yLimit, yLimit), 0);
  // Each tick covers a share of the remaining turn: speed 5 at 0.02 s per tick gives a tenth, so
  // the gun slows as it nears the target.
  g->SetLocalRotation(engine::Quaternion::Slerp(g->localRotation(), target, rotateSpeed * engine::Time::deltaTime()));
  return bt::TaskStatus::Running;
}

void GatlingFireAction::OnStart() {
  engine::Transform* g = GunOf(plane, gunPath);
  engine::Animator* anim = g != nullptr ? g->gameObject()->GetComponent<engine::Animator>() : nullptr;
  animator = anim;
  m_Failed = anim == nullptr;
  if (m_Failed) {
    LogMissing(*this, g == nullptr ? "gun " + gunPath : std::string("Animator"),
               g != nullptr ? g->gameObject() : (plane.Get().Get() != nullptr ? plane.Get().Get() : OwnerObject()));
    return;
  }
  // Rebinding comes first: it resets the animator, and a trigger set before it could be lost.
  anim->Rebind();
  anim->SetTrigger(fire ? "Fire" : "Stop");
}

bt::TaskStatus GatlingFireAction::OnUpdate() {
  return m_Failed ? bt::TaskStatus::Failure : bt::TaskStatus::Success;
}

void RegisterGatlingTasks() {
  using bt::TaskFactory;
  TaskFactory::Register<GatlingAimAction, BTActionBase>("GatlingAimAction")
      .Field("plane", &GatlingAimAction::plane)
      .Field("gunPath", &GatlingAimAction::gunPath)
      .Field("aimObject", &GatlingAimAction::aimObject)
      .Field("xLimit", &GatlingAimAction::xLimit)
      .Field("yLimit", &GatlingAimAction::yLimit)
      .Field("rotateSpeed", &GatlingAimAction::rotateSpeed)
      .Field("gun", &GatlingAimAction::gun)
      .Field("shellCrater", &GatlingAimAction::shellCrater);
  TaskFactory::Register<GatlingFireAction, BTActionBase>("GatlingFireAction")
      .Field("plane", &GatlingFireAction::plane)
      .Field("gunPath", &GatlingFireAction::gunPath)
      .Field("fire", &GatlingFireAction::fire)
      .Field("animator", &GatlingFireAction::animator);
}

void RegisterGatlingTypes() {
  engine::ComponentTypes::Register<GatlingStopFireAction>("HuntSim.GatlingStopFireAction");
}

}  // namespace HuntSim
