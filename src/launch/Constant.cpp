/*
 * Translates the header's layer names into the engine's numbers, so callers need not hard-code
 * numbers that depend on the project.
 */
#include "launch/Constant.h"

#include "platform/engine/LayerMask.h"

namespace HuntGame {

int Constant::Layer::DefaultLayerId() { return engine::LayerMask::NameToLayer(DefaultLayerName); }
int Constant::Layer::UILayerId() { return engine::LayerMask::NameToLayer(UILayerName); }
int Constant::Layer::TargetableObjectLayerId() { return engine::LayerMask::NameToLayer(TargetableObjectLayerName); }

}  // namespace HuntGame
