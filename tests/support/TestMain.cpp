/*
 * Initialises GoogleTest, registers the global environments, then runs the tests.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testsupport::RegisterGlobalEnvironments();
  return RUN_ALL_TESTS();
}
