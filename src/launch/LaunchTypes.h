#pragma once
// Registers every component and procedure type that the launch scene names (the framework's, the
// simulation's and the UI's included) and the simulation's tree tasks. The host calls it before anything
// else; safe to call more than once.
namespace HuntGame {

void RegisterLaunchTypes();

}  // namespace HuntGame
