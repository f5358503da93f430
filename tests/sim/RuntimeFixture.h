/*
 * Prepares behaviour-tree tests: construction registers the test tasks and writes a default tree,
 * after which MakeScene builds the nodes and the manager. NewRecord then makes a record with its
 * actor, and Start hands it to the manager and returns the behaviour that was begun. MakeScene has
 * to come before Start, Node and PoolSize, since they use the pointers it sets. Finish callbacks
 * append to reports, which tests can compare in order.
 */
#pragma once
// A scene with a BTManager over behaviour nodes, actors with records, and trees in the content root.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "SimTestTasks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "sim/BTManager.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntActor.h"
#include "support/SimFixture.h"

namespace simtest {

using HuntSim::BehaviorInfo;
using HuntSim::BehaviorRef;
using HuntSim::HgState;

class RuntimeTest : public testsupport::SimTest {
 protected:
  RuntimeTest() {
    RegisterTestTasks();
    // The standard tree: record the word, then work until told otherwise.
    WriteTree("Deer", Doc({{"type", "Sequence"},
                           {"children",
                            {{{"type", "SetCompletedResultAction"}, {"fields", {{"CompletedResult", "Dead"}}}},
                             Hook("work")}}})
                          .dump());
  }
  // The hooks are shared by all tests, so they are reset to defaults here; otherwise one test's
  // hooks would act in the next.
  ~RuntimeTest() override { Hooks::Get() = Hooks(); }

  // Nodes are made before the manager, whose creation indexes them.
  void MakeScene(const std::vector<std::string>& types = {"Deer"}) {
    managerObject = engine::GameObject::Create("BTManager");
    for (const std::string& type : types) {
      auto* node = engine::GameObject::Create(type + "Node");
      // Children are added in the order of types, so Node(i) belongs to types[i].
      node->transform()->SetParent(managerObject->transform(), false);
      node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = type;
    }
    manager = managerObject->AddComponent<HuntSim::BTManager>();
  }
  HuntSim::BehaviorNode* Node(int index = 0) {
    return managerObject->transform()->GetChild(index)->gameObject()->GetComponent<HuntSim::BehaviorNode>();
  }

  // The acting name serves for the preparing phase too. Without withActor, player is not assigned
  // here.
  std::shared_ptr<BehaviorInfo> NewRecord(int uid, const std::string& acting = "Deer", bool withActor = true) {
    auto info = std::make_shared<BehaviorInfo>();
    info->actorType = "Animal";
    info->HuntGroundId = 3;
    info->UID = uid;
    info->behaviorTypeActing = acting;
    info->behaviorTypePreparing = acting;
    if (withActor) {
      auto* go = engine::GameObject::Create("hgObj_Animal_UID" + std::to_string(uid));
      info->player = go->AddComponent<HuntSim::HuntActor>();
    }
    // Reports read "uid:result", for example "7:Dead" for UID 7. The callback captures the
    // fixture, so it must not run after the fixture is gone.
    info->TotalFinish = HuntSim::FinishCallback(
        [this, uid](std::string cr) { reports.push_back(std::to_string(uid) + ":" + cr); });
    return info;
  }

  BehaviorRef Start(const std::shared_ptr<BehaviorInfo>& info, HgState state = HgState::Acting) {
    manager->StartHg2Behavior(info, state);
    // Any state other than Acting yields the preparing behaviour.
    return state == HgState::Acting ? info->behaviorActing : info->behaviorPreparing;
  }

  static bt::TreeComponent* Tree(const BehaviorRef& ref) { return ref.Get() ? ref.Get()->BehaviorTree() : nullptr; }
  std::size_t PoolSize(const std::string& tree = "Deer", int node = 0) {
    auto& pools = Node(node)->behaviorPool;
    auto it = pools.find(manager->GetBehaviorItem(tree));
    // Gives 0 both for a tree without a pool on this node and for an empty pool.
    return it == pools.end() ? 0 : it->second->size();
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries(engine::ELogLevel::Error)) out.push_back(e.text);
    return out;
  }

  engine::GameObject* managerObject = nullptr;
  HuntSim::BTManager* manager = nullptr;
  std::vector<std::string> reports;
};

}  // namespace simtest
