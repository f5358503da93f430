/*
 * Passes when registering the sim types and tasks once and the hunt types and tasks twice in one
 * process completes normally.
 */
#include <gtest/gtest.h>

#include "hunt/HuntTasks.h"
#include "platform/bt/TaskFactory.h"
#include "sim/SimTasks.h"
#include "sim/SimTypes.h"

namespace {

TEST(HuntRegistration, RegisteringTwiceIsHarmless) {
  HuntSim::RegisterSimTypes();
  HuntSim::RegisterSimTasks();
  HuntSim::RegisterHuntTypes();
  HuntSim::RegisterHuntTasks();
  HuntSim::RegisterHuntTypes();
  HuntSim::RegisterHuntTasks();
  SUCCEED();
}

}  // namespace
