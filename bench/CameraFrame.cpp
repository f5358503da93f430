// The camera controller's frame (Update and LateUpdate) against the same arithmetic inline over plain values:
// case one a held, moving one-finger pan on a 16-corner polygon, every other frame sliding on its edge; case two
// a linear follow of a moving target with the size scale-back. Both sides run the same frames from the same
// start and must end on the same position. Repeated, interleaved runs; the medians count. Target: within 2x for
// each case.
#include "BenchRatio.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "ui/camera/CameraMoverAndZoomer.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using HuntGame::CameraMoverAndZoomer;
using HuntGame::DragStrategy;
using HuntGame::SingleFingerDragStrategy;

constexpr int kCorners = 16;
constexpr float kRadius = 100;
// The touch alternates between two heights: up (the camera moves out through the bottom edge and slides) and
// back down (inside again).
const Vector2 kLow(540, 960);
const Vector2 kHigh(540, 1008);

struct World {
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  CameraMoverAndZoomer* controller = nullptr;
  engine::Transform* target = nullptr;

  explicit World(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;
    cam->transform()->SetPositionAndRotation({0, 50, -50}, engine::Quaternion::Euler(45, 0, 0));
    engine::GameObject* rangeGo = engine::GameObject::Create("Range");
    auto* range = rangeGo->AddComponent<HuntGame::CameraMoveRange>();
    engine::GameObject* level = engine::GameObject::Create("Level");
    level->transform()->SetParent(rangeGo->transform(), false);
    for (int i = 0; i < kCorners; ++i) {
      // Counter-clockwise from above, a flat bottom edge through z = -100 cos(pi / 16).
      const float a = -3.14159265f / 2 + 3.14159265f / kCorners + 2 * 3.14159265f * static_cast<float>(i) / kCorners;
      engine::GameObject* corner = engine::GameObject::Create("Corner");
      corner->transform()->SetParent(level->transform(), false);
      corner->transform()->SetPosition({kRadius * std::cos(a), 50, kRadius * std::sin(a)});
    }
    controller = engine::GameObject::Create("Controller")->AddComponent<CameraMoverAndZoomer>();
    controller->rangeObjProto = range;
    target = engine::GameObject::Create("Deer")->transform();
    engine->Step(0.125);
  }
  ~World() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  // The camera just inside the bottom edge, a finger down.
  void StartPan() {
    camera->transform()->SetPosition({0, 50, -kRadius * std::cos(3.14159265f / kCorners) + 1});
    engine::Input::SetTouches({{0, kLow, Vector2::zero(), engine::TouchPhase::Moved}});
    controller->BeginDrag();
  }
  void StartFollow() {
    target->SetPosition({0, 0, 40});
    controller->FollowTarget(target, 4, FLT_MAX, 0);
  }
};

Vector3 Viewport(const engine::Camera* camera, const Vector2& p) { return camera->ScreenToViewportPoint({p.x, p.y, 0}); }

// The pan's after-frame step for a held finger, over plain values.
struct PlainPan {
  std::vector<Vector3> polygon;
  Vector3 position, lastInRange, last, lowViewport, highViewport, up, forward, right;
  float tanPitch = 1, size = 50, whRate = 0.5625f;

  explicit PlainPan(const World& w) {
    const engine::Transform* t = w.camera->transform();
    polygon = *w.controller->range();
    position = lastInRange = t->position();
    up = t->up();
    forward = t->forward();
    right = t->right();
    tanPitch = std::tan(t->eulerAngles().x * 3.14159265358979323846f / 180.0f);
    size = w.camera->orthographicSize;
    whRate = 1080.0f / 1920.0f;
    lowViewport = Viewport(w.camera, kLow);
    highViewport = Viewport(w.camera, kHigh);
    last = lowViewport;
  }
  void Frame(bool high) {
    const Vector3 cur = high ? highViewport : lowViewport;
    const Vector3 speed = cur - last;
    const Vector3 P = position;
    Vector3 B = lastInRange;
    if (DragStrategy::IsInsideOfRange(polygon, P, true, 179.0f)) B = lastInRange = P;
    const Vector3 T = P - (speed.y * (up + forward / tanPitch) + speed.x * whRate * right) * (2.0f * size);
    if (Vector3::Distance(B, T) < 0.05f) return;
    position = DragStrategy::IsInsideOfRange(polygon, T, false, 0.0f) ? T : SingleFingerDragStrategy::Slide(polygon, B, T, P);
    last = cur;
  }
};

// The linear follow and its scale-back, over plain values.
struct PlainFollow {
  Vector3 begin, position, forward;
  float h = 50, remain = 4, snap = 4, size = 50, camMin = 42, camMax = 56, start = 0, duration = 0.5f;

  explicit PlainFollow(const World& w) {
    const engine::Transform* t = w.camera->transform();
    begin = position = t->position();
    forward = t->forward().normalized();
    h = (*w.controller->range())[0].y;
    size = w.camera->orthographicSize;
    start = DragStrategy::Now();
  }
  void Frame(const Vector3& G) {
    const Vector3 C = G + forward * ((h - G.y) / forward.y);
    const float k = engine::Mathf::Clamp(remain / snap, 0.0f, 1.0f);
    position = C + (begin - C) * k;
    remain = std::max(0.0f, remain - engine::Time::unscaledDeltaTime());
    const float startMin = std::min(size, camMin);
    const float floor = engine::Mathf::Lerp(startMin, camMin, (DragStrategy::Now() - start) / duration);
    size = std::max(floor, std::min(size, camMax));
  }
};

Vector3 TargetAt(int i) { return {static_cast<float>(i % 64) - 32, 0, 40}; }

void ControllerFrame(World& w) {
  w.controller->Update();
  w.controller->LateUpdate();
}

void BM_PanFrame(benchmark::State& state) {
  World w("hunt-bench-camera-pan");
  w.StartPan();
  bool high = false;
  for (auto _ : state) {
    high = !high;
    engine::Input::SetTouches({{0, high ? kHigh : kLow, Vector2::zero(), engine::TouchPhase::Moved}});
    ControllerFrame(w);
  }
}
BENCHMARK(BM_PanFrame);

void BM_PlainPanFrame(benchmark::State& state) {
  World w("hunt-bench-camera-pan-plain");
  w.StartPan();
  PlainPan plain(w);
  bool high = false;
  for (auto _ : state) {
    high = !high;
    engine::Input::SetTouches({{0, high ? kHigh : kLow, Vector2::zero(), engine::TouchPhase::Moved}});
    plain.Frame(high);
    benchmark::DoNotOptimize(plain.position);
  }
}
BENCHMARK(BM_PlainPanFrame);

void BM_FollowFrame(benchmark::State& state) {
  World w("hunt-bench-camera-follow");
  w.StartFollow();
  int i = 0;
  for (auto _ : state) {
    w.target->SetPosition(TargetAt(i++));
    ControllerFrame(w);
  }
}
BENCHMARK(BM_FollowFrame);

void BM_PlainFollowFrame(benchmark::State& state) {
  World w("hunt-bench-camera-follow-plain");
  w.StartFollow();
  PlainFollow plain(w);
  int i = 0;
  for (auto _ : state) {
    const Vector3 g = TargetAt(i++);
    w.target->SetPosition(g);
    plain.Frame(g);
    benchmark::DoNotOptimize(plain.position);
  }
}
BENCHMARK(BM_PlainFollowFrame);

// Both sides over the same frames; false when they end apart.
bool SamePositions() {
  constexpr int kFrames = 1000;
  World pan("hunt-bench-camera-check-pan");
  pan.StartPan();
  PlainPan plainPan(pan);
  int slid = 0;
  for (int i = 0; i < kFrames; ++i) {
    const bool high = i % 2 == 0;
    engine::Input::SetTouches({{0, high ? kHigh : kLow, Vector2::zero(), engine::TouchPhase::Moved}});
    ControllerFrame(pan);
    plainPan.Frame(high);
    if (high && std::fabs(pan.camera->transform()->position().z - plainPan.polygon[0].z) < 1e-3f) ++slid;
  }
  const Vector3 a = pan.camera->transform()->position();
  World follow("hunt-bench-camera-check-follow");
  follow.StartFollow();
  PlainFollow plainFollow(follow);
  for (int i = 0; i < kFrames; ++i) {
    follow.target->SetPosition(TargetAt(i));
    ControllerFrame(follow);
    plainFollow.Frame(TargetAt(i));
  }
  const Vector3 b = follow.camera->transform()->position();
  const bool same = Vector3::ExactlyEquals(a, plainPan.position) && Vector3::ExactlyEquals(b, plainFollow.position) &&
                    follow.camera->orthographicSize == plainFollow.size;
  std::printf("pan: %d of %d frames slid; final positions %s\n", slid, kFrames, same ? "equal" : "DIFFER");
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (!SamePositions()) return 1;
  // Single runs of these few-nanosecond frames swing with the machine by more than the target's margin.
  return benchratio::Main(argc, argv,
                          {{"BM_PanFrame", "BM_PlainPanFrame", 2.0}, {"BM_FollowFrame", "BM_PlainFollowFrame", 2.0}},
                          7);
}
