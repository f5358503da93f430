/*
 * Turns the hunting-ground enumerations into text by comparing whole values, with the decimal
 * number as the fallback.
 */
#include "sim/HuntGroundTypes.h"

namespace HuntSim {

// A value outside the two states, such as 2, comes back as "2".
std::string HgStateName(HgState state) {
  switch (state) {
    case HgState::Preparing: return "Preparing";
    case HgState::Acting: return "Acting";
  }
  return std::to_string(static_cast<int>(state));
}

std::string EHGTypeName(EHGType type) {
  switch (type) {
    case EHGType::Customers: return "Customers";
    case EHGType::HuntGuides: return "HuntGuides";
    case EHGType::Animals: return "Animals";
    case EHGType::Traps: return "Traps";
    case EHGType::None: return "None";
  }
  return std::to_string(static_cast<int>(type));
}

// Flags are not taken apart. Bait and Trap combined are 4 + 8 = 12, which prints "Tool", and
// Horse, Plane and Car combined are 16 + 64 + 128 = 208, which prints "Vehicle". Horse and Dog
// combined are 48, which has no name and prints "48".
std::string EHuntTypeName(EHuntType type) {
  switch (type) {
    case EHuntType::None: return "None";
    case EHuntType::Normal: return "Normal";
    case EHuntType::Bait: return "Bait";
    case EHuntType::Trap: return "Trap";
    case EHuntType::Tool: return "Tool";
    case EHuntType::Horse: return "Horse";
    case EHuntType::Dog: return "Dog";
    case EHuntType::Plane: return "Plane";
    case EHuntType::Car: return "Car";
    case EHuntType::Vehicle: return "Vehicle";
    case EHuntType::Watchtower: return "Watchtower";
    case EHuntType::Tent: return "Tent";
    case EHuntType::Bunker: return "Bunker";
    case EHuntType::Building: return "Building";
    case EHuntType::GuideHuntGround: return "GuideHuntGround";
    case EHuntType::GuideTool: return "GuideTool";
    case EHuntType::FakeBunker: return "FakeBunker";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace HuntSim
