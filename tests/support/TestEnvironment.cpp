#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "support/ScriptEngineEnvironment.h"

namespace testsupport {
namespace {

class QuietLogEnvironment : public ::testing::Environment {
 public:
  // Tests read the log through LogCapture; stderr keeps only errors so failures stay readable.
  void SetUp() override { engine::Log::SetStderrThreshold(engine::ELogThreshold::Off); }
};

}  // namespace

void RegisterGlobalEnvironments() {
  ::testing::AddGlobalTestEnvironment(new QuietLogEnvironment);
  AddScriptEngineEnvironment();
}

}  // namespace testsupport
