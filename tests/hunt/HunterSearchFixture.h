/*
 * Gives the search tests their actors and a mover whose traffic can be read back. A test creates
 * actors with the Make functions, packs animals with List in the order a search should meet them,
 * and hands that list to a task or calls the search's static function directly. Tasks that move an
 * actor reach RecordingMover through HuntSim::IMove, and its calls vector then shows what was
 * asked and in what order. Task and type registration sits in the fixture's constructor, so it has
 * run before a test body begins a tree.
 */
#pragma once
// The hunter's and the dog's tasks, each under test in a one-task tree (the gate lets a test fill a search's
// list before the task starts), and the actors they work on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hunt/HuntTasks.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeAssetParser.h"
#include "platform/bt/TreeComponent.h"
#include "platform/bt/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "sim/AnimalActor.h"
#include "sim/Behavior.h"
#include "sim/BehaviorInfo.h"
#include "sim/HuntActor.h"
#include "sim/HuntDog.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "sim/IMove.h"
#include "support/SimFixture.h"

#include "OneTaskTreeFixture.h"

namespace huntsearch {

using hunttest::StatusText;
using hunttest::Val;
using hunttest::Var;
using hunttest::VarDecl;
using json = nlohmann::json;
using engine::Vector3;

// A mover that only records what it is asked.
class RecordingMover : public engine::Behaviour, public HuntSim::IMove {
  ENGINE_COMPONENT(RecordingMover, engine::Behaviour)

  RecordingMover() = default;
  RecordingMover(const RecordingMover& other) = default;

  // One line of text per recorded request, oldest first, so a test can check order as well as
  // content.
  std::vector<std::string> calls;
  bool failMoves = false;

  // The overrides leave the transform alone, so a distance changes only when the test itself moves
  // an actor.
  void Warp(Vector3) override {}
  void MoveTo(Vector3 pos, std::string showMsg, HuntSim::MoveCallback, float offset) override {
    // Throws before recording, so a failed move leaves no entry in calls.
    if (failMoves) throw std::runtime_error("no path");
    calls.push_back("MoveTo " + Text(pos) + " " + showMsg + " " + std::to_string(static_cast<int>(offset)));
  }
  void ChangeSpeed(float sp) override { calls.push_back("ChangeSpeed " + std::to_string(static_cast<int>(sp))); }
  void StopMove() override { calls.push_back("StopMove"); }
  void SetIgnoreZ(bool) override {}
  void MoveToWithoutSample(Vector3, std::string, HuntSim::MoveCallback, float) override {}
  void SetCheckArrivedInterval(float) override {}
  void SetStopDistance(float) override {}
  float GetCurMoveSpeed() override { return 0; }

  static std::string Text(const Vector3& v) {
    // Rounds half away from zero: 2.6 gives 3, -2.6 gives -3 and -0.4 gives 0. Text comparisons
    // therefore absorb float noise but also hide differences smaller than the rounding.
    auto r = [](float f) { return std::to_string(static_cast<int>(f >= 0 ? f + 0.5f : f - 0.5f)); };
    return "(" + r(v.x) + "," + r(v.y) + "," + r(v.z) + ")";
  }
};

class HunterSearchTest : public hunttest::OneTaskTreeTest {
 protected:
  HunterSearchTest() {
    HuntSim::RegisterHunterSearchTasks();
    HuntSim::RegisterHunterSearchTypes();
  }

  static HuntSim::HunterActor* MakeHunter(const std::string& name, Vector3 at = Vector3::zero()) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<HuntSim::HunterActor>();
  }
  static HuntSim::AnimalActor* MakeAnimal(const std::string& name, Vector3 at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<HuntSim::AnimalActor>();
  }
  static HuntSim::HuntDog* MakeDog(const std::string& name, Vector3 at = Vector3::zero()) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<HuntSim::HuntDog>();
  }
  static std::shared_ptr<HuntSim::HuntGroundRegistry::ActorList> List(
      std::initializer_list<HuntSim::HuntActor*> actors) {
    auto list = std::make_shared<HuntSim::HuntGroundRegistry::ActorList>();
    // Wraps each pointer in a Ref and keeps the given order, which matters to searches that take
    // the first match.
    for (HuntSim::HuntActor* a : actors) list->push_back(engine::Ref<HuntSim::HuntActor>(a));
    return list;
  }
};

}  // namespace huntsearch
