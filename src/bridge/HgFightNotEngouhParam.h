#pragma once
// A tip that the hunting ground is not strong enough for what was tried. Shared with the scripts.
#include <string>

#include "bridge/BridgeTypes.h"

namespace HuntGame {

class HgFightNotEngouhParam {
 public:
  HgFightNotEngouhParam() = default;
  HgFightNotEngouhParam(int hgSerial, std::string reasion, int animalId, GameObjectRef target);

  int hgSerial = 0;
  // "Miss", or "NeedUnlockTool" followed by the item name.
  std::string reasion;
  int animalId = 0;
  GameObjectRef target;
};

}  // namespace HuntGame
