#pragma once
// Registers the UI component types ("HuntGame.RayManager", ...) so that templates can name them. Safe to
// call more than once.
namespace HuntGame {

void RegisterUiTypes();

}  // namespace HuntGame
