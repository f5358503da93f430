#pragma once
// Process-wide start and end of the JavaScript engine.
namespace script {

class Engine {
 public:
  // Starts the engine once per process; later calls do nothing. Environments call it themselves.
  static void Init();
  // Ends the engine for the rest of the process (it cannot be started again). While an environment
  // lives it logs an error and does nothing.
  static void Shutdown();
  static bool IsRunning();
};

}  // namespace script
