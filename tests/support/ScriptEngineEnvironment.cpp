/*
 * Hooks the script engine's shutdown into GoogleTest's global tear-down, which follows the last
 * test; GoogleTest takes ownership of the environment object.
 */
#include "support/ScriptEngineEnvironment.h"

#include <gtest/gtest.h>

#include "platform/script/Engine.h"

namespace testsupport {
namespace {

class ScriptEngineEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { script::Engine::Shutdown(); }
};

}  // namespace

void AddScriptEngineEnvironment() { ::testing::AddGlobalTestEnvironment(new ScriptEngineEnvironment); }

}  // namespace testsupport
