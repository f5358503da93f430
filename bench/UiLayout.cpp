// A full layout pass (LayoutRebuilder::ForceRebuildLayoutImmediate) over 511 RectTransforms: a vertical group
// of 10 panels, each a vertical group of 10 rows, each a vertical group of an image, a text, an image and a
// text. The flat reference computes the same sizes and rects from arrays of anchors, pivots, preferred sizes
// and the groups' padding and spacing. Target: at most 5x. The second pass has an unrelated transform moved
// before each rebuild, as in a frame where anything else moved: the layout then cannot trust that no
// rectangle was written since its last pass, and checks each one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

constexpr int kPanels = 10;
constexpr int kRows = 10;
constexpr float kWidth = 1080.0f;
constexpr float kSpacing = 4.0f;
constexpr int kPad = 6;

RectTransform* MakeUI(const std::string& name, RectTransform* parent) {
  auto* rt = static_cast<RectTransform*>(engine::GameObject::CreateUI(name)->transform());
  if (parent != nullptr) rt->SetParent(parent, false);
  return rt;
}

engine::VerticalLayoutGroup* MakeGroup(RectTransform* rt) {
  auto* g = rt->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  g->SetPadding({kPad, kPad, kPad, kPad});
  g->SetSpacing(kSpacing);
  g->SetChildForceExpandHeight(false);
  return g;
}

// The flat tree: node 0 is the root; children of a node are contiguous.
struct Flat {
  std::vector<int> first, count;       // children
  std::vector<float> prefW, prefH;     // leaves: given; groups: computed
  std::vector<bool> group;
  std::vector<Vector2> anchorMin, anchorMax, pivot, size, anchored;
  std::vector<engine::Rect> rect;
};

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-uilayout";
  std::unique_ptr<engine::Engine> engine;
  RectTransform* root = nullptr;
  RectTransform* other = nullptr;  // outside the layout
  std::vector<RectTransform*> nodes;  // in the flat order
  Flat flat;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{dir, dir, dir, 1});
    auto sprite = std::make_shared<engine::Sprite>(48, 40);
    auto font = engine::Font::Named("Arial");
    other = MakeUI("Other", nullptr);
    root = MakeUI("Root", nullptr);
    root->SetSizeDelta(Vector2(kWidth, 16000));  // taller than the content: nothing is squeezed
    MakeGroup(root);
    // Breadth-first, so that each node's children are contiguous in the flat arrays.
    nodes.push_back(root);
    Add(-1, true, 0, 0);
    std::vector<int> panels;
    for (int p = 0; p < kPanels; ++p) {
      RectTransform* panel = MakeUI("Panel", root);
      MakeGroup(panel);
      panels.push_back(Push(panel, true, 0, 0));
    }
    SetChildren(0, panels);
    std::vector<std::vector<int>> rowsOf(kPanels);
    for (int p = 0; p < kPanels; ++p)
      for (int r = 0; r < kRows; ++r) {
        RectTransform* row = MakeUI("Row", nodes[panels[p]]);
        MakeGroup(row);
        rowsOf[p].push_back(Push(row, true, 0, 0));
      }
    for (int p = 0; p < kPanels; ++p) {
      SetChildren(panels[p], rowsOf[p]);
      for (int r = 0; r < kRows; ++r) {
        const int rowIndex = rowsOf[p][r];
        std::vector<int> leaves;
        for (int k = 0; k < 4; ++k) {
          RectTransform* leaf = MakeUI("Leaf", nodes[rowIndex]);
          if (k % 2 == 0) {
            leaf->gameObject()->AddComponent<engine::Image>()->SetSprite(sprite);
            leaves.push_back(Push(leaf, false, 48, 40));
          } else {
            auto* text = leaf->gameObject()->AddComponent<engine::Text>();
            text->SetFont(font);
            text->SetFontSize(20);
            text->SetText("Item " + std::to_string(p * kRows + r));
            leaves.push_back(Push(leaf, false, text->preferredWidth(), 20));
          }
        }
        SetChildren(rowIndex, leaves);
      }
    }
    for (RectTransform* rt : nodes) {
      flat.anchorMin.push_back(rt->anchorMin());
      flat.anchorMax.push_back(rt->anchorMax());
      flat.pivot.push_back(rt->pivot());
      flat.size.push_back(rt->sizeDelta());
      flat.anchored.push_back(rt->anchoredPosition());
    }
    flat.rect.resize(nodes.size());
    engine->Step(0.125);
  }

  void Add(int, bool group, float w, float h) {
    flat.first.push_back(0);
    flat.count.push_back(0);
    flat.prefW.push_back(w);
    flat.prefH.push_back(h);
    flat.group.push_back(group);
  }
  int Push(RectTransform* rt, bool group, float w, float h) {
    nodes.push_back(rt);
    Add(0, group, w, h);
    return static_cast<int>(nodes.size()) - 1;
  }
  void SetChildren(int node, const std::vector<int>& kids) {
    flat.first[node] = kids.front();
    flat.count[node] = static_cast<int>(kids.size());
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// Bottom-up preferred sizes, then top-down sizes, anchored positions and rects: the groups' rules with
// control on, width forced and height not.
void FlatLayout(Flat& f) {
  const int n = static_cast<int>(f.first.size());
  for (int i = n - 1; i >= 0; --i) {
    if (!f.group[i]) continue;
    float w = 0.0f, h = 0.0f;
    for (int c = f.first[i]; c < f.first[i] + f.count[i]; ++c) {
      w = std::max(w, f.prefW[c]);
      h += f.prefH[c] + kSpacing;
    }
    f.prefW[i] = w + 2 * kPad;
    f.prefH[i] = h - kSpacing + 2 * kPad;
  }
  for (int i = 0; i < n; ++i) {
    if (f.group[i]) {
      const float inner = f.size[i].x - 2 * kPad;
      float y = static_cast<float>(kPad);
      for (int c = f.first[i]; c < f.first[i] + f.count[i]; ++c) {
        f.anchorMin[c] = Vector2(0, 1);
        f.anchorMax[c] = Vector2(0, 1);
        f.size[c] = Vector2(inner, f.prefH[c]);
        f.anchored[c] = Vector2(kPad + inner * f.pivot[c].x, -y - f.prefH[c] * (1.0f - f.pivot[c].y));
        y += f.prefH[c] + kSpacing;
      }
    }
    const Vector2 size = f.size[i];  // the anchors coincide: the size is the size delta
    f.rect[i] = engine::Rect(-f.pivot[i].x * size.x, -f.pivot[i].y * size.y, size.x, size.y);
  }
}

void BM_FlatLayout(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    FlatLayout(w.flat);
    benchmark::DoNotOptimize(w.flat.rect.back());
  }
}
BENCHMARK(BM_FlatLayout);

void BM_LayoutPass(benchmark::State& state) {
  World& w = TheWorld();
  float check = 0.0f;
  for (auto _ : state) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(w.root);
    for (RectTransform* rt : w.nodes) check += rt->rect().height;
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_LayoutPass);

void BM_LayoutPassOtherMoved(benchmark::State& state) {
  World& w = TheWorld();
  float check = 0.0f;
  float x = 0.0f;
  for (auto _ : state) {
    x = x == 0.0f ? 1.0f : 0.0f;
    w.other->SetAnchoredPosition(Vector2(x, 0.0f));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(w.root);
    for (RectTransform* rt : w.nodes) check += rt->rect().height;
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_LayoutPassOtherMoved);

}  // namespace

int main(int argc, char** argv) {
  // Both sides must agree before the timing means anything.
  World& w = TheWorld();
  FlatLayout(w.flat);
  int wrong = 0;
  for (std::size_t i = 0; i < w.nodes.size(); ++i) {
    const engine::Rect a = w.nodes[i]->rect(), b = w.flat.rect[i];
    const Vector2 p = w.nodes[i]->anchoredPosition(), q = w.flat.anchored[i];
    if (std::abs(a.width - b.width) > 1e-3f || std::abs(a.height - b.height) > 1e-3f ||
        std::abs(p.x - q.x) > 1e-3f || std::abs(p.y - q.y) > 1e-3f)
    {
      if (wrong < 3)
        std::printf("node %zu: %g x %g at (%g, %g), flat %g x %g at (%g, %g)\n", i, a.width, a.height, p.x, p.y,
                    b.width, b.height, q.x, q.y);
      ++wrong;
    }
  }
  std::printf("UiLayout: %zu rect transforms, %d differ from the flat reference\n", w.nodes.size(), wrong);
  if (wrong != 0) return 1;
  return benchratio::Main(argc, argv,
                          {{"BM_LayoutPass", "BM_FlatLayout", 5.0}, {"BM_LayoutPassOtherMoved", "BM_FlatLayout", 5.0}});
}
