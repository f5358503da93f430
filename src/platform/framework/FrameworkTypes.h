#pragma once
// Registers the framework's component types ("framework.ResourceComponent", ...) with their fields, so that
// templates can name them. Safe to call more than once.
namespace framework {

void RegisterFrameworkTypes();

}  // namespace framework
