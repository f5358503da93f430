// Instantiating a 20-node, 30-component object template, against building the same hierarchy in code with the
// same field values and internal references. Target: at most 2x the baseline.
#include "BenchRatio.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"

namespace {

// Makes one 20-node hierarchy in two ways and times both. TemplateJson writes it as JSON, which
// World parses once into a template for Instantiate, while BuildInCode creates it call by call.
// Both take their shape from ParentOf and have to agree on names, positions and field values, or
// the ratio would compare different work. Run destroys every tree it makes and steps the engine
// now and then to free them.
class BenchPart : public engine::Behaviour {
  ENGINE_COMPONENT(BenchPart, engine::Behaviour)
  float speed = 0;
  // Raised by Awake and also a registered field: the template supplies 0, while BuildInCode leaves
  // the default.
  int count = 0;
  engine::Vector3 offset;
  void Awake() override { ++count; }
};

class BenchLink : public engine::Behaviour {
  ENGINE_COMPONENT(BenchLink, engine::Behaviour)
  engine::Ref<engine::Transform> target;
  float weight = 0;
};

// Root, 4 children, 15 grandchildren; every node a BenchPart, every other node a BenchLink to its parent.
constexpr int kNodes = 20;
// Deals nodes 5 to 19 out to parents 1 to 4 in turn: 5 goes to 1, 8 to 4, 9 to 1 again, 19 to 3. A
// parent's number is below its child's, which both builders rely on.
int ParentOf(int i) { return i == 0 ? -1 : i <= 4 ? 0 : 1 + (i - 5) % 4; }

std::string TemplateJson() {
  std::vector<std::string> nodes(kNodes);
  auto node = [&](int i) {
    std::string components = R"([{"type": "Bench.Part", "fields": {"speed": 1.5, "count": 0, "offset": [0, 1, 0]}})";
    // The ten odd nodes get a link, which with 20 parts makes 30 components. The root is even, so
    // the reference is never -1.
    if (i % 2 == 1)
      components += R"(, {"type": "Bench.Link", "fields": {"target": {"ref": )" + std::to_string(ParentOf(i)) +
                    R"(}, "weight": 0.5}})";
    components += "]";
    // The object is left without its closing brace, so the caller can still append the children.
    return R"({"id": )" + std::to_string(i) + R"(, "name": "n)" + std::to_string(i) +
           R"(", "transform": {"position": [1, 0, 0]}, "components": )" + components;
  };
  // Children lists, built bottom-up.
  for (int i = kNodes - 1; i >= 0; --i) {
    std::string children;
    for (int c = 1; c < kNodes; ++c) {
      if (ParentOf(c) != i) continue;
      if (!children.empty()) children += ", ";
      children += nodes[c];
    }
    nodes[i] = node(i) + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
  }
  return R"({"root": )" + nodes[0] + "}";
}

engine::GameObject* BuildInCode() {
  engine::GameObject* made[kNodes];
  for (int i = 0; i < kNodes; ++i) {
    engine::GameObject* go = engine::GameObject::Create(std::string("n").append(std::to_string(i)));
    made[i] = go;
    // Counting up, the parent is already in made.
    if (i > 0) go->transform()->SetParent(made[ParentOf(i)]->transform(), false);
    go->transform()->SetLocalPosition(engine::Vector3(1, 0, 0));
    auto* part = go->AddComponent<BenchPart>();
    part->speed = 1.5f;
    part->offset = engine::Vector3(0, 1, 0);
    if (i % 2 == 1) {
      auto* link = go->AddComponent<BenchLink>();
      link->target = made[ParentOf(i)]->transform();
      link->weight = 0.5f;
    }
  }
  return made[0];
}

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-template";
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<engine::ObjectTemplate> tpl;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // These type and field names must match the strings in TemplateJson, and are registered before
    // FromJson reads them.
    engine::ComponentTypes::Register<BenchPart>("Bench.Part")
        .Field("speed", &BenchPart::speed)
        .Field("count", &BenchPart::count)
        .Field("offset", &BenchPart::offset);
    engine::ComponentTypes::Register<BenchLink>("Bench.Link")
        .Field("target", &BenchLink::target)
        .Field("weight", &BenchLink::weight);
    engine::AssetResult r = engine::ObjectTemplate::FromJson(TemplateJson(), "bench.prefab");
    if (!r.ok()) throw std::runtime_error(r.message);
    tpl = std::static_pointer_cast<engine::ObjectTemplate>(r.asset);
  }
};

template <class Make>
void Run(benchmark::State& state, World& world, Make make) {
  int made = 0;
  for (auto _ : state) {
    engine::GameObject* root = make();
    benchmark::DoNotOptimize(root);
    // Destruction is timed on both sides, so it adds to both figures.
    engine::DestroyImmediate(root);
    // Stepping off the clock every 256 trees limits the backlog to 5,120 destroyed nodes.
    if (++made % 256 == 0) {
      state.PauseTiming();
      world.engine->Step(0.015625);  // frees the destroyed objects
      state.ResumeTiming();
    }
  }
}

void BM_BuildInCodeBaseline(benchmark::State& state) {
  World world;
  Run(state, world, BuildInCode);
}
BENCHMARK(BM_BuildInCodeBaseline)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  World world;
  // Uses the template parsed in World, so JSON parsing is not timed.
  Run(state, world, [&] { return engine::Instantiate(*world.tpl); });
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_InstantiateTemplate", "BM_BuildInCodeBaseline", 2.0}});
}
