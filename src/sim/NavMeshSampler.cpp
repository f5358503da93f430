/*
 * Finds a random walkable point by trial: it places its own agent at the centre, picks points on
 * the circle, snaps them to the mesh and accepts one whose path is complete and short enough.
 * Callers reach it through Instance, and Awake must have found the agent before sampling can
 * succeed.
 */
#include "sim/NavMeshSampler.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "util/Vector3Extension.h"

namespace HuntSim {

NavMeshSampler* NavMeshSampler::Instance() {
  // The Ref reads null once the sampler is destroyed, which leads to a new scene search.
  if (NavMeshSampler* kept = s_Instance.Get()) return kept;
  NavMeshSampler* found = engine::Engine::Current() != nullptr ? engine::FindObjectOfType<NavMeshSampler>() : nullptr;
  if (found == nullptr) {
    engine::Debug::LogError("场景中不存在NavMeshSampler");
    return nullptr;
  }
  s_Instance = engine::Ref<NavMeshSampler>(found);
  return found;
}

void NavMeshSampler::Awake() {
  agent = engine::Ref<engine::NavMeshAgent>(gameObject()->GetComponent<engine::NavMeshAgent>());
}

float NavMeshSampler::GetPathDistance(const engine::NavMeshPath& path) {
  float sum = 0.0f;
  // Starts at the second corner, so a path with no corner or one has length 0.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    sum += engine::Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return sum;
}

engine::Vector3 NavMeshSampler::GetRandomNavPointOnCircle(engine::Vector3 center, float radius) {
  engine::NavMeshAgent* a = agent.Get();
  if (a != nullptr) a->Warp(HuntGame::Vector3Extension::NewY(center, 0.0f));
  // With radius 5, a path of 6 passes, while a detour of 7 round a wall is rejected.
  const float limit = radius + 1.0f;
  engine::Vector3 result = engine::Vector3::zero();
  engine::NavMeshPath path;
  // Zero marks "nothing found yet", so the loop ends at the first accepted point.
  for (int i = 0; i < 20 && result == engine::Vector3::zero(); ++i) {
    try {
      const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
      const engine::Vector3 candidate =
          transform()->position() + engine::Vector3(engine::Mathf::Cos(angle) * radius, 0.0f,
                                                    engine::Mathf::Sin(angle) * radius);
      engine::NavMeshHit hit;
      // The point must lie within 1 unit of the mesh. Without an agent no path can be computed, so
      // every try is a miss.
      if (!engine::NavMesh::SamplePosition(candidate, hit, 1.0f, engine::NavMesh::AllAreas) || a == nullptr) continue;
      a->CalculatePath(hit.position, path);
      // A failed or partial path is short too: only a complete one proves the point reachable.
      if (path.status == engine::NavMeshPathStatus::PathComplete && GetPathDistance(path) <= limit)
        result = hit.position;
    } catch (const std::exception& e) {
      // An exception costs one try, not the whole search.
      engine::Debug::LogError(e.what());
    }
  }
  if (result == engine::Vector3::zero()) {
    engine::Debug::LogError("采样失败");
    return transform()->position();
  }
  return result;
}

}  // namespace HuntSim
