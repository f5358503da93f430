#pragma once
// Enumerations of the hunting grounds. Names print as the scripts know them; a value without a name prints
// its number.
#include <cstdint>
#include <string>

namespace HuntSim {

enum class HgState : std::int32_t { Preparing = 0, Acting = 1 };

enum class EHGType : std::int32_t { Customers = 0, HuntGuides = 1, Animals = 2, Traps = 3, None = 4 };

// Flags; a record whose hunt type was never set holds 0, which has no name.
enum class EHuntType : std::int32_t {
  None = 1,
  Normal = 2,
  Bait = 4,
  Trap = 8,
  Tool = 12,
  Horse = 16,
  Dog = 32,
  Plane = 64,
  Car = 128,
  Vehicle = 208,
  Watchtower = 256,
  Tent = 512,
  Bunker = 768,
  Building = 1008,
  GuideHuntGround = 1024,
  GuideTool = 2048,
  FakeBunker = 4096,
};

std::string HgStateName(HgState state);
std::string EHGTypeName(EHGType type);
std::string EHuntTypeName(EHuntType type);

}  // namespace HuntSim
