/*
 * Gives bt::EnumNames a constant name table for each of two animal enumerations; EnumName searches
 * such a table to turn a value into text. The rows are written by hand, so a new enumerator needs
 * its own row here, or EnumName prints its number instead.
 */
#pragma once
// Tree-asset and log names of the classic animal's state and death reason.
#include <string>
#include <string_view>
#include <utility>

#include "platform/bt/TaskFactory.h"
#include "sim/AnimalActor.h"

template <>
struct bt::EnumNames<HuntSim::AnimalState> {
  // Each row carries its value, so EnumName does not depend on the order of the rows.
  static constexpr std::pair<std::string_view, HuntSim::AnimalState> values[] = {
      {"LookForFood", HuntSim::AnimalState::LookForFood},
      {"MoveToTrap", HuntSim::AnimalState::MoveToTrap},
      {"EscapeCustomer", HuntSim::AnimalState::EscapeCustomer},
      {"EscapeGunShot", HuntSim::AnimalState::EscapeGunShot},
      {"HurtAndRun", HuntSim::AnimalState::HurtAndRun},
      {"FightBackAndRun", HuntSim::AnimalState::FightBackAndRun},
      {"Dead", HuntSim::AnimalState::Dead},
      {"Standoff", HuntSim::AnimalState::Standoff},
      {"EatBait", HuntSim::AnimalState::EatBait},
      {"Initializing", HuntSim::AnimalState::Initializing},
      {"Dying", HuntSim::AnimalState::Dying},
      {"EscapeTrapDeath", HuntSim::AnimalState::EscapeTrapDeath}};
};

template <>
struct bt::EnumNames<HuntSim::DeathReason> {
  static constexpr std::pair<std::string_view, HuntSim::DeathReason> values[] = {
      {"NormalShot", HuntSim::DeathReason::NormalShot},
      {"Tool", HuntSim::DeathReason::Tool},
      {"Dog", HuntSim::DeathReason::Dog},
      {"Vehicle", HuntSim::DeathReason::Vehicle},
      {"Bunker", HuntSim::DeathReason::Bunker},
      {"ToolShoot", HuntSim::DeathReason::ToolShoot},
      {"Helicopter", HuntSim::DeathReason::Helicopter},
      {"HelicopterNoMarked", HuntSim::DeathReason::HelicopterNoMarked}};
};

namespace HuntSim {

// The enumerator's name; a value outside the enumeration reads as its number.
template <class E>
std::string EnumName(E value) {
  // A linear search: AnimalState::Dying gives Dying, while a cast 42 matches no row and gives 42.
  // The name is copied into a string the caller owns.
  for (const auto& [name, v] : bt::EnumNames<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<int>(value));
}

}  // namespace HuntSim
