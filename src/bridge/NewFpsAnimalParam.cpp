/*
 * Builds the new-animal card's record, whose CloseUI does nothing until DoClose is assigned.
 */
#include "bridge/NewFpsAnimalParam.h"

namespace HuntGame {

NewFpsAnimalParam::NewFpsAnimalParam(TransformRef follow, engine::Vector3 offset) : Follow(follow), Offset(offset) {}

void NewFpsAnimalParam::CloseUI() {
  if (DoClose.IsSet()) DoClose();
}

}  // namespace HuntGame
