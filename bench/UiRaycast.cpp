// EventSystem::RaycastAll over 500 graphics on 3 overlay canvases (panels of rows of items, random boxes) against
// a flat loop over the same graphics' screen rects with the same sort (target: at most 2x). 256 pointer
// positions per iteration; both sides count the same hits.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/events/EventSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/GraphicRaycaster.h"

namespace {

using namespace engine;

constexpr int kCanvases = 3;
constexpr int kGraphics = 500;
constexpr int kPoints = 256;

// What the flat loop needs to know about one graphic: the box to test against the pointer and the
// three sort keys, copied out once so that the loop never touches the engine's objects.
struct FlatGraphic {
  Rect screen;
  int sortingOrder;
  int canvas;  // hierarchy order of the canvas
  int depth;
};

struct FlatHit {
  int sortingOrder, canvas, depth;
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-uiraycast";
  std::unique_ptr<Engine> engine;
  EventSystem* system = nullptr;
  std::vector<FlatGraphic> flat;
  std::vector<Vector2> points;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<Engine>(EngineOptions{dir, dir, dir, 1});
    Screen::SetResolution(1080, 1920);
    system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // The fixed seed repeats the same layout on each run of a build. Boxes and pointer positions
    // draw from this one sequence, so an extra draw anywhere shifts all that follow.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0.0f, 1080.0f), y(0.0f, 1920.0f), size(60.0f, 400.0f);
    // Canvases 0 and 2 tie on purpose of the sort: canvas 1 comes first by its order of 2, then
    // the higher index wins, giving 1, 2, 0.
    const int orders[kCanvases] = {0, 2, 0};
    int made = 0;
    for (int c = 0; c < kCanvases; ++c) {
      GameObject* cgo = GameObject::CreateUI("Canvas" + std::to_string(c));
      cgo->AddComponent<Canvas>()->SetSortingOrder(orders[c]);
      cgo->AddComponent<GraphicRaycaster>();
      // Dividing what is left by the canvases left loses no remainder: 500 over 3 gives 166, then
      // 334 / 2 = 167, then 167.
      const int quota = (kGraphics - made) / (kCanvases - c);
      int depth = 0;
      auto box = [&](Transform* parent) {
        GameObject* go = GameObject::CreateUI("g");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetParent(parent, false);
        rt->SetSizeDelta({size(rng), size(rng)});
        rt->SetPosition(Vector3(x(rng), y(rng), 0));
        go->AddComponent<Graphic>();
        ++made;
        ++depth;
        return rt;
      };
      // Panels of rows of items: three levels below the canvas.
      const int start = made;
      // A full panel is 1 + 3 * (1 + 6) = 22 graphics. Each loop tests the quota again, so the
      // last panel is cut short: 166 is seven full panels plus 12 graphics.
      while (made - start < quota) {
        RectTransform* panel = box(cgo->transform());
        for (int r = 0; r < 3 && made - start < quota; ++r) {
          RectTransform* row = box(panel);
          for (int i = 0; i < 6 && made - start < quota; ++i) box(row);
        }
      }
    }
    engine->Step(0.0625);
    // The flat side gets the same rects as screen boxes, numbered in the same pre-order.
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
      std::vector<Graphic*> graphics;
      Graphic::CollectCanvasGraphics(canvas, graphics);
      // Skips the six letters of "Canvas", so "Canvas2" gives 2. Taking the index from the name
      // makes it independent of the order in which the canvases are found; a name without digits
      // there would make stoi throw.
      const int index = std::stoi(canvas->gameObject()->name.substr(6));
      for (std::size_t d = 0; d < graphics.size(); ++d) {
        // Corners 0 and 2 are diagonal opposites, enough for a box because nothing here is
        // rotated. World coordinates are used directly as screen pixels.
        const auto corners = graphics[d]->rectTransform()->GetWorldCorners();
        flat.push_back({Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y),
                        canvas->sortingOrder(), index, static_cast<int>(d)});
      }
    }
    for (int i = 0; i < kPoints; ++i) points.emplace_back(x(rng), y(rng));
  }
};

// Built on the first call and then shared, so both benchmarks see the same boxes and points. Each
// calls it before its timed loop, which keeps the setup out of the measurement.
World& TheWorld() {
  static World world;
  return world;
}

void BM_FlatRectsSorted(benchmark::State& state) {
  World& w = TheWorld();
  // Lives outside the loops: clear() keeps the capacity, so allocations stop once the largest hit
  // list has been seen.
  std::vector<FlatHit> hits;
  for (auto _ : state) {
    // Starts again in each iteration, so the counter is the hits of one pass over the 256 points,
    // whatever the iteration count.
    std::size_t total = 0;
    for (const Vector2& p : w.points) {
      hits.clear();
      for (const FlatGraphic& g : w.flat)
        if (g.screen.Contains(p)) hits.push_back({g.sortingOrder, g.canvas, g.depth});
      // Topmost first, with each key descending. Hits (order 0, canvas 0, depth 5), (2, 1, 3) and
      // (0, 2, 1) come out as (2, 1, 3), (0, 2, 1), (0, 0, 5).
      std::stable_sort(hits.begin(), hits.end(), [](const FlatHit& a, const FlatHit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvas != b.canvas) return a.canvas > b.canvas;
        return a.depth > b.depth;
      });
      total += hits.size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["hits"] = static_cast<double>(total);
  }
}
BENCHMARK(BM_FlatRectsSorted);

void BM_RaycastAll(benchmark::State& state) {
  World& w = TheWorld();
  PointerEventData data(w.system);
  std::vector<RaycastResult> results;
  for (auto _ : state) {
    std::size_t total = 0;
    for (const Vector2& p : w.points) {
      data.position = p;
      // The results vector is not cleared here, so the count below relies on RaycastAll replacing
      // its contents instead of appending.
      w.system->RaycastAll(data, results);
      total += results.size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["hits"] = static_cast<double>(total);
  }
}
BENCHMARK(BM_RaycastAll);

}  // namespace

int main(int argc, char** argv) {
  // These strings repeat the names that BENCHMARK registers; renaming a function means changing
  // them too.
  return benchratio::Main(argc, argv, {{"BM_RaycastAll", "BM_FlatRectsSorted", 2.0}});
}
