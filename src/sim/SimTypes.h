#pragma once
// The simulation's component types, by the names templates and scenes give them ("HuntSim.<Class>").
namespace HuntSim {

// Every component of this layer with the fields content sets; calling it again is harmless.
void RegisterSimTypes();

}  // namespace HuntSim
