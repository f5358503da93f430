// 500 animators on a four-state controller (two parameter transitions, two exit-time transitions, one event per
// clip) stepped by Engine::Step, against a plain loop that advances the same times, raises the same events
// through a virtual call and checks the same conditions. Target: at most 3x the baseline.
#include "BenchRatio.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kAnimators = 500;
// Exactly 1/64, so the casts to float below lose nothing and 64 steps make one second.
constexpr double kDt = 0.015625;

// Every event sits at half its clip's length (Walk: 0.25 of 0.5), so the baseline can use 0.5 for
// all four. The states form a ring from Idle through Walk, Run and Rest back to Idle.
const char* kController = R"({"format": "hunt-animator/1",
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Fast", "type": "Bool"}],
  "clips": [{"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Breathe"}]},
            {"name": "Walk", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}]},
            {"name": "Run", "length": 0.75, "loop": true, "events": [{"time": 0.375, "function": "Stride"}]},
            {"name": "Rest", "length": 1.25, "loop": true, "events": [{"time": 0.625, "function": "Sigh"}]}],
  "layers": [{"name": "Base", "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [{"target": "Walk", "exitTime": 1, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]}]},
    {"name": "Walk", "clip": "Walk", "transitions": [{"target": "Run", "exitTime": 1, "conditions": [{"parameter": "Fast", "mode": "If"}]}]},
    {"name": "Run", "clip": "Run", "transitions": [{"target": "Rest", "exitTime": 1}]},
    {"name": "Rest", "clip": "Rest", "transitions": [{"target": "Idle", "exitTime": 1}]}]}]})";

struct Counter : engine::Behaviour, engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(Counter, engine::Behaviour)
  long events = 0;
  void OnAnimationEvent(std::string_view) override { ++events; }
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-animator";
  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::Animator*> animators;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    auto controller = engine::AnimatorController::Parse(kController, "Bench.controller").asset;
    for (int i = 0; i < kAnimators; ++i) {
      auto* go = engine::GameObject::Create("deer");
      go->AddComponent<Counter>();
      auto* a = go->AddComponent<engine::Animator>();
      a->SetRuntimeAnimatorController(controller);
      // Both values satisfy their conditions (1.0 > 0.5, Fast set) and stay put, so no animator
      // gets stuck in Idle or Walk.
      a->SetFloat("Speed", 1.0f);
      a->SetBool("Fast", true);
      animators.push_back(a);
    }
    // One simulated second runs before timing starts, which keeps first-frame work out of the
    // measured loops.
    for (int i = 0; i < 64; ++i) engine->Step(kDt);
  }
};

// The baseline: the same four looping clips and transitions as plain data.
struct PlainReceiver {
  virtual ~PlainReceiver() = default;
  virtual void OnEvent(int clip) = 0;
};
struct PlainCounter : PlainReceiver {
  long events = 0;
  void OnEvent(int) override { ++events; }
};
// time counts clip lengths, not seconds: 1.0 is one full play. receiver is borrowed, not owned.
struct PlainAnimator {
  int state = 0;
  float time = 0.0f;
  float speed = 1.0f;
  bool fast = true;
  PlainReceiver* receiver = nullptr;
};

void BM_PlainLoopBaseline(benchmark::State& state) {
  World world;  // the same heap shape around the loop
  const float lengths[4] = {1.0f, 0.5f, 0.75f, 1.25f};
  const float eventAt[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  // Sized once and not resized afterwards, since the animators keep pointers to its elements.
  std::vector<PlainCounter> counters(kAnimators);
  std::vector<PlainAnimator> plain(kAnimators);
  for (int i = 0; i < kAnimators; ++i) plain[static_cast<std::size_t>(i)].receiver = &counters[static_cast<std::size_t>(i)];
  const float dt = static_cast<float>(kDt);
  for (auto _ : state) {
    for (PlainAnimator& a : plain) {
      const float from = a.time;
      // Dividing by the length turns seconds into clip lengths: in Walk 0.015625 / 0.5 = 0.03125,
      // so 32 steps reach 1.
      a.time += dt / lengths[a.state];
      // Visits each play the step touches, so an event is found even across a clip boundary. The
      // start is excluded and the end included: Idle's step from 0.484375 to 0.5 raises the event,
      // and the next, starting at 0.5, does not repeat it.
      for (float k = std::floor(from); k <= std::floor(a.time); k += 1.0f) {
        const float at = k + eventAt[a.state];
        if (at > from && at <= a.time) a.receiver->OnEvent(a.state);
      }
      if (a.time < 1.0f) continue;
      // Run and Rest leave on exit time alone. Were a condition false, time would run on past 1
      // and the loop above would raise one event per further play.
      const bool go = a.state == 0 ? a.speed > 0.5f : a.state == 1 ? a.fast : true;
      if (go) {
        a.state = (a.state + 1) % 4;
        // Any overshoot past 1 is dropped, so the next clip starts at its beginning.
        a.time = 0.0f;
      }
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainLoopBaseline)->Unit(benchmark::kMicrosecond);

void BM_AnimatorPhase(benchmark::State& state) {
  World world;
  for (auto _ : state) world.engine->Step(kDt);
}
BENCHMARK(BM_AnimatorPhase)->Unit(benchmark::kMicrosecond);

// The animators' own steps without the rest of the frame, to see what the frame adds.
void BM_AnimatorStepsOnly(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    for (engine::Animator* a : world.animators) a->Step(static_cast<float>(kDt));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnimatorStepsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Names must match the registered ones: TimeOf gives 0 for an unknown name, and then no ratio is
  // printed. BM_AnimatorStepsOnly has no target and shows only in the console table.
  return benchratio::Main(argc, argv, {{"BM_AnimatorPhase", "BM_PlainLoopBaseline", 3.0}});
}
