/*
 * Creates an object for a behaviour tree, either at once by copying a scene object or later
 * through an asset load, and puts it in storedValue. OnStart settles the position and picks the
 * way; OnUpdate only reports how it went. The load's callbacks reach the task through its handle
 * and serial, so a late answer to an earlier start changes nothing.
 */
#include "sim/CreateGameObjectAction.h"

#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Transform.h"
#include "sim/Behavior.h"
#include "sim/Snapshots.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace HuntSim {

void CreateGameObjectAction::OnStart() {
  // The serial moves on first, so that callbacks of an earlier load no longer match this start.
  ++m_Serial;
  m_Failed = false;
  const engine::Vector3& at = CreatPos.Get();
  if (at.x == 0 && at.y == 0 && at.z == 0) {
    engine::GameObject* actor = GetActor();
    if (actor == nullptr) {
      // The zero position means the actor's; without a record there is none to take.
      m_Failed = true;
      return;
    }
    CreatPos.Set(actor->transform()->position());
  }
  if (usedAb) {
    CreatFromAssetBundle();
  } else {
    OnCreateStart();
  }
}

bt::TaskStatus CreateGameObjectAction::OnUpdate() {
  // Tested before loadComplete, because a failed load leaves that flag false and the task would
  // otherwise stay Running for ever.
  if (m_Failed) return bt::TaskStatus::Failure;
  if (!usedAb) return bt::TaskStatus::Success;
  return loadComplete ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void CreateGameObjectAction::OnCreateStart() {
  engine::GameObject* original = Prefab.Get().Get();
  if (original == nullptr) {
    engine::Debug::LogError("不能创建空物体");
    ForceFinish();
    return;
  }
  engine::Transform* t = original->transform();
  engine::GameObject* copy = engine::Instantiate(original, t->position(), t->rotation());
  storedValue.Set(copy);
  if (copy != nullptr && Revertible.Get())
    if (HuntSim::Behavior* b = Behavior()) b->Record(copy, std::make_shared<DestroySnapshot>(copy));
}

void CreateGameObjectAction::CreatFromAssetBundle() {
  // True may be left from an earlier run, and OnUpdate would then succeed before the new object
  // exists.
  loadComplete = false;
  // The callbacks hold the handle and the serial by value instead of this, since the task may be
  // gone or restarted when the load answers.
  const bt::TaskHandle handle = Handle();
  const std::uint32_t serial = m_Serial;
  // The task, while the start that asked still runs.
  auto current = [handle, serial]() -> CreateGameObjectAction* {
    auto* task = handle.As<CreateGameObjectAction>();
    return task != nullptr && task->IsRunning() && task->m_Serial == serial ? task : nullptr;
  };
  auto failed = [current](const std::string& path, const std::string& message) {
    CreateGameObjectAction* task = current();
    if (task == nullptr) return;
    engine::Debug::LogError("CreateGameObjectAction m 失败 ： " + message + "   path : " + path);
    task->m_Failed = true;
  };
  HuntGame::ResourceLoader::LoadAsset<engine::ObjectTemplate>(
      HuntGame::AssetUtility::GetPrefabAsset(assetPath.Get()),
      [current, failed](const std::string& path, const std::shared_ptr<engine::Asset>& asset) {
        CreateGameObjectAction* task = current();
        if (task == nullptr) return;
        // An asset of another type gives null here and ends the task the same way as a load that
        // failed.
        auto tpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
        if (tpl == nullptr) {
          failed(path, "not an object template");
          return;
        }
        task->storedValue.Set(engine::Instantiate(*tpl, nullptr, task->CreatPos.Get(), engine::Quaternion::identity()));
        task->loadComplete = true;
      },
      failed);
}

}  // namespace HuntSim
