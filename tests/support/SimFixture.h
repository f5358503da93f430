#pragma once
// A fixture for simulation tests: every class with statics is reset before and after each test, the
// simulation's tasks are registered, and tree assets are read from a content root in the test's folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TreeAsset.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntTuning.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/SimTasks.h"
#include "sim/TSAction.h"
#include "sim/TreeAssetSource.h"
#include "support/FrameStepper.h"
#include "support/LogCapture.h"

namespace testsupport {

inline void ResetSimStatics() {
  HuntSim::BTManager::ResetStatics();
  HuntSim::Behavior::ResetStatics();
  HuntSim::BehaviorNode::ResetStatics();
  HuntSim::HuntableObjectEventDispatcher::ResetStatics();
  HuntSim::HuntTuning::ResetStatics();
  HuntSim::AnimalDeathEvents::ResetStatics();
  HuntSim::TSAction::ResetStatics();
  HuntSim::TreeAssetSource::ResetStatics();
  bt::TreeRef::ResetResolver();
}

class SimTest : public ::testing::Test {
 protected:
  SimTest() {
    ResetSimStatics();
    HuntSim::RegisterSimTasks();
    HuntSim::TreeAssetSource::SetLoader(HuntSim::TreeAssetSource::FromContentRoot(ContentRoot()));
  }
  ~SimTest() override { ResetSimStatics(); }

  std::filesystem::path ContentRoot() { return stepper.dir().path() / "content"; }
  // Writes the tree asset `name` where BTManager looks for it.
  void WriteTree(const std::string& name, const std::string& text) {
    stepper.dir().Write("content/" + HuntSim::TreeAssetSource::PathFor(name), text);
  }

  FrameStepper stepper;
  LogCapture log;
};

}  // namespace testsupport
