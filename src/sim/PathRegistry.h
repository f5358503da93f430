#pragma once
// Waypoint paths for scripts, by group name (PathGrounpManager over PathGroup) or by a pair of ids
// (PathParent, which indexes the paths under its object by child position). Inactive paths count too.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/packages/WaypointPath.h"

namespace HuntSim {

using WaypointPathList = std::vector<engine::Ref<pkg::WaypointPath>>;

class PathGroup : public engine::Behaviour {
  ENGINE_COMPONENT(PathGroup, engine::Behaviour)

  WaypointPathList Paths;

  PathGroup() = default;
  PathGroup(const PathGroup& other) : Behaviour(other), Paths(other.Paths) {}
};

class PathGrounpManager : public engine::Behaviour {
  ENGINE_COMPONENT(PathGrounpManager, engine::Behaviour)

  std::vector<engine::Ref<PathGroup>> list;
  std::map<std::string, engine::Ref<PathGroup>> dic;

  PathGrounpManager() = default;
  PathGrounpManager(const PathGrounpManager& other) : Behaviour(other), list(other.list) {}

  // The first manager in the scene, looked up again once the kept one is destroyed; none, with
  // "场景中不存在PathGrounpManager", while there is none.
  static PathGrounpManager* Instance();
  static void ResetStatics() { _instance = engine::Ref<PathGrounpManager>(); }

  void Awake() override;
  // None, with "不存在的路径名 <name>", for a name no group carries.
  PathGroup* GetPath(const std::string& pathName);

 private:
  static inline engine::Ref<PathGrounpManager> _instance;
};

class PathParent : public engine::Behaviour {
  ENGINE_COMPONENT(PathParent, engine::Behaviour)

 public:
  enum class Type : int { None = 0, Enter = 1, Leave = 2, MoveNext = 3 };

  Type type = Type::None;
  std::map<int, std::map<int, WaypointPathList>> dict;

  PathParent() = default;
  PathParent(const PathParent& other) : Behaviour(other), type(other.type) {}

  void Awake() override;
  // Null for a type outside the table; a pair the layout does not hold is logged and throws
  // std::out_of_range.
  const WaypointPathList* GetPath(int fromId, int toId) const;
  std::vector<int> Keys() const;
  int ToIdsCount() const;

  static std::string TypeName(Type t);
  // Every waypoint path on the object and below it, depth first, inactive ones included.
  static WaypointPathList PathsBelow(const engine::Transform* root);
};

}  // namespace HuntSim
