// One HorizontalScrollPage glide frame over 50 pages, then the 50 pages' world rectangles read back, against
// the same lerp, content offset, anchor, pivot and matrix arithmetic inline over arrays (target: at most 2x).
// Both sides turn toward the other end every frame, so every frame moves the content.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/UiTypes.h"
#include "ui/widgets/HorizontalScrollPage.h"

namespace {

using namespace engine;

// Times one glide frame of a 50-page horizontal pager plus reading back every page's world
// rectangle, and compares it with the same arithmetic done over plain arrays. World builds the
// real hierarchy, lets it settle for four frames, then copies out the numbers the inline loops
// need. After that the two sides move separately: the engine moves its own content, while the
// inline loops change only contentX. Main checks that the starting positions agree, then reports
// the pager against both inline versions.
constexpr int kPages = 50;
constexpr float kPageWidth = 800;
constexpr float kHeight = 400;
constexpr double kDt = 1.0 / 60;

struct World {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "hunt-bench-pagedscroll";
  std::unique_ptr<Engine> engine;
  HuntGame::HorizontalScrollPage* pager = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<RectTransform*> items;

  // The flat side: the view's matrix, the content's rectangle terms and each child's.
  Matrix4x4 viewToWorld;
  // viewMin and contentAnchorRef are points in the view's local space. The content's pivot lies at
  // contentAnchorRef plus (contentX, contentY).
  Vector2 viewMin, contentAnchorRef, contentPivot, contentSize;
  // contentX is the only one of these values the benchmarks change, and both inline benchmarks
  // share it, so the second starts where the first stopped.
  float contentX = 0, contentY = 0, hidden = 0;
  std::vector<Vector2> childPos, childSize, childPivot, childAnchor;
  Quaternion contentRotation;
  Vector3 contentScale;
  std::vector<Quaternion> childRotation;
  std::vector<Vector3> childScale;

  World() {
    std::filesystem::create_directories(dir);
    engine = std::make_unique<Engine>(EngineOptions{dir, dir, dir, 1});
    Screen::SetResolution(1080, 1920);
    GameObject* c = GameObject::CreateUI("Canvas");
    c->AddComponent<Canvas>();
    GameObject* view = GameObject::CreateUI("View");
    auto* viewRt = RectTransform::Of(view->transform());
    viewRt->SetParent(c->transform(), false);
    viewRt->SetSizeDelta({kPageWidth, kHeight});
    view->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    // Only x glides, so contentY can stay a constant in the inline loops.
    scroll->SetVertical(false);
    GameObject* content = GameObject::CreateUI("Content");
    auto* contentRt = RectTransform::Of(content->transform());
    contentRt->SetParent(viewRt, false);
    contentRt->SetSizeDelta({kPageWidth * kPages, kHeight});
    scroll->SetContent(contentRt);
    for (int i = 0; i < kPages; ++i) {
      GameObject* item = GameObject::CreateUI("Item");
      auto* rt = RectTransform::Of(item->transform());
      rt->SetParent(contentRt, false);
      rt->SetSizeDelta({kPageWidth, kHeight});
      item->AddComponent<Image>();
      items.push_back(rt);
    }
    pager = view->AddComponent<HuntGame::HorizontalScrollPage>();
    for (int i = 0; i < 4; ++i) engine->Step(kDt);  // the jump to page 0 and the children's layout

    // The copies below are taken after the steps above; taken earlier, they could miss the settled
    // layout and the inline side would start elsewhere.
    viewToWorld = viewRt->localToWorldMatrix();
    const Rect vr = viewRt->rect();
    viewMin = {vr.x, vr.y};
    contentPivot = contentRt->pivot();
    contentSize = contentRt->rect().size();
    // Anchor reference point of the content inside the view (anchors at a point).
    contentAnchorRef = {vr.x + vr.width * contentRt->anchorMin().x, vr.y + vr.height * contentRt->anchorMin().y};
    contentX = contentRt->anchoredPosition().x;
    contentY = contentRt->anchoredPosition().y;
    // The distance the content can travel: 50 pages of 800 are 40,000 wide, less the 800 in view,
    // which leaves 39,200. The inline loops divide by it, so there must be more than one page.
    hidden = contentSize.x - vr.width;
    contentRotation = contentRt->localRotation();
    contentScale = contentRt->localScale();
    for (RectTransform* rt : items) {
      childPos.push_back(rt->anchoredPosition());
      childSize.push_back(rt->rect().size());
      childPivot.push_back(rt->pivot());
      // Only the minimum anchor is kept, which is enough while each page's two anchors coincide.
      childAnchor.push_back(rt->anchorMin());
      childRotation.push_back(rt->localRotation());
      childScale.push_back(rt->localScale());
    }
  }
};

World& TheWorld() {
  // Built on the first call, which main makes after registering the types, and then shared by
  // every benchmark.
  static World world;
  return world;
}

void BM_InlineGlide(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<std::array<float, 4>> rects(kPages);
  float target = 1;
  // Comes to 15/60 = 0.25, so each frame covers a quarter of the remaining way to the target.
  const float t = Mathf::Clamp01(static_cast<float>(kDt) * 15);
  for (auto _ : state) {
    target = target == 1 ? 0 : 1;
    // The content's left edge in view space: the pivot's x less the part of the width that lies
    // left of the pivot.
    const float contentMinX = w.contentAnchorRef.x + w.contentX - w.contentPivot.x * w.contentSize.x;
    // Normalized scroll position: 0 when the left edges of content and view meet, 1 when the
    // content has moved 39,200 to the left.
    const float pos = (w.viewMin.x - contentMinX) / w.hidden;
    // From 0 toward 1 this gives 0.25, and the next frame toward 0 gives 0.1875. With the target
    // flipping every frame the position settles into swinging between about 0.43 and 0.57, so it
    // never comes to rest at an end.
    const float next = Mathf::Lerp(pos, target, t);
    // Shifts contentX by as much as the left edge must move to reach viewMin.x - next * hidden.
    // Going from 0 to 0.25 moves it 9,800 to the left.
    const float moved = w.contentX + (w.viewMin.x - next * w.hidden) - contentMinX;
    // Skips shifts of 0.01 or less. Once settled, each frame moves the content by about 5,600, far
    // above that.
    if (std::fabs(w.contentX - moved) > 0.01f) w.contentX = moved;
    // The content's and each child's local matrix from position, rotation and scale, composed with the
    // view's, as a hierarchy of general transforms needs.
    const Vector3 origin{w.contentAnchorRef.x + w.contentX, w.contentAnchorRef.y + w.contentY, 0};
    const Matrix4x4 contentToWorld = w.viewToWorld * Matrix4x4::TRS(origin, w.contentRotation, w.contentScale);
    // The content's lower-left corner measured from its own pivot, because the pivot is the origin
    // of its local space.
    const Vector2 rectMin{-w.contentPivot.x * w.contentSize.x, -w.contentPivot.y * w.contentSize.y};
    for (int i = 0; i < kPages; ++i) {
      // The page's pivot in content space: the lower-left corner, plus the anchor's share of the
      // content's size, plus the page's anchored position.
      const Vector3 local{rectMin.x + w.childAnchor[i].x * w.contentSize.x + w.childPos[i].x,
                          rectMin.y + w.childAnchor[i].y * w.contentSize.y + w.childPos[i].y, 0};
      const Matrix4x4 m = contentToWorld * Matrix4x4::TRS(local, w.childRotation[i], w.childScale[i]);
      const Vector2 min{-w.childPivot[i].x * w.childSize[i].x, -w.childPivot[i].y * w.childSize[i].y};
      // Two opposite corners are enough for the stored rectangle: a is the lower left and b the
      // upper right, matching corners 0 and 2 on the engine side.
      const Vector3 a = m.MultiplyPoint3x4({min.x, min.y, 0});
      const Vector3 b = m.MultiplyPoint3x4({min.x + w.childSize[i].x, min.y + w.childSize[i].y, 0});
      rects[i] = {a.x, a.y, b.x, b.y};
    }
    benchmark::DoNotOptimize(rects.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlineGlide);

// Informative: the same with the translation-only shortcut this particular hierarchy allows.
void BM_InlineGlideTranslationOnly(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<std::array<float, 4>> rects(kPages);
  float target = 1;
  const float t = Mathf::Clamp01(static_cast<float>(kDt) * 15);
  for (auto _ : state) {
    target = target == 1 ? 0 : 1;
    const float contentMinX = w.contentAnchorRef.x + w.contentX - w.contentPivot.x * w.contentSize.x;
    const float pos = (w.viewMin.x - contentMinX) / w.hidden;
    const float next = Mathf::Lerp(pos, target, t);
    const float moved = w.contentX + (w.viewMin.x - next * w.hidden) - contentMinX;
    if (std::fabs(w.contentX - moved) > 0.01f) w.contentX = moved;
    // Content origin in view space, then each child's corners through the view's matrix.
    const Vector2 origin{w.contentAnchorRef.x + w.contentX, w.contentAnchorRef.y + w.contentY};
    // From here on offsets are simply added instead of building matrices. That is right only while
    // the content and the pages have no rotation and a scale of 1; otherwise the matrix version
    // above is the one to use.
    const Vector2 contentLeftBottom{origin.x - w.contentPivot.x * w.contentSize.x,
                                    origin.y - w.contentPivot.y * w.contentSize.y};
    for (int i = 0; i < kPages; ++i) {
      const Vector2 anchor{contentLeftBottom.x + w.childAnchor[i].x * w.contentSize.x,
                           contentLeftBottom.y + w.childAnchor[i].y * w.contentSize.y};
      // The page's lower-left corner in view space, with its pivot offset already taken off, so
      // only the view's matrix is left to apply.
      const Vector2 min{anchor.x + w.childPos[i].x - w.childPivot[i].x * w.childSize[i].x,
                        anchor.y + w.childPos[i].y - w.childPivot[i].y * w.childSize[i].y};
      const Vector3 a = w.viewToWorld.MultiplyPoint3x4({min.x, min.y, 0});
      const Vector3 b = w.viewToWorld.MultiplyPoint3x4({min.x + w.childSize[i].x, min.y + w.childSize[i].y, 0});
      rects[i] = {a.x, a.y, b.x, b.y};
    }
    benchmark::DoNotOptimize(rects.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlineGlideTranslationOnly);

// The inline side must read what the engine reads: one frame each from the same start, compared.
void CheckSameRects(World& w) {
  // Must run before any benchmark: contentX still holds the value copied from the engine, and
  // later the two sides move on their own.
  const float contentMinX = w.contentAnchorRef.x + w.contentX - w.contentPivot.x * w.contentSize.x;
  const Vector2 leftBottom{contentMinX, w.contentAnchorRef.y + w.contentY - w.contentPivot.y * w.contentSize.y};
  for (int i = 0; i < kPages; ++i) {
    const Vector2 anchor{leftBottom.x + w.childAnchor[i].x * w.contentSize.x, leftBottom.y + w.childAnchor[i].y * w.contentSize.y};
    const Vector3 a = w.viewToWorld.MultiplyPoint3x4({anchor.x + w.childPos[i].x - w.childPivot[i].x * w.childSize[i].x,
                                                      anchor.y + w.childPos[i].y - w.childPivot[i].y * w.childSize[i].y, 0});
    const Vector3 e = w.items[i]->GetWorldCorners()[0];
    // Allows half a unit of difference on each axis. The first page beyond that is printed and the
    // check ends, but the benchmarks still run.
    if (std::fabs(a.x - e.x) > 0.5f || std::fabs(a.y - e.y) > 0.5f) {
      std::printf("mismatch at page %d: inline (%g, %g), engine (%g, %g)\n", i, a.x, a.y, e.x, e.y);
      return;
    }
  }
}

void BM_PagerGlide(benchmark::State& state) {
  World& w = TheWorld();
  std::vector<std::array<float, 4>> rects(kPages);
  int target = kPages - 1;
  for (auto _ : state) {
    // Starts at the last page and flips first, so the pages go 0, 49, 0, in step with the inline
    // targets 0, 1, 0.
    target = target == 0 ? kPages - 1 : 0;
    w.pager->NormalSmootingTurningTo(target);
    // Called directly rather than through Engine::Step, so the rest of an engine frame is not
    // timed.
    w.pager->Update();
    for (int i = 0; i < kPages; ++i) {
      const auto corners = w.items[i]->GetWorldCorners();
      rects[i] = {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
    benchmark::DoNotOptimize(rects.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PagerGlide);

}  // namespace

int main(int argc, char** argv) {
  HuntGame::RegisterUiTypes();
  CheckSameRects(TheWorld());
  // The same pager time is used for both ratios; BM_InlineGlide does the general matrix work and
  // is the stricter match for a hierarchy.
  return benchratio::Main(argc, argv, {{"BM_PagerGlide", "BM_InlineGlide", 2.0}, {"BM_PagerGlide", "BM_InlineGlideTranslationOnly", 2.0}});
}
