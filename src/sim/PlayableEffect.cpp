/*
 * Gives the abstract effect base its type record, chained to Behaviour's.
 */
#include "sim/PlayableEffect.h"

namespace HuntSim {

const engine::TypeInfo& PlayableEffect::StaticType() {
  static const engine::TypeInfo info{"PlayableEffect", &engine::Behaviour::StaticType()};
  return info;
}

}  // namespace HuntSim
