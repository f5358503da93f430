// 500 actors with bound records, each running Repeater (Forever) -> Sequence of 18 glue leaves, so 20 tasks
// start, update and end every tick. Baseline: per actor, 18 plain calls doing the same reads and shared
// writes. Target: within 3x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/bt/SharedVariable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/framework/ResourceComponent.h"
#include "sim/BTManager.h"
#include "sim/BehaviorInfo.h"
#include "sim/BehaviorNode.h"
#include "sim/HuntActor.h"
#include "sim/SimTasks.h"
#include "util/AssetUtility.h"

namespace {

// Measures what running small leaves through a behaviour tree costs over calling the same work
// directly. TreeText writes the tree as JSON; World saves it, gives each actor a record and starts
// the tree on it, so stepping the engine drives everything. Plain does the leaves' work by hand on
// variables of its own, reading the records of a second World. The two lists have to stay in step:
// a leaf added to TreeText needs a matching call in Plain::Run, or the ratio compares different
// work.
constexpr int kActors = 500;

// The fields text is pasted in as raw JSON, without escaping and without its outer braces: a type
// of DelayWaitAction with "delay":0 becomes {"type":"DelayWaitAction","fields":{"delay":0}}.
std::string Leaf(const std::string& type, const std::string& fields) {
  return "{\"type\":\"" + type + "\",\"fields\":{" + fields + "}}";
}

std::string TreeText() {
  std::string keys, values;
  for (int i = 0; i < 8; ++i) {
    keys += std::string(i ? "," : "") + "{\"value\":" + std::to_string(i) + "}";
    values += std::string(i ? "," : "") + "{\"value\":" + std::to_string(10 + i) + "}";
  }
  // A zero delay, a time limit of 1e9, a key that exists (3, giving 13) and a true flag let these
  // leaves finish at once. A Sequence stops at its first failing child, so one failure would drop
  // the leaves after it from the measurement.
  const std::string twice[] = {
      Leaf("GetPositionAction", "\"inObj\":{\"var\":\"self\"},\"outPos\":{\"var\":\"pos\"}"),
      Leaf("IntMapLookupAction", "\"keys\":[" + keys + "],\"values\":[" + values +
                                     "],\"input\":{\"value\":3},\"ouput\":{\"var\":\"out\"}"),
      Leaf("DelayWaitAction", "\"delay\":0"),
      Leaf("CheckTimeAction", "\"ComparedTime\":{\"value\":1e9}"),
      Leaf("GetSelfObj", "\"uid\":{\"var\":\"uid\"},\"obj\":{\"var\":\"self\"}"),
      Leaf("GetCurrentHuntgroundId", "\"HuntgroundId\":{\"var\":\"hg\"}"),
      Leaf("GetPosFromObjAction", "\"TargetNode\":{\"var\":\"self\"},\"TargetPos\":{\"var\":\"pos\"}"),
      Leaf("CheckTFAction", "\"tf\":{\"value\":true}"),
  };
  const std::string once[] = {
      Leaf("GetSceneObjectNameAction", "\"target\":{\"var\":\"self\"},\"name\":{\"var\":\"name\"}"),
      Leaf("ToTransform", "\"from\":{\"var\":\"self\"},\"to\":{\"var\":\"tr\"}"),
  };
  std::string leaves;
  // Each leaf is followed directly by its copy: 8 x 2 here and the 2 below make 18. The comma test
  // sees the text before the append, so only the first pair goes without a leading comma.
  for (const std::string& l : twice) leaves += (leaves.empty() ? "" : ",") + l + "," + l;
  for (const std::string& l : once) leaves += "," + l;
  // The leaves refer to these variables by name through "var", so a rename has to be made in both
  // places.
  return "{\"format\":\"hunt-bt/1\",\"variables\":["
         "{\"name\":\"uid\",\"type\":\"Int\"},{\"name\":\"hg\",\"type\":\"Int\"},{\"name\":\"out\",\"type\":\"Int\"},"
         "{\"name\":\"self\",\"type\":\"SceneObject\"},{\"name\":\"tr\",\"type\":\"Transform\"},"
         "{\"name\":\"pos\",\"type\":\"Vector3\"},{\"name\":\"name\",\"type\":\"String\"}],"
         "\"root\":{\"type\":\"Repeater\",\"fields\":{\"Forever\":true},\"children\":["
         "{\"type\":\"Sequence\",\"children\":[" + leaves + "]}]}}";
}

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-generic-tasks";
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::shared_ptr<HuntSim::BehaviorInfo>> records;

  World() {
    const auto file = dir / "content" / HuntGame::AssetUtility::GetBehaviorTreeAsset("Glue");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << TreeText();
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    HuntSim::RegisterSimTasks();
    auto* resources = engine::GameObject::Create("Framework")->AddComponent<framework::ResourceComponent>();
    resources->SetPaths((dir / "content").string(), (dir / "content").string());
    auto* managerObject = engine::GameObject::Create("BTManager");
    auto* node = engine::GameObject::Create("GlueNode");
    node->transform()->SetParent(managerObject->transform(), false);
    node->AddComponent<HuntSim::BehaviorNode>()->BehaviorType = "Glue";
    auto* manager = managerObject->AddComponent<HuntSim::BTManager>();
    for (int i = 0; i < kActors; ++i) {
      auto info = std::make_shared<HuntSim::BehaviorInfo>();
      info->behaviorTypeActing = "Glue";
      info->UID = i;
      info->HuntGroundId = 1;
      info->player = engine::GameObject::Create("hgObj_Animal_UID" + std::to_string(1000 + i))
                         ->AddComponent<HuntSim::HuntActor>();
      // Acting goes with the behaviorTypeActing set above. The call has to come before the push
      // below, which moves info away and leaves it null.
      manager->StartHg2Behavior(info, HuntSim::HgState::Acting);
      records.push_back(std::move(info));
    }
    for (int i = 0; i < 4; ++i) engine->Step(0.125);
  }
};

void BM_GlueTree(benchmark::State& state) {
  World world;
  for (auto _ : state) world.engine->Step(0.125);
}
BENCHMARK(BM_GlueTree)->Unit(benchmark::kMicrosecond);

// The same reads and writes, one plain call per leaf.
struct Plain {
  // Not owned: it points at a record held by World::records. Self and Ground use it without a null
  // check, so it must be set before Run.
  HuntSim::BehaviorInfo* info = nullptr;
  bt::SharedInt uid, hg, out;
  bt::SharedSceneObject self;
  bt::SharedTransform tr;
  bt::SharedVector3 pos;
  bt::SharedString name;
  std::map<int, int> dict;
  float acc = 0;

  void Position() {
    // In the first Run this is reached before Self() has filled the variable, hence the guard.
    if (engine::GameObject* go = self.Get().Get()) pos.Set(go->transform()->position());
  }
  void Lookup() {
    for (int k = 0; k < 8; ++k) benchmark::DoNotOptimize(dict.find(k));  // the start's pass over the keys
    auto it = dict.find(3);
    if (it != dict.end()) out.Set(it->second);
  }
  // acc restarts from 0 on each call, so a single frame's delta already satisfies the zero delay
  // and the result is true every time.
  bool Delay() {
    acc = 0;
    acc += engine::Time::deltaTime();
    return acc >= 0;
  }
  bool Clock() { return !(static_cast<float>(engine::Time::time()) >= 1e9f); }
  void Self() {
    uid.Set(info->UID);
    self.Set(info->player.Get()->gameObject());
  }
  void Ground() { hg.Set(info->HuntGroundId); }
  void Name() {
    if (engine::GameObject* go = self.Get().Get()) name.variable().value = go->name;
  }
  void Transform() {
    if (engine::GameObject* go = self.Get().Get()) tr.Set(go->transform());
  }
  // Eight calls made twice plus two made once give the tree's 18 leaves. Position stands twice in
  // the loop because two different leaves fetch a position, and the constant true takes the place
  // of CheckTFAction. Results that nothing reads go through DoNotOptimize so that the compiler
  // keeps the work behind them.
  void Run() {
    for (int i = 0; i < 2; ++i) {
      Position();
      Lookup();
      benchmark::DoNotOptimize(Delay());
      benchmark::DoNotOptimize(Clock());
      Self();
      Ground();
      Position();
      benchmark::DoNotOptimize(true);
    }
    Name();
    Transform();
  }
};

void BM_PlainCalls(benchmark::State& state) {
  World world;
  // Declared after world and so destroyed before it, which keeps the raw info pointers valid for
  // as long as they exist.
  std::vector<Plain> plain(kActors);
  for (int i = 0; i < kActors; ++i) {
    plain[i].info = world.records[i].get();
    for (int k = 0; k < 8; ++k) plain[i].dict.emplace(k, 10 + k);
  }
  for (auto _ : state)
    for (Plain& p : plain) p.Run();
}
BENCHMARK(BM_PlainCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double tree = reporter.TimeOf("BM_GlueTree");
  const double plain = reporter.TimeOf("BM_PlainCalls");
  if (tree > 0 && plain > 0)
    std::printf("generic tasks: tree %.0f µs, plain %.0f µs, ratio %.2fx (target within 3x)\n", tree, plain,
                tree / plain);
  benchmark::Shutdown();
  return 0;
}
