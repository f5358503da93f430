// One engine step with 300 world labels over moving targets, against a step where one component's LateUpdate
// does the same math for 300 plain records and writes the same transforms. Both worlds move the same targets
// in Update under the same camera and canvas. Target: within 2x.
#include "BenchRatio.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launch/WorldUIComponentCs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/UIAdapter.h"
#include "util/TweenFuns.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using HuntGame::TweenFuns;

constexpr int kLabels = 300;
constexpr double kDt = 1.0 / 60;

// Moves the targets in Update, so the labels, which work in LateUpdate, read this frame's
// positions.
class Mover : public engine::Behaviour {
  ENGINE_COMPONENT(Mover, engine::Behaviour)
  void Update() override {
    const float t = static_cast<float>(engine::Time::time());
    // Lays the targets out in 20 columns and 15 rows, drifting along x with time. Target 45 is at
    // x = 5 - 10 + t and y = 2 - 7 = -5. The cast comes before the subtraction because i is
    // unsigned and 5 - 10 would wrap.
    for (std::size_t i = 0; i < targets.size(); ++i)
      targets[i]->SetPosition(Vector3(static_cast<float>(i % 20) - 10 + t, static_cast<float>(i / 20) - 7, 0));
  }
  std::vector<engine::Transform*> targets;
};

// The label's frame for plain records: same fields, same steps, no component per label.
struct Record {
  engine::Ref<engine::Transform> target;
  engine::Transform* self = nullptr;
  float time = 4;
  float curTime = 0;
  float openBegin = 0;
  // A million seconds, far past any clock value a run reaches, so the closing animation stays off.
  float closeBegin = 1000000;
  engine::Matrix4x4 matrix = engine::Matrix4x4::identity();
};

// The baseline: one component walks a vector of records, so the difference from the real labels is
// mostly the cost of having a component for each.
class PlainLabels : public engine::Behaviour {
  ENGINE_COMPONENT(PlainLabels, engine::Behaviour)
  void LateUpdate() override {
    const engine::Camera* cam = camera.Get();
    const float now = static_cast<float>(engine::Time::time());
    const float dt = engine::Time::deltaTime();
    for (Record& r : records) {
      engine::Transform* followed = r.target.Get();
      // A lost target or camera leaves the record as it was, with its clock not advanced.
      if (followed == nullptr || cam == nullptr) continue;
      // Stops at r.time: with 4 seconds and steps of 1/60 the rise is complete after about 240
      // frames, and the fraction stays at 1.
      r.curTime = engine::Mathf::Clamp(r.curTime + dt, 0.0f, r.time);
      // A zero duration goes straight to the end of the rise and avoids dividing by zero.
      const float fraction = r.time > 0 ? r.curTime / r.time : 1.0f;
      const Vector3 point =
          followed->position() + Vector3(0, 2.0f * TweenFuns::Sine::easeOut(fraction, 0, 1, 1), 0);
      const Vector3 screen = cam->WorldToScreenPoint(point);
      // The label's position on the canvas is given in pixels; the depth from the projection is
      // dropped.
      r.self->SetPosition(Vector3(screen.x, screen.y, 0));

      const Quaternion camRotation = cam->transform()->rotation();
      const engine::Matrix4x4 basis(engine::Vector4(camRotation * Vector3::right()),
                                    engine::Vector4(camRotation * Vector3::up()),
                                    engine::Vector4(camRotation * Vector3::forward()), engine::Vector4(0, 0, 0, 1));
      // The basis holds the camera's axes as columns, so its inverse turns world directions into
      // camera space. With the camera pitched 90 degrees, world forward (0, 0, 1) is the camera's
      // up and becomes (0, 1, 0), and world up becomes (0, 0, -1).
      const engine::Matrix4x4 toCamera = basis.inverse();
      const Quaternion look =
          Quaternion::LookRotation(toCamera.MultiplyVector(r.matrix.MultiplyVector(Vector3::forward())),
                                   toCamera.MultiplyVector(r.matrix.MultiplyVector(Vector3::up())));
      // A factor of 1 lands on look whatever the current rotation is.
      r.self->SetRotation(Quaternion::Lerp(r.self->rotation(), look, 1.0f));

      Vector3 anim = Vector3::one();
      // The range is half open: at 0.3 s after opening t is 0.4, and from 0.75 s on the scale
      // stays at one. The two axes use different curves, so the label stretches while it opens.
      if (r.openBegin <= now && now < r.openBegin + 0.75f) {
        const float t = (now - r.openBegin) / 0.75f;
        anim = Vector3(TweenFuns::Elastic::easeOut(t, 0, 1, 1), TweenFuns::Bounce::easeOut(t, 0, 1, 1), 1);
      } else if (r.closeBegin <= now && now < r.closeBegin + 0.4f) {
        // The curve runs from 0 to 1, so s shrinks from 1 to 0. Back dips below zero at first,
        // which makes the label swell slightly before it shrinks.
        const float s = 1 - TweenFuns::Back::easeIn((now - r.closeBegin) / 0.4f, 0, 1, 1);
        anim = Vector3(s, s, 1);
      }
      const float uiScale = HuntGame::UIAdapter::Instance ? HuntGame::UIAdapter::Instance.Get()->GetWorldUiScale() : 1.0f;
      // Scales against a reference camera size of 18: the bench camera gives a factor of 1, a
      // camera zoomed in to 9 would give 2.
      const float size = 18.0f / cam->orthographicSize * uiScale;
      r.self->SetLocalScale(Vector3(size * anim.x, size * anim.y, size * anim.z));
    }
  }
  // Must be set before the first step, because without a camera the loop skips every record.
  engine::Ref<engine::Camera> camera;
  std::vector<Record> records;
};

struct World {
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> engine;
  engine::Transform* canvas = nullptr;
  Mover* mover = nullptr;
  engine::Camera* camera = nullptr;

  // Each benchmark passes its own directory name; everything else about the two worlds is built
  // the same way.
  explicit World(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPositionAndRotation(Vector3(0, 20, 0), Quaternion::Euler(90, 0, 0));
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the visible height: 36 world units over 1920 pixels, about 53 pixels per unit.
    camera->orthographicSize = 18;
    engine::GameObject* c = engine::GameObject::CreateUI("WorldUICanvas");
    c->AddComponent<engine::Canvas>();
    canvas = c->transform();
    mover = engine::GameObject::Create("Mover")->AddComponent<Mover>();
    for (int i = 0; i < kLabels; ++i) mover->targets.push_back(engine::GameObject::Create("Target")->transform());
  }
  // Used by both benchmarks, so real and plain labels sit at the same place in the hierarchy and
  // moving them costs the same.
  engine::GameObject* LabelObject() {
    engine::GameObject* go = engine::GameObject::CreateUI("Label");
    go->transform()->SetParent(canvas, false);
    return go;
  }
};

void BM_LabelFrame(benchmark::State& state) {
  World world("hunt-bench-labels");
  for (engine::Transform* target : world.mover->targets) {
    engine::GameObject* go = world.LabelObject();
    // The object is inactive while the component is added and filled in, so that activation finds
    // the target and the settings already in place.
    go->SetActive(false);
    auto* label = go->AddComponent<HuntGame::WorldUIComponentCs>();
    label->target = target;
    label->time = 4;
    label->isLookLikeRotateWorld = true;
    label->SetTranslationIncrementExtra("MoneyUI");
    go->SetActive(true);
  }
  // An untimed step takes the first-frame work; the plain side does the same.
  world.engine->Step(kDt);
  for (auto _ : state) world.engine->Step(kDt);
}
BENCHMARK(BM_LabelFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainFrame(benchmark::State& state) {
  World world("hunt-bench-labels-plain");
  auto* plain = engine::GameObject::Create("Labels")->AddComponent<PlainLabels>();
  plain->camera = world.camera;
  for (engine::Transform* target : world.mover->targets) {
    // Starts from the defaults above, whose time of 4 matches what the real label is given.
    Record r;
    r.target = target;
    r.self = world.LabelObject()->transform();
    plain->records.push_back(r);
  }
  world.engine->Step(kDt);
  for (auto _ : state) world.engine->Step(kDt);
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchratio::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double labels = reporter.TimeOf("BM_LabelFrame");
  const double plain = reporter.TimeOf("BM_PlainFrame");
  // Both times must be positive, which also guards the division; otherwise no ratio is printed.
  if (labels > 0 && plain > 0)
    std::printf("label frame: labels %.1f µs, plain %.1f µs, ratio %.2fx (target 2x)\n", labels, plain,
                labels / plain);
  benchmark::Shutdown();
  return 0;
}
