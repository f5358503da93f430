#pragma once
// Scenes for the classic animals' reaction tasks: a sampler over a given point set, animals and customers on
// ground 3, and small trees run for an animal's record.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../sim/RuntimeFixture.h"
#include "bridge/TSBridge.h"
#include "hunt/HuntTasks.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/GameObject.h"
#include "sim/AnimalActor.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"
#include "sim/SimTypes.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace huntclassic {

using json = nlohmann::json;
using engine::Vector3;
using HuntSim::AnimalActor;
using HuntSim::AnimalState;
using HuntSim::HunterActor;

class ClassicReactionTest : public simtest::RuntimeTest {
 protected:
  static constexpr int kGround = 3;

  ClassicReactionTest() {
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterHuntTypes();
    HuntSim::RegisterHuntTasks();
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntSim::HuntGroundRegistry>();
    // Loads an earlier test left waiting would swallow this test's requests for the same asset.
    HuntGame::ResourceLoader::Reset();
  }
  ~ClassicReactionTest() override {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    HuntGame::ResourceLoader::Reset();
  }

  // Ground kGround's walkable points (rank 0), every other ground empty; then the scene's sampler.
  HuntSim::NavPathFinder* Finder(const std::vector<Vector3>& points) {
    std::vector<std::vector<Vector3>> grounds(HuntSim::NavPathFinder::totalHgCount);
    grounds[kGround] = points;
    return Finder(grounds);
  }
  // Ground i's points are grounds[i]. The files are read once per test.
  HuntSim::NavPathFinder* Finder(const std::vector<std::vector<Vector3>>& grounds) {
    for (int hg = 0; hg < HuntSim::NavPathFinder::totalHgCount; ++hg) {
      std::string text = "{\"points\": [";
      if (static_cast<std::size_t>(hg) < grounds.size()) {
        const std::vector<Vector3>& points = grounds[static_cast<std::size_t>(hg)];
        for (std::size_t i = 0; i < points.size(); ++i)
          text += (i ? ", " : "") + std::string("{\"x\": ") + std::to_string(points[i].x) +
                  ", \"y\": " + std::to_string(points[i].y) + ", \"z\": " + std::to_string(points[i].z) +
                  ", \"w\": 0}";
      }
      text += "]}";
      stepper.dir().Write(
          "content/" + HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(hg)), text);
    }
    auto* nav = engine::GameObject::Create("Game1NavMesh");
    auto* object = engine::GameObject::Create("NavPathFinder");
    object->transform()->SetParent(nav->transform(), false);
    return object->AddComponent<HuntSim::NavPathFinder>();
  }

  AnimalActor* MakeAnimal(const std::string& name, Vector3 at, AnimalState state = AnimalState::LookForFood) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* animal = go->AddComponent<AnimalActor>();
    animal->state = state;
    animal->HuntGroundId = kGround;
    animal->_Id = 7;
    return animal;
  }
  HunterActor* MakeHunter(const std::string& name, Vector3 at, int huntType = 2) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* hunter = go->AddComponent<HunterActor>();
    hunter->HuntGroundId = kGround;
    hunter->eHuntType = static_cast<HuntSim::EHuntType>(huntType);
    return hunter;
  }

  // The tasks in sequence, then "ok"; "failed" when one fails; run for `actor` (none: no record player).
  std::shared_ptr<simtest::BehaviorInfo> Begin(const json& tasks, HuntSim::HuntActor* actor,
                                               const json& variables = json::array()) {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    simtest::Hooks::Get() = simtest::Hooks();
    simtest::Hooks::Get().actions = hooks;
    if (managerObject != nullptr) engine::DestroyImmediate(managerObject);
    treeName = "C" + std::to_string(++trees);
    json seq = tasks.is_array() ? tasks : json::array({tasks});
    seq.push_back(simtest::Hook("ok"));
    json doc = simtest::Doc({{"type", "Selector"},
                             {"children", {{{"type", "Sequence"}, {"children", seq}}, simtest::Hook("failed")}}});
    doc["variables"] = variables;
    WriteTree(treeName, doc.dump());
    MakeScene({treeName});
    auto rec = NewRecord(++uids, treeName, false);
    rec->HuntGroundId = kGround;
    rec->player = actor;
    ref = Start(rec);
    return rec;
  }
  // The same tree again for `actor` once the current run is over: the pooled tree is reused.
  std::shared_ptr<simtest::BehaviorInfo> Again(HuntSim::HuntActor* actor) {
    if (ref && !ref.IsFinished()) ref.Finish(false);
    simtest::Hooks::Get().journal.clear();
    auto rec = NewRecord(++uids, treeName, false);
    rec->HuntGroundId = kGround;
    rec->player = actor;
    ref = Start(rec);
    return rec;
  }
  bool Journal(const std::string& entry) const {
    for (const std::string& e : simtest::Hooks::Get().journal)
      if (e == entry) return true;
    return false;
  }
  std::string Outcome() const {
    for (const std::string& e : simtest::Hooks::Get().journal) {
      if (e == "ok.OnStart") return "ok";
      if (e == "failed.OnStart") return "failed";
    }
    return "running";
  }
  template <class T>
  T Var(const std::string& name) {
    auto var = std::dynamic_pointer_cast<bt::Variable<T>>(Tree(ref)->GetVariable(name));
    EXPECT_TRUE(var) << name;
    return var ? var->value : T{};
  }
  // Sets the tree variable `name` of the running task's tree.
  template <class T>
  static void SetVar(bt::Task& task, const std::string& name, T value) {
    auto var = std::dynamic_pointer_cast<bt::Variable<T>>(task.Owner()->GetVariable(name));
    ASSERT_TRUE(var) << name;
    var->value = std::move(value);
  }
  template <class T>
  T* Task() {
    return simtest::FindTask<T>(Tree(ref));
  }
  std::size_t ErrorCount(const std::string& text) const { return log.Count(engine::ELogLevel::Error, text); }

  // Installed on every Begin: "<hook name>.<OnStart|OnUpdate|...>" -> action.
  std::map<std::string, std::function<void(bt::Task&)>> hooks;
  HuntSim::BehaviorRef ref;
  std::string treeName;
  int trees = 0;
  int uids = 100;
};

}  // namespace huntclassic
