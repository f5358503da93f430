#pragma once
// The simulation's tasks and variable types for tree assets, and their registration.
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/SharedVariable.h"
#include "platform/bt/TaskFactory.h"
#include "platform/engine/Ref.h"
#include "sim/HuntGroundTypes.h"
#include "sim/TaskBases.h"

namespace HuntSim {

class HuntActor;

using StringList = std::shared_ptr<std::vector<std::string>>;
// An actor handle (asset type "Huntable"; only null in assets).
using SharedHuntable = bt::Shared<engine::Ref<HuntActor>>;
// Strings held by reference (asset type "StringList": a list of strings or null).
using SharedStringList = bt::Shared<StringList>;

// The standard tasks, the simulation's tasks and variable types, the tree-asset type of the asset store, and
// the tree resolver (BTManager's cache).
void RegisterSimTasks();

}  // namespace HuntSim

template <>
struct bt::EnumNames<HuntSim::ENodeType> {
  static constexpr std::pair<std::string_view, HuntSim::ENodeType> values[] = {
      {"UpgradeNode", HuntSim::ENodeType::UpgradeNode},
      {"PointsNode", HuntSim::ENodeType::PointsNode},
      {"Actor", HuntSim::ENodeType::Actor},
      {"World", HuntSim::ENodeType::World}};
};

template <>
struct bt::EnumNames<HuntSim::HgState> {
  static constexpr std::pair<std::string_view, HuntSim::HgState> values[] = {{"Preparing", HuntSim::HgState::Preparing},
                                                                             {"Acting", HuntSim::HgState::Acting}};
};

template <>
struct bt::EnumNames<HuntSim::EHGType> {
  static constexpr std::pair<std::string_view, HuntSim::EHGType> values[] = {
      {"Customers", HuntSim::EHGType::Customers},
      {"HuntGuides", HuntSim::EHGType::HuntGuides},
      {"Animals", HuntSim::EHGType::Animals},
      {"Traps", HuntSim::EHGType::Traps},
      {"None", HuntSim::EHGType::None}};
};

template <>
struct bt::RecordFields<HuntSim::ObjectParam> {
  static void Describe(bt::RecordBuilder<HuntSim::ObjectParam>& r) {
    r.Field("Type", &HuntSim::ObjectParam::Type).Field("Param", &HuntSim::ObjectParam::Param);
  }
};
