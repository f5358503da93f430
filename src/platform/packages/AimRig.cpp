/*
 * Registers the rig under the name pkg.AimRig, tying its two field names to the members that hold
 * them.
 */
#include "platform/packages/AimRig.h"

namespace pkg {

void AimRig::RegisterType() {
  engine::ComponentTypes::Register<AimRig>("pkg.AimRig")
      .Field("target", &AimRig::target)
      .Field("positionWeight", &AimRig::positionWeight);
}

}  // namespace pkg
