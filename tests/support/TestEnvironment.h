#pragma once

namespace testsupport {
// Process-wide set-up and tear-down for every test binary (quiet stderr log, engine shutdown hooks).
void RegisterGlobalEnvironments();
}  // namespace testsupport
