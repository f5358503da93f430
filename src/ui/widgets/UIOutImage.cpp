/*
 * Draws a filled rectangle with a rounded hole in it and lets the same triangles decide where a
 * tap counts. The corners of both rectangles are worked out in this object's local space, on
 * waking and, if asked, on each update. The mesh is built from those stored corners, so they must
 * be refreshed before the graphic is marked dirty.
 */
#include "ui/widgets/UIOutImage.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/VertexHelper.h"

namespace HuntGame {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void UIOutImage::Awake() {
  Super::Awake();
  outer_trans = engine::RectTransform::Of(transform());
  ComputeCorners();
}

void UIOutImage::Update() {
  if (!realtimeRefresh) return;
  ComputeCorners();
  SetAllDirty();
}

// If either transform is missing, the corners keep their last values. The inner bounds are taken
// relative to the outer transform, so the target may sit elsewhere in the hierarchy.
void UIOutImage::ComputeCorners() {
  engine::RectTransform* inner = inner_trans.Get();
  engine::RectTransform* outer = outer_trans.Get();
  if (inner == nullptr || outer == nullptr) return;
  const engine::Bounds b = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(*outer, *inner);
  inner_rt = Vector2(b.max().x, b.max().y);
  inner_lb = Vector2(b.min().x, b.min().y);
  const engine::Rect r = outer->rect();
  outer_rt = Vector2(r.xMax(), r.yMax());
  outer_lb = Vector2(r.x, r.y);
}

void UIOutImage::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const float w = std::fabs(inner_lb.x - inner_rt.x);
  const float h = std::fabs(inner_lb.y - inner_rt.y);
  // Radius is a divisor of the hole's width, not a length: a width of 200 with Radius 10 gives
  // corners of 20, and larger values give sharper corners. The result is capped at half the width.
  if (Radius < 0) Radius = 0;
  // Radius 0 divides to infinity: the radius is then half the width.
  float r = engine::Mathf::Min(w / Radius, w / 2);
  if (ShowHollowOut) r = engine::Mathf::Max(r, 0.0f);
  if (TriangleNum < 1) TriangleNum = 1;

  engine::UIVertex vert = engine::UIVertex::simpleVert;
  vert.color = engine::Color32(m_Color);
  auto add = [&](Vector2 p, bool withUv) {
    vert.position = Vector3(p.x, p.y, 0);
    // A zero-size hole gives the centre of the texture rather than NaN.
    vert.uv0 = withUv ? Vector4(w != 0 ? p.x / w + 0.5f : 0.5f, h != 0 ? p.y / h + 0.5f : 0.5f, 0, 0) : Vector4();
    vh.AddVert(vert);
  };
  // The index lists below rely on this order: 0 to 3 are the outer corners and 4 to 7 the inner
  // ones, both from left bottom through left top.
  add(outer_lb, false);
  add({outer_lb.x, outer_rt.y}, false);
  add(outer_rt, false);
  add({outer_rt.x, outer_lb.y}, false);
  add(inner_lb, false);
  add({inner_lb.x, inner_rt.y}, false);
  add(inner_rt, false);
  add({inner_rt.x, inner_lb.y}, false);

  if (!ShowHollowOut) {
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
    return;
  }
  static constexpr int kFrame[8][3] = {{0, 1, 4}, {1, 4, 5}, {1, 5, 2}, {2, 5, 6},
                                       {2, 6, 3}, {6, 3, 7}, {4, 7, 3}, {0, 4, 3}};
  for (const auto& t : kFrame) vh.AddTriangle(t[0], t[1], t[2]);

  const Vector2 lb = inner_lb, rt = inner_rt;
  struct Corner {
    Vector2 point, centre, arcStart;
    float startAngle;
  };
  // Each arcStart is the point at startAngle on the circle around centre; from there the arc runs
  // a quarter turn counter-clockwise.
  const Corner corners[4] = {
      {lb, {lb.x + r, lb.y + r}, {lb.x, lb.y + r}, 3.1415927f},
      {{lb.x, rt.y}, {lb.x + r, rt.y - r}, {lb.x + r, rt.y}, 1.5707964f},
      {rt, {rt.x - r, rt.y - r}, {rt.x, rt.y - r}, 0.0f},
      {{rt.x, lb.y}, {rt.x - r, lb.y + r}, {rt.x - r, lb.y}, 4.712389f},
  };
  // A fan from the hole's sharp corner to the arc fills what the rounding cuts off. Six triangles
  // make steps of 15 degrees and 8 vertices per corner.
  for (const Corner& c : corners) {
    const int ci = vh.currentVertCount();
    const int n = ci + 1;
    add(c.point, true);
    add(c.arcStart, true);
    for (int k = 1; k <= TriangleNum; ++k) {
      const float angle = c.startAngle + static_cast<float>(k) * (1.5707964f / static_cast<float>(TriangleNum));
      add({c.centre.x + r * std::cos(angle), c.centre.y + r * std::sin(angle)}, true);
      vh.AddTriangle(ci, n + k - 1, n + k);
    }
  }
}

bool UIOutImage::IsRaycastLocationValid(const Vector2& screenPoint, engine::Camera* eventCamera) {
  auto* rt = engine::RectTransform::Of(transform());
  Vector2 p;
  if (rt == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, p))
    return false;
  // A pending change is built first, so the test does not use outdated triangles.
  if (verticesDirty()) Rebuild();
  const engine::UIMesh& m = mesh();
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const Vector3& a = m.vertices[m.triangles[i]].position;
    const Vector3& b = m.vertices[m.triangles[i + 1]].position;
    const Vector3& c = m.vertices[m.triangles[i + 2]].position;
    const float d1 = cross({a.x, a.y}, {b.x, b.y}, p);
    const float d2 = cross({b.x, b.y}, {c.x, c.y}, p);
    const float d3 = cross({c.x, c.y}, {a.x, a.y}, p);
    // Both windings must pass, since the frame's triangles mix them. A point on an edge gives a
    // zero, which sets neither flag, and still counts as inside.
    const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    // Degenerate triangles (all zero) hold no point.
    if (!(hasNeg && hasPos) && (hasNeg || hasPos)) return true;
  }
  return false;
}

}  // namespace HuntGame
