#pragma once
// The new-animal card of the scope-shooting scene. Shared between the program and the scripts.
#include "bridge/BridgeTypes.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

class NewFpsAnimalParam {
 public:
  NewFpsAnimalParam() = default;
  NewFpsAnimalParam(TransformRef follow, engine::Vector3 offset);

  TransformRef Follow;
  engine::Vector3 Offset;
  // Set by the script side; closes the card.
  Callback<> DoClose;

  void CloseUI();
};

}  // namespace HuntGame
