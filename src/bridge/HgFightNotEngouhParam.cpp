/*
 * Fills the record of a strength tip, moving the text in and copying the rest.
 */
#include "bridge/HgFightNotEngouhParam.h"

namespace HuntGame {

HgFightNotEngouhParam::HgFightNotEngouhParam(int hgSerial, std::string reasion, int animalId, GameObjectRef target)
    : hgSerial(hgSerial), reasion(std::move(reasion)), animalId(animalId), target(target) {}

}  // namespace HuntGame
