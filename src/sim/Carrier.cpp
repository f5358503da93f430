/*
 * Switches the carrier's listed parts on or off, passing over those that no longer resolve, and
 * remaps its references.
 */
#include "sim/Carrier.h"

namespace HuntSim {

void Carrier::Hide(bool hide) {
  for (const auto& part : CanBeHide)
    if (engine::GameObject* go = part.Get()) go->SetActive(!hide);
}

void Carrier::RemapRefs(const engine::RefRemap& remap) {
  remap(anim);
  for (auto& part : CanBeHide) remap(part);
}

}  // namespace HuntSim
