/*
 * Collects a transform's children as the waypoints of a path and makes the path findable by its
 * object's name. Awake gathers the children before registering; OnDestroy unregisters. The
 * registry is reached through the current engine, and without one adding fails and lookups give
 * null.
 */
#include "platform/packages/WaypointPath.h"

#include <string>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace pkg {
namespace {

struct PathRegistry {
  explicit PathRegistry(engine::Engine&) {}
  std::unordered_map<std::string, engine::Ref<WaypointPath>> paths;
};

PathRegistry* Registry() {
  engine::Engine* e = engine::Engine::Current();
  return e != nullptr ? &e->Service<PathRegistry>() : nullptr;
}

}  // namespace

void WaypointPath::Awake() {
  Rebuild();
  WaypointPaths::Add(this);
}

void WaypointPath::OnDestroy() { WaypointPaths::Remove(this); }

// A snapshot in child order: children added or reordered later show up only after another call.
void WaypointPath::Rebuild() {
  m_Waypoints.clear();
  for (engine::Transform* child : transform()->children()) m_Waypoints.emplace_back(child);
}

engine::Transform* WaypointPath::GetWaypoint(int index) const {
  if (index < 0 || index >= waypointCount()) return nullptr;
  return m_Waypoints[static_cast<std::size_t>(index)].Get();
}

std::vector<engine::Vector3> WaypointPath::Points() const {
  std::vector<engine::Vector3> out;
  out.reserve(m_Waypoints.size());
  for (const auto& w : m_Waypoints)
    if (engine::Transform* t = w.Get()) out.push_back(t->position());
  return out;
}

// Maps each waypoint to its index in Points(), which skips null ones: with the second of three
// gone this gives 0, -1, 1, while Points() holds two entries.
std::vector<int> WaypointPath::WaypointPointIndices() const {
  std::vector<int> out;
  int point = 0;
  for (const auto& w : m_Waypoints) out.push_back(w.Get() != nullptr ? point++ : -1);
  return out;
}

bool WaypointPaths::Add(WaypointPath* path) {
  PathRegistry* r = Registry();
  if (r == nullptr || path == nullptr) return false;
  const std::string name(path->gameObject()->name);
  engine::Ref<WaypointPath>& slot = r->paths[name];
  // A slot that is new or whose path reads null is free to take, and adding the same path again
  // succeeds.
  if (slot.Get() != nullptr && slot.Get() != path) {
    engine::Debug::LogWarning("WaypointPaths: a path named \"" + name + "\" is already registered; the first is kept");
    return false;
  }
  slot = path;
  return true;
}

void WaypointPaths::Remove(WaypointPath* path) {
  PathRegistry* r = Registry();
  if (r == nullptr || path == nullptr) return;
  auto it = r->paths.find(std::string(path->gameObject()->name));
  // The identity check keeps a rejected duplicate from erasing the first path of that name.
  if (it != r->paths.end() && it->second.Get() == path) r->paths.erase(it);
}

WaypointPath* WaypointPaths::Get(std::string_view name) {
  PathRegistry* r = Registry();
  if (r == nullptr) return nullptr;
  auto it = r->paths.find(std::string(name));
  return it == r->paths.end() ? nullptr : it->second.Get();
}

}  // namespace pkg
