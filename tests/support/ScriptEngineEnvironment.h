#pragma once

namespace testsupport {
// Ends the script engine once every test has run, as the host does at exit.
void AddScriptEngineEnvironment();
}  // namespace testsupport
