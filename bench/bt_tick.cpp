// 1,000 trees of 10 tasks (a Parallel over 9 leaves that answer Running), each ticked through
// TreeComponent::Tick, against a plain loop of virtual calls over 10,000 objects doing the same work.
// Target: the trees within 3x of the loop. Both sides count their leaf calls; a wrong count fails the run
// (and the exit code), so a tick path that skips work cannot look fast.
#include "BenchRatio.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/StandardTasks.h"
#include "platform/bt/TaskFactory.h"
#include "platform/bt/TreeAssetParser.h"
#include "platform/bt/TreeComponent.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kTrees = 1000;
constexpr int kLeaves = 9;

class Spin : public bt::Action {
 public:
  bt::TaskStatus OnUpdate() override {
    ++ticks;
    return bt::TaskStatus::Running;
  }
  int ticks = 0;
};

// The baseline's objects: one virtual call each, the same work as a leaf's OnUpdate. A second class (the
// second half of the list) keeps the compiler from inlining a guess of the only override; in halves, the
// call target stays predictable as it is in the trees.
struct Node {
  virtual ~Node() = default;
  virtual bt::TaskStatus Update() = 0;
  int ticks = 0;
};
struct SpinNode final : Node {
  bt::TaskStatus Update() override {
    ++ticks;
    return bt::TaskStatus::Running;
  }
};
struct TurnNode final : Node {
  bt::TaskStatus Update() override {
    ++ticks;
    return bt::TaskStatus::Running;
  }
};

bool g_CountWrong = false;

void CheckCount(benchmark::State& state, long counted, long expected) {
  if (counted == expected) return;
  g_CountWrong = true;
  const std::string why = "counted " + std::to_string(counted) + " leaf ticks, expected " + std::to_string(expected);
  state.SkipWithError(why.c_str());
}

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-bt-tick";
  std::unique_ptr<engine::Engine> engine;
  std::vector<bt::TreeComponent*> trees;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    bt::RegisterStandardTasks();
    bt::TaskFactory::Register<Spin, bt::Action>("Spin");
    std::string leaves = "{\"type\":\"Spin\"}";
    for (int i = 1; i < kLeaves; ++i) leaves += ",{\"type\":\"Spin\"}";
    const std::string text = "{\"format\":\"hunt-bt/1\",\"root\":{\"type\":\"Parallel\",\"children\":[" + leaves + "]}}";
    auto asset = bt::TreeAssetParser::Load(text, "Assets/_Project_Assets/BehaviorTreeAssets/Bench.asset");
    for (int i = 0; i < kTrees; ++i) {
      auto* tree = engine::GameObject::Create("actor")->AddComponent<bt::TreeComponent>();
      tree->SetAsset(asset);
      tree->StartRun();
      trees.push_back(tree);
    }
  }

  long LeafTicks() const {
    long n = 0;
    for (bt::TreeComponent* tree : trees)
      for (bt::Task* t : tree->Tasks())
        if (auto* spin = dynamic_cast<Spin*>(t)) n += spin->ticks;
    return n;
  }
};

void BM_TreeTick(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    for (bt::TreeComponent* tree : world.trees) tree->Tick();
    benchmark::ClobberMemory();
  }
  // Every leaf once in the start's tick and once per pass.
  CheckCount(state, world.LeafTicks(), (static_cast<long>(state.iterations()) + 1) * kTrees * kLeaves);
}
BENCHMARK(BM_TreeTick)->Unit(benchmark::kMicrosecond);

void BM_VirtualLoopBaseline(benchmark::State& state) {
  std::vector<std::unique_ptr<Node>> owned;
  std::vector<Node*> nodes;
  for (int i = 0; i < kTrees * (kLeaves + 1); ++i) {
    if (i < kTrees * (kLeaves + 1) / 2) {
      owned.push_back(std::make_unique<SpinNode>());
    } else {
      owned.push_back(std::make_unique<TurnNode>());
    }
    nodes.push_back(owned.back().get());
  }
  for (auto _ : state) {
    int running = 0;
    for (Node* n : nodes) running += n->Update() == bt::TaskStatus::Running;
    benchmark::DoNotOptimize(running);
    benchmark::ClobberMemory();
  }
  long counted = 0;
  for (const Node* n : nodes) counted += n->ticks;
  CheckCount(state, counted, static_cast<long>(state.iterations()) * static_cast<long>(nodes.size()));
}
BENCHMARK(BM_VirtualLoopBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double tree = reporter.TimeOf("BM_TreeTick");
  const double loop = reporter.TimeOf("BM_VirtualLoopBaseline");
  if (tree > 0 && loop > 0) {
    // Reported in microseconds per pass; per pass of all objects, in ns.
    std::printf("task tick: tree %.0f ns, virtual %.0f ns, ratio %.2fx (target 3x)\n", tree * 1000.0, loop * 1000.0,
                tree / loop);
  }
  benchmark::Shutdown();
  return g_CountWrong ? 1 : 0;
}
