/*
 * Builds lookup tables of waypoint paths in Awake and answers queries from them. The manager maps
 * the object names of its listed groups to those groups. PathParent keeps a two-level map keyed by
 * child position, and its type decides which level carries an id; an unused level has key 0.
 * Lookups before Awake find nothing, and children added later stay unknown until Awake runs again.
 */
#include "sim/PathRegistry.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

PathGrounpManager* PathGrounpManager::Instance() {
  if (PathGrounpManager* kept = _instance.Get()) return kept;
  PathGrounpManager* found =
      engine::Engine::Current() != nullptr ? engine::FindObjectOfType<PathGrounpManager>() : nullptr;
  if (found == nullptr) {
    engine::Debug::LogError("场景中不存在PathGrounpManager");
    return nullptr;
  }
  // Only a successful search is kept, so a call made before the manager exists does not block
  // later ones.
  _instance = engine::Ref<PathGrounpManager>(found);
  return found;
}

void PathGrounpManager::Awake() {
  dic.clear();
  for (const engine::Ref<PathGroup>& ref : list) {
    PathGroup* group = ref.Get();
    if (group == nullptr) continue;
    const std::string& name = group->gameObject()->name;
    // emplace leaves an existing entry alone, so the first group of a name wins and later ones are
    // only logged.
    if (!dic.emplace(name, ref).second) engine::Debug::LogError("PathGrounpManager: duplicate path group " + name);
  }
}

PathGroup* PathGrounpManager::GetPath(const std::string& pathName) {
  auto it = dic.find(pathName);
  // A group destroyed since Awake is still in the map but reads as null, and is reported like an
  // unknown name.
  PathGroup* group = it == dic.end() ? nullptr : it->second.Get();
  if (group == nullptr) engine::Debug::LogError("不存在的路径名 " + pathName);
  return group;
}

std::string PathParent::TypeName(Type t) {
  switch (t) {
    case Type::None: return "None";
    case Type::Enter: return "Enter";
    case Type::Leave: return "Leave";
    case Type::MoveNext: return "MoveNext";
  }
  return std::to_string(static_cast<int>(t));
}

namespace {

void CollectPaths(const engine::Transform* t, WaypointPathList& out) {
  // Goes through all components because one object may hold several paths.
  for (const auto& component : t->gameObject()->components())
    if (auto* path = dynamic_cast<pkg::WaypointPath*>(component.get())) out.emplace_back(path);
  for (int i = 0; i < t->childCount(); ++i) CollectPaths(t->GetChild(i), out);
}

}  // namespace

WaypointPathList PathParent::PathsBelow(const engine::Transform* root) {
  WaypointPathList out;
  if (root != nullptr) CollectPaths(root, out);
  return out;
}

void PathParent::Awake() {
  dict.clear();
  const engine::Transform* self = transform();
  if (type == Type::None) {
    dict[0][0] = PathsBelow(self);
    return;
  }
  for (int k = 0; k < self->childCount(); ++k) {
    const engine::Transform* child = self->GetChild(k);
    if (type == Type::MoveNext) {
      // Taking the entry before the inner loop gives a child without children an empty map, so its
      // key still shows up in Keys().
      auto& inner = dict[k];
      for (int j = 0; j < child->childCount(); ++j) inner[j] = PathsBelow(child->GetChild(j));
    } else {
      dict[k][0] = PathsBelow(child);
    }
  }
}

// For MoveNext, ids 2 and 1 select the second child of the third child; Enter ignores fromId and
// Leave ignores toId. The returned pointer refers into dict and is invalid once Awake clears it.
const WaypointPathList* PathParent::GetPath(int fromId, int toId) const {
  int outer = 0, inner = 0;
  switch (type) {
    case Type::None: break;
    case Type::Enter: outer = toId; break;
    case Type::Leave: outer = fromId; break;
    case Type::MoveNext: outer = fromId; inner = toId; break;
    default: return nullptr;
  }
  auto o = dict.find(outer);
  if (o != dict.end()) {
    auto i = o->second.find(inner);
    if (i != o->second.end()) return &i->second;
  }
  const std::string text = "获取路径出错,Parent:" + gameObject()->name + ",type:" + TypeName(type) +
                           ",from:" + std::to_string(fromId) + ",to:" + std::to_string(toId);
  engine::Debug::LogError(text);
  throw std::out_of_range(text);
}

std::vector<int> PathParent::Keys() const {
  std::vector<int> keys;
  for (const auto& [key, inner] : dict) keys.push_back(key);
  return keys;
}

int PathParent::ToIdsCount() const {
  switch (type) {
    case Type::None: return 1;
    case Type::Enter: return static_cast<int>(dict.size());
    case Type::Leave: {
      auto it = dict.find(0);
      return it == dict.end() ? 0 : static_cast<int>(it->second.size());
    }
    default:
      engine::Debug::LogError("错误的类型:" + TypeName(type));
      return 0;
  }
}

}  // namespace HuntSim
