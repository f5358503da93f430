#pragma once
// The host executable's run: check the package, create the engine, instantiate the package's launch scene,
// step the frames, shut down.
#include <ostream>

#include "app/HostOptions.h"

namespace hunt::app {

// Exit codes: 0 a clean run (also one ended by SIGINT or SIGTERM), 2 bad options or a start-up error, 1 a
// script bundle that failed or anything else fatal; a second signal ends the process at once with 130.
int Run(const HostOptions& options, std::ostream& out, std::ostream& err);
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace hunt::app
