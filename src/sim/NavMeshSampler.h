#pragma once
// The scene's sampler of reachable points on a circle: it asks the mesh for a real path from its own agent.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"

namespace HuntSim {

class NavMeshSampler : public engine::Behaviour {
  ENGINE_COMPONENT(NavMeshSampler, engine::Behaviour)

  engine::Ref<engine::NavMeshAgent> agent;

  NavMeshSampler() = default;
  NavMeshSampler(const NavMeshSampler& other) : Behaviour(other) {}

  // The first sampler in the scene, looked up again once the kept one is destroyed; none, with
  // "场景中不存在NavMeshSampler", while the scene has none.
  static NavMeshSampler* Instance();
  static void ResetStatics() { s_Instance = engine::Ref<NavMeshSampler>(); }

  void Awake() override;

  // A mesh point about radius from center that a complete path of at most radius + 1 reaches; after 20
  // misses "采样失败" and the sampler's own position.
  engine::Vector3 GetRandomNavPointOnCircle(engine::Vector3 center, float radius);
  static float GetPathDistance(const engine::NavMeshPath& path);

 private:
  static inline engine::Ref<NavMeshSampler> s_Instance;
};

}  // namespace HuntSim
