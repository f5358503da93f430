/*
 * Offers the same empty calls in two forms, as a component and as static functions that take an
 * object or a transform.
 */
#pragma once
// Debugging aids for state steps; every operation does nothing, so tasks may call them freely.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace HuntSim {

class StateInfo {
 public:
  std::string parentStateName;
  std::string childState;
  std::vector<std::string> stepList;
};

class StateHelper : public engine::Behaviour {
  ENGINE_COMPONENT(StateHelper, engine::Behaviour)

  std::vector<std::string> stringInfos;
  // Neither AddInfo nor Clear touches this list.
  std::vector<StateInfo> infos;

  void Awake() override {}
  void AddInfo(const std::string&, const std::string&, const std::string&) {}
  void AddStringInfo(const std::string&) {}
  void Clear() {}
};

// The arguments are never read, so a null object or transform does no harm. A bare nullptr passed
// to AddInfo would not compile, because it fits both overloads.
class StateExtension {
 public:
  static void AddInfo(engine::GameObject*, const std::string&, const std::string&, const std::string&) {}
  static void AddInfo(engine::Transform*, const std::string&, const std::string&, const std::string&) {}
  static void AddStringInfo(engine::GameObject*, const std::string&) {}
  static void ClearData(engine::GameObject*) {}
};

}  // namespace HuntSim
