// 500 deer from the demo's documented template on ground 1, ten registered customers 50 m away, nothing
// changing state. One engine step with every deer on the idle/alert tree (the three listeners started, then the
// IsSeeHunter watch with a LowerPriority abort over Parallel of AlertCircleAction and Idle), against the same
// world with one-task Idle trees. A third world restarts the listeners every tick under UntilSuccess, to show
// what that way of writing the tree costs. Also prints the heap allocations of a steady step of each world, and
// of the 500 trees' own ticks, which should be none. Repeated, interleaved runs; the medians count.
// Target: within 3x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "hunt/HuntTasks.h"
#include "hunt/HuntTrapEventArgs.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Transform.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/packages/PackageTypes.h"
#include "sim/AnimalActor.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/GunShotEventArgs.h"
#include "sim/HuntGroundRegistry.h"
#include "sim/HunterActor.h"
#include "sim/NavPathFinder.h"
#include "sim/SimTasks.h"
#include "sim/SimTypes.h"
#include "support/AllocationCounter.h"
#include "util/AssetUtility.h"
#include "util/ResourceLoader.h"

namespace {

using engine::Vector3;

constexpr int kAnimals = 500;
constexpr int kCustomers = 10;
constexpr int kGround = 1;
constexpr double kDt = 0.125;

// The listeners answer failure until their event comes, so UntilSuccess restarts them every tick; each start
// after the first finds its subscription in place.
const char* kRestartingTreeText = R"({"format": "hunt-bt/1",
 "variables": [
  {"name": "mine", "type": "Bool"}, {"name": "hunterObj", "type": "SceneObject"},
  {"name": "follow", "type": "Float"}, {"name": "followSpeed", "type": "Float"}, {"name": "hunter", "type": "Huntable"},
  {"name": "escape", "type": "Vector3"}, {"name": "speed", "type": "Float"}],
 "root": {"type": "Parallel", "children": [
  {"type": "UntilSuccess", "children": [{"type": "TakeGunshotAction", "fields": {
    "interruptTasks": [{"task": 50}], "IsShotMyself": {"var": "mine"}, "HunterObj": {"var": "hunterObj"},
    "FollowHunterDistance": {"var": "follow"}, "FollowSpeed": {"var": "followSpeed"}, "Hunter": {"var": "hunter"}}}]},
  {"type": "UntilSuccess", "children": [{"type": "TakeOtherShotAction"}]},
  {"type": "UntilSuccess", "children": [{"type": "TakeTrapDeathAction", "fields": {
    "interruptTasks": [{"task": 50}], "EscapePosition": {"var": "escape"}, "MoveSpeed": {"var": "speed"}}}]},
  {"type": "Interrupt", "id": 50, "children": [
   {"type": "Selector", "children": [
    {"type": "Sequence", "abort": "LowerPriority", "children": [
     {"type": "IsSeeHunter", "fields": {"EscapePosition": {"var": "escape"}, "EscapeSpeed": {"var": "speed"}}},
     {"type": "Idle"}]},
    {"type": "Parallel", "children": [{"type": "AlertCircleAction"}, {"type": "Idle"}]}]}]}]}})";

// The measured tree starts each listener once: its subscription lasts the behaviour, so a shot or a trap kill
// still reaches it and interrupts the watch (id 50). The Parallel becomes a Sequence: the listeners start, then
// the watch runs.
std::string AlertTree(bool restarting) {
  std::string text = kRestartingTreeText;
  if (restarting) return text;
  const std::string from = "\"UntilSuccess\"", to = "\"ReturnSuccess\"";
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  text.replace(text.find("\"Parallel\""), 10, "\"Sequence\"");
  return text;
}

const char* kIdleTree = R"({"format": "hunt-bt/1", "root": {"type": "Idle"}})";

struct World {
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::shared_ptr<HuntSim::BehaviorInfo>> records;
  std::vector<HuntSim::AnimalActor*> animals;
  framework::EventComponent* events = nullptr;
  std::size_t shotHandlers = 0, trapHandlers = 0;  // what a listening herd subscribes

  explicit World(const std::string& tree)
      : dir(std::filesystem::temp_directory_path() / ("hunt-bench-classic-" + tree)) {
    const auto file = dir / "content" / HuntGame::AssetUtility::GetBehaviorTreeAsset(tree);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << (tree == "Alert" ? AlertTree(false) : tree == "Restarting" ? AlertTree(true) : kIdleTree);
    // The scene's sampler, with no points: nobody escapes here, but the tasks find it as in a real scene.
    for (int hg = 0; hg < HuntSim::NavPathFinder::totalHgCount; ++hg) {
      const auto points = dir / "content" /
                          HuntGame::AssetUtility::GetJsonAsset(HuntSim::NavPathFinder::GetPointsFilePathAB(hg));
      std::filesystem::create_directories(points.parent_path());
      std::ofstream(points) << R"({"points": []})";
    }
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    framework::RegisterFrameworkTypes();
    pkg::RegisterPackageTypes();
    HuntSim::RegisterSimTypes();
    HuntSim::RegisterSimTasks();
    HuntSim::RegisterHuntTypes();
    HuntSim::RegisterHuntTasks();
    // Each deer warns once about pieces the template leaves out; the log is not what is measured.
    engine::Debug::SetLogEnabled(false);
    auto* frameworkObject = engine::GameObject::Create("Framework");
    auto* resources = frameworkObject->AddComponent<framework::ResourceComponent>();
    frameworkObject->AddComponent<framework::BaseComponent>();
    events = engine::GameObject::Create("Event")->AddComponent<framework::EventComponent>();
    if (tree != "Idle") {
      shotHandlers = 2 * kAnimals;
      trapHandlers = kAnimals;
    }
    engine::GameObject::Create("HuntGroundRegistry")->AddComponent<HuntSim::HuntGroundRegistry>();

    resources->SetPaths(HUNT_DEMO_CONTENT, HUNT_DEMO_CONTENT);
    using HuntGame::AssetUtility;
    using HuntGame::ResourceLoader;
    auto deer = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("Animals/Deer"));
    auto hunter = ResourceLoader::LoadAsset<engine::ObjectTemplate>(AssetUtility::GetPrefabAsset("Hunters/Hunter"));
    resources->SetPaths((dir / "content").string(), (dir / "content").string());
    if (!deer || !hunter) return;

    // Customers on a line 50 m beyond the herd's far edge, outside every sight and alert range.
    for (int i = 0; i < kCustomers; ++i) {
      auto* h = engine::Instantiate(*hunter)->GetComponent<HuntSim::HunterActor>();
      h->HuntGroundId = kGround;
      h->eHuntType = static_cast<HuntSim::EHuntType>(2);
      h->transform()->SetPosition(Vector3(5.0f * i - 22.5f, 0, 50.0f + 2.0f * 24));
      HuntSim::HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Customers, h, kGround);
    }

    auto* nav = engine::GameObject::Create("Game1NavMesh");
    auto* finder = engine::GameObject::Create("NavPathFinder");
    finder->transform()->SetParent(nav->transform(), false);
    finder->AddComponent<HuntSim::NavPathFinder>();

    auto* managerObject = engine::GameObject::Create("BTManager");
    auto* node = engine::GameObject::Create(tree + "Node");
    node->transform()->SetParent(managerObject->transform(), false);
    node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = tree;
    auto* manager = managerObject->AddComponent<HuntSim::BTManager>();
    // A 20 × 25 grid at step 2.
    for (int i = 0; i < kAnimals; ++i) {
      auto* a = engine::Instantiate(*deer)->GetComponent<HuntSim::AnimalActor>();
      a->transform()->SetPosition(Vector3(2.0f * (i % 20) - 19, 0, 2.0f * (i / 20)));
      a->HuntGroundId = kGround;
      a->state = HuntSim::AnimalState::LookForFood;
      HuntSim::HuntGroundRegistry::AddToHuntGround(HuntSim::EHGType::Animals, a, kGround);
      animals.push_back(a);
      auto info = std::make_shared<HuntSim::BehaviorInfo>();
      info->actorType = "Animal";
      info->behaviorTypeActing = tree;
      info->UID = 1000 + i;
      info->HuntGroundId = kGround;
      info->player = a;
      manager->StartHg2Behavior(info, HuntSim::HgState::Acting);
      records.push_back(std::move(info));
    }
    for (int i = 0; i < 8; ++i) engine->Step(kDt);
  }

  // Every tree still running and every deer still foraging.
  bool Steady() const {
    if (static_cast<int>(records.size()) != kAnimals) return false;
    if (events->Count(HuntSim::GunShotEventArgs::EventId) != shotHandlers ||
        events->Count(HuntSim::HuntTrapEventArgs::EventId) != trapHandlers)
      return false;
    for (int i = 0; i < kAnimals; ++i) {
      const auto& ref = records[i]->behaviorActing;
      if (ref.Get() == nullptr || ref.IsFinished() || animals[i]->state != HuntSim::AnimalState::LookForFood)
        return false;
    }
    return true;
  }

  long StepAllocations() {
    testsupport::AllocationCounter counter;
    engine->Step(kDt);
    return counter.Count();
  }
  long TreeAllocations() {
    testsupport::AllocationCounter counter;
    for (const auto& info : records)
      if (bt::TreeComponent* t = info->behaviorActing.Get()->BehaviorTree()) t->Tick();
    return counter.Count();
  }
};

long g_AlertStep = -1, g_AlertTrees = -1, g_IdleStep = -1, g_RestartingTrees = -1;

void Run(benchmark::State& state, const std::string& tree) {
  World world(tree);
  if (!world.Steady()) return state.SkipWithError("the world did not come up steady");
  for (auto _ : state) world.engine->Step(kDt);
  if (!world.Steady()) return state.SkipWithError("an animal changed state");
  if (tree == "Alert") {
    g_AlertStep = world.StepAllocations();
    g_AlertTrees = world.TreeAllocations();
  } else if (tree == "Idle") {
    g_IdleStep = world.StepAllocations();
  } else {
    g_RestartingTrees = world.TreeAllocations();
  }
}

void BM_AlertTrees(benchmark::State& state) { Run(state, "Alert"); }
BENCHMARK(BM_AlertTrees)->Unit(benchmark::kMicrosecond);

void BM_IdleTrees(benchmark::State& state) { Run(state, "Idle"); }
BENCHMARK(BM_IdleTrees)->Unit(benchmark::kMicrosecond);

void BM_AlertTreesRestartingListeners(benchmark::State& state) { Run(state, "Restarting"); }
BENCHMARK(BM_AlertTreesRestartingListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchratio::RepeatedArgs args(argc, argv, 7);
  benchmark::Initialize(&args.argc(), args.argv());
  if (benchmark::ReportUnrecognizedArguments(args.argc(), args.argv())) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double trees = reporter.TimeOf("BM_AlertTrees");
  const double idle = reporter.TimeOf("BM_IdleTrees");
  if (trees > 0 && idle > 0)
    std::printf("classic animals: trees %.0f µs, idle %.0f µs, ratio %.2fx (target within 3x)\n", trees, idle,
                trees / idle);
  const double restarting = reporter.TimeOf("BM_AlertTreesRestartingListeners");
  if (restarting > 0 && idle > 0)
    std::printf("classic animals: with the listeners restarted every tick, trees %.0f µs, ratio %.2fx\n", restarting,
                restarting / idle);
  std::printf("classic animals: allocations in a steady step: trees %ld, idle %ld; in the 500 trees' ticks %ld "
              "(restarting listeners: %ld)\n",
              g_AlertStep, g_IdleStep, g_AlertTrees, g_RestartingTrees);
  benchmark::Shutdown();
  return 0;
}
