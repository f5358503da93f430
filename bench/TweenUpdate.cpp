// 1,000 Move tweens (OutQuad) stepped by Engine::Step, against a plain loop that computes the same eased
// positions and sets the same transforms. Target: at most 2x the baseline.
#include "BenchRatio.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/packages/Easing.h"
#include "platform/packages/Tween.h"

namespace {

constexpr int kTweens = 1000;
constexpr double kDt = 0.015625;
// Long enough that no tween ends while it is measured.
constexpr float kDuration = 1.0e6f;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-tween";
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::Transform*> transforms;
  std::vector<engine::Vector3> ends;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    for (int i = 0; i < kTweens; ++i) {
      transforms.push_back(engine::GameObject::Create("mover")->transform());
      ends.emplace_back(static_cast<float>(i), 1.0f, -static_cast<float>(i));
    }
  }
};

void BM_PlainEasedLoopBaseline(benchmark::State& state) {
  World world;
  std::vector<engine::Vector3> starts(kTweens);
  for (int i = 0; i < kTweens; ++i) starts[i] = world.transforms[i]->position();
  float elapsed = 0;
  for (auto _ : state) {
    elapsed += static_cast<float>(kDt);
    for (int i = 0; i < kTweens; ++i) {
      const float k = pkg::Easing::Quad::easeOut(elapsed, 0, 1, kDuration);
      world.transforms[i]->SetPosition(starts[i] + (world.ends[i] - starts[i]) * k);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainEasedLoopBaseline)->Unit(benchmark::kMicrosecond);

void BM_TweenStep(benchmark::State& state) {
  World world;
  for (int i = 0; i < kTweens; ++i)
    pkg::Tweens::Move(world.transforms[i], world.ends[i], kDuration).SetEase(pkg::Ease::OutQuad);
  world.engine->Step(kDt);
  for (auto _ : state) world.engine->Step(kDt);
  if (pkg::Tweens::ActiveCount() != kTweens) state.SkipWithError("a tween ended early");
}
BENCHMARK(BM_TweenStep)->Unit(benchmark::kMicrosecond);

// The same frame without tweens: how much of BM_TweenStep is the frame itself.
void BM_StepNoTweens(benchmark::State& state) {
  World world;
  world.engine->Step(kDt);
  for (auto _ : state) world.engine->Step(kDt);
}
BENCHMARK(BM_StepNoTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_TweenStep", "BM_PlainEasedLoopBaseline", 2.0}});
}
