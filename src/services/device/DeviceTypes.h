#pragma once

namespace HuntGame {

// Registers the device services' scene components with the engine's component types.
void RegisterDeviceTypes();

}  // namespace HuntGame
