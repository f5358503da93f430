// RayManager's began frame plus ended frame of one tap, over 500 registered box colliders of which 10 are
// stacked under the finger with mixed priorities, an event system with no UI and log output off; against a
// baseline of the same raycast into the same buffer, an unordered_map lookup per hit, the pick and the call.
// Target: within 1.5x.
#include "BenchRatio.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/events/StandaloneInputModule.h"
#include "platform/engine/physics/Physics.h"
#include "util/RayManager.h"
#include "util/RayPriority.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using HuntGame::RayManager;
using HuntGame::RayPriority;

// Both benchmarks tap the same point in identically built Worlds. BM_TapFrames feeds a began and
// an ended touch and calls RayManager::Update after each; BM_PlainTap sets the same touches, then
// does the raycast, name lookup, priority pick and call by hand. Handlers on both sides count into
// World::calls, so a run that never reached a handler is reported as an error.
const Vector2 kTap(540, 960);

struct World {
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  RayManager* rays = nullptr;
  int calls = 0;

  explicit World(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    // At this resolution kTap (540, 960) is the exact centre of the screen, which puts the tap on
    // the camera's forward axis, where the first ten boxes stand.
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;
    cam->transform()->SetPositionAndRotation({0, 50, -50}, engine::Quaternion::Euler(45, 0, 0));
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    es->AddComponent<engine::EventSystem>();
    es->AddComponent<engine::StandaloneInputModule>();
    rays = engine::GameObject::Create("RayManager")->AddComponent<RayManager>();
    for (int i = 0; i < 500; ++i) {
      const std::string name = "Box" + std::to_string(i);
      engine::GameObject* go = engine::GameObject::Create(name);
      go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
      if (i < 10) {
        // Stacked along the central ray.
        go->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * (10.0f + 5.0f * i));
        // Gives -2, 0, 2, -1, 1 and then the same again. The top priority 2 falls on Box2 and
        // Box7, so the nearest box, Box0, is not the answer and the pick has to compare.
        go->AddComponent<RayPriority>()->Priority = (i * 7) % 5 - 2;
      } else {
        // Spreads the rest over a grid 25 wide, with i / 25 as an integer row: Box10 lands at
        // (-20, 0, 20) and Box499 at (92, 0, 172).
        go->transform()->SetPosition({static_cast<float>(i % 25) * 8 - 100, 0, static_cast<float>(i / 25) * 8 + 20});
      }
      // The handler captures this, so a World must stay where it was built.
      rays->Register(name, "tap", [this](engine::Transform*) { ++calls; });
    }
    // One frame runs before timing, so first-frame work of the new components stays out of the
    // samples.
    engine->Step(0.125);
    engine::Debug::SetLogEnabled(false);
  }
  ~World() {
    // The log switch is global and outlives this World, so it is turned back on here.
    engine::Debug::SetLogEnabled(true);
    engine.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_TapFrames(benchmark::State& state) {
  World w("hunt-bench-taps");
  const std::vector<engine::Touch> began{{0, kTap, Vector2::zero(), engine::TouchPhase::Began}};
  const std::vector<engine::Touch> ended{{0, kTap, Vector2::zero(), engine::TouchPhase::Ended}};
  for (auto _ : state) {
    engine::Input::SetTouches(began);
    w.rays->Update();
    engine::Input::SetTouches(ended);
    w.rays->Update();
  }
  if (w.calls == 0) state.SkipWithError("no tap answered");
}
BENCHMARK(BM_TapFrames);

void BM_PlainTap(benchmark::State& state) {
  World w("hunt-bench-taps-plain");
  std::unordered_map<std::string, std::function<void(engine::Transform*)>> handlers;
  for (int i = 0; i < 500; ++i) handlers["Box" + std::to_string(i)] = [&w](engine::Transform*) { ++w.calls; };
  // Ten slots, one for each stacked box. Only the first n entries are filled by a raycast, and the
  // loop below reads no further.
  std::array<engine::RaycastHit, 10> hits{};
  const std::vector<engine::Touch> began{{0, kTap, Vector2::zero(), engine::TouchPhase::Began}};
  const std::vector<engine::Touch> ended{{0, kTap, Vector2::zero(), engine::TouchPhase::Ended}};
  for (auto _ : state) {
    // The raycast does not use these touches; setting them charges the baseline the same input
    // cost as BM_TapFrames.
    engine::Input::SetTouches(began);
    engine::Input::SetTouches(ended);
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({kTap.x, kTap.y, 0});
    const int n = engine::Physics::RaycastNonAlloc(ray, hits);
    const engine::RaycastHit* best = nullptr;
    int bestPriority = 0;
    std::function<void(engine::Transform*)>* call = nullptr;
    for (int j = 0; j < n; ++j) {
      auto it = handlers.find(hits[static_cast<std::size_t>(j)].collider->gameObject()->name);
      if (it == handlers.end()) continue;
      const RayPriority* p = hits[static_cast<std::size_t>(j)].collider->gameObject()->GetComponent<RayPriority>();
      // A box without RayPriority counts as 0, which ranks it above one with a negative priority.
      const int priority = p != nullptr ? p->Priority : 0;
      // The null test lets the first hit in even at -2, which the starting bestPriority of 0 would
      // turn away. The strict comparison keeps the earlier hit on a tie, as between Box2 and Box7.
      if (best == nullptr || priority > bestPriority) {
        best = &hits[static_cast<std::size_t>(j)];
        bestPriority = priority;
        // Points into the map, which stays valid because handlers is not changed after setup.
        call = &it->second;
      }
    }
    // call and best are set together, so a non-null call means best can be dereferenced.
    if (call != nullptr) (*call)(best->collider->transform());
  }
  if (w.calls == 0) state.SkipWithError("no tap answered");
}
BENCHMARK(BM_PlainTap);

}  // namespace

int main(int argc, char** argv) {
  return benchratio::Main(argc, argv, {{"BM_TapFrames", "BM_PlainTap", 1.5}});
}
