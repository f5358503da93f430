#pragma once
// A fixture for simulation tests: every class with statics is reset before and after each test, the
// simulation's tasks are registered, and the framework's resource component reads a content root in the
// test's folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TreeAsset.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorNode.h"
#include "sim/BehaviorPointFinder.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HuntTuning.h"
#include "sim/HuntableObjectEventDispatcher.h"
#include "sim/NavMoveTasks.h"
#include "sim/NavMeshSampler.h"
#include "sim/PathRegistry.h"
#include "sim/SimTasks.h"
#include "sim/TSAction.h"
#include "bridge/TSBridge.h"
#include "platform/framework/ResourceComponent.h"
#include "util/AssetUtility.h"
#include "support/FrameStepper.h"
#include "support/SimStatics.h"
#include "support/LogCapture.h"

namespace testsupport {

class SimTest : public ::testing::Test {
 protected:
  SimTest() {
    ResetSimStatics();
    HuntSim::RegisterSimTasks();
    resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths(ContentRoot().string(), ContentRoot().string());
  }
  ~SimTest() override { ResetSimStatics(); }

  std::filesystem::path ContentRoot() { return stepper.dir().path() / "content"; }
  // Writes the tree asset `name` where BTManager looks for it.
  void WriteTree(const std::string& name, const std::string& text) {
    stepper.dir().Write("content/" + HuntGame::AssetUtility::GetBehaviorTreeAsset(name), text);
  }

  FrameStepper stepper;
  LogCapture log;
  framework::ResourceComponent* resources = nullptr;
};

}  // namespace testsupport
