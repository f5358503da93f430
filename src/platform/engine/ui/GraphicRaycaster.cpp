/*
 * Answers pointer queries from a cached, flattened copy of the canvas's hierarchy. Rebuild fills
 * m_Groups and m_Entries through Collect, and Raycast renews them when the transform stamp,
 * behaviour serial or camera differs. A query first gathers geometric hits from the entries, then
 * runs the validity tests, since those may change the hierarchy. Entries hold raw pointers and are
 * read only before these tests; m_Hits carries checked handles across them. Results are appended,
 * and those already in the caller's list stay untouched.
 */
#include "platform/engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
  const Canvas* c = canvas();
  return c != nullptr ? c->sortingOrder() : 0;
}

// The group index is passed by value, so a group found here applies to this object and its subtree
// but not to siblings. The depth counter is passed by reference and runs on through the whole
// walk, giving the same numbering as Graphic::depth.
void GraphicRaycaster::Collect(Transform* t, const Canvas* canvas, bool top, int group, int& depth) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  const auto& components = go->components();
  if (!top)
    for (const auto& c : components)
      if (c->IsA<Canvas>() && static_cast<Canvas*>(c.get())->isActiveAndEnabled()) return;
  for (const auto& c : components)
    if (c->IsA<CanvasGroup>() && static_cast<CanvasGroup*>(c.get())->isActiveAndEnabled()) {
      m_Groups.push_back({static_cast<const CanvasGroup*>(c.get()), group});
      group = static_cast<int>(m_Groups.size()) - 1;
    }
  for (const auto& c : components) {
    if (!c->IsA<Graphic>()) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g->isActiveAndEnabled()) continue;
    const RectTransform* rt = g->rectTransform();
    bool filtered = false;
    // Disabled filters count as well. The flag only picks the slower path in Raycast, where
    // Graphic::Raycast checks whether each filter is enabled.
    for (const Transform* up = t; up != nullptr && !filtered; up = up->parent())
      for (const auto& comp : up->gameObject()->components())
        if (dynamic_cast<const IRaycastFilter*>(comp.get()) != nullptr) filtered = true;
    Entry e{g, depth++, group, filtered, rt->worldToLocalMatrix(), rt->position(), rt->rotation() * Vector3::back(), rt->rect(),
            Rect()};
    const auto corners = rt->GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& p : corners) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    e.screenBox = Rect::MinMaxRect(x0, y0, x1, y1);
    m_Entries.push_back(e);
  }
  for (Transform* child : t->children()) Collect(child, canvas, false, group, depth);
}

void GraphicRaycaster::Rebuild(const Canvas* canvas, Camera* cam) {
  m_Entries.clear();
  m_Groups.clear();
  // Groups above the canvas count too, outermost first.
  std::vector<const CanvasGroup*> above;
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->IsA<CanvasGroup>() && static_cast<CanvasGroup*>(c.get())->isActiveAndEnabled())
        above.push_back(static_cast<const CanvasGroup*>(c.get()));
  int group = -1;
  // Walked backwards because the list was filled from the nearest parent outwards, and a group
  // needs the index of its enclosing group, which must already be in m_Groups.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    m_Groups.push_back({*it, group});
    group = static_cast<int>(m_Groups.size()) - 1;
  }
  int depth = 0;
  Collect(transform(), canvas, true, group, depth);
  // Raycast compares these values at the next query. m_Built is kept apart from them because a
  // first query could otherwise match the initial values.
  m_Stamp = Transform::latestStamp();
  Engine* engine = Engine::Current();
  m_Serial = engine != nullptr ? engine->behaviourStateSerial() : 0;
  m_Camera = cam;
  m_Built = true;
}

// Recursion ends because a parent's index is smaller than its child's. If group 0 does not block
// raycasts and group 1 inside it does, group 1 is still blocked through its parent, unless it has
// ignoreParentGroups set. Answers are kept in m_GroupBlocked, so each group is worked out once per
// query.
bool GraphicRaycaster::Blocked(int group) {
  if (group < 0) return false;
  signed char& known = m_GroupBlocked[static_cast<std::size_t>(group)];
  if (known >= 0) return known != 0;
  const Group& g = m_Groups[static_cast<std::size_t>(group)];
  const bool blocked = !g.group->blocksRaycasts || (!g.group->ignoreParentGroups && Blocked(g.parent));
  known = blocked ? 1 : 0;
  return blocked;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
  const Canvas* c = canvas();
  if (c == nullptr || !c->isActiveAndEnabled()) return;
  Camera* cam = c->eventCamera();
  Engine* engine = Engine::Current();
  if (!m_Built || m_Stamp != Transform::latestStamp() || m_Camera != cam ||
      (engine != nullptr && m_Serial != engine->behaviourStateSerial()))
    Rebuild(c, cam);
  // Cleared for each query, since group fields can change without making the cache stale.
  m_GroupBlocked.assign(m_Groups.size(), -1);

  const Vector2 point = eventData.position;
  Vector3 origin(point.x, point.y, 0.0f);
  Vector3 direction = Vector3::forward();
  Vector3 camPos = Vector3::zero();
  if (cam != nullptr) {
    const Ray ray = cam->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
    origin = ray.origin;
    direction = ray.direction;
    camPos = cam->transform()->position();
  }
  const int order = c->sortingOrder();
  // Filters run code that may change the hierarchy: hits are gathered first, the cache is not walked after.
  const std::size_t first = resultAppendList.size();
  m_Hits.clear();
  m_HitFiltered.clear();
  for (const Entry& e : m_Entries) {
    // The box lies in world x and y, which match screen positions only without a camera, where the
    // ray runs straight along z.
    if (cam == nullptr && !e.screenBox.Contains(point)) continue;
    if (!e.graphic->raycastTarget() || Blocked(e.group)) continue;
    // The same carry onto the rectangle's plane as RectTransformUtility::RectangleContainsScreenPoint.
    const float denom = Vector3::Dot(direction, e.normal);
    // The ray runs nearly parallel to the rectangle's plane, and dividing would give a huge or
    // infinite distance.
    if (std::fabs(denom) < 1e-6f) continue;
    const float t = Vector3::Dot(e.position - origin, e.normal) / denom;
    // The plane lies behind the ray's origin. Without a camera a negative t is kept: an unrotated
    // graphic at z = -5 gives t = -5 and can still be hit.
    if (cam != nullptr && t < 0.0f) continue;
    const Vector3 world = origin + direction * t;
    // Tested in local space, so rotation and scale need no special handling; points on the edge
    // count as hits.
    const Vector3 local = e.worldToLocal.MultiplyPoint3x4(world);
    if (local.x < e.rect.xMin() || local.x > e.rect.xMax() || local.y < e.rect.yMin() || local.y > e.rect.yMax())
      continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(e.graphic->gameObject());
    r.module = Ref<BaseRaycaster>(this);
    r.depth = e.depth;
    r.sortingOrder = order;
    r.screenPosition = point;
    r.worldPosition = world;
    r.distance = cam != nullptr ? Vector3::Distance(camPos, world) : 0.0f;
    resultAppendList.push_back(r);
    m_Hits.emplace_back(e.graphic);
    m_HitFiltered.push_back(e.filtered);
  }
  // The validity filters last, through handles: one may destroy or switch off another graphic.
  std::size_t kept = first;
  // Packs the kept hits in place. With first = 2 and three hits of which the second is refused,
  // index 4 moves to 3 and the list is cut to 4 entries.
  for (std::size_t i = first; i < resultAppendList.size(); ++i) {
    Graphic* g = m_Hits[i - first].Get();
    if (g == nullptr || !g->isActiveAndEnabled()) continue;
    const bool valid = m_HitFiltered[i - first] ? g->Raycast(point, cam) : g->IsRaycastLocationValid(point, cam);
    if (!valid) continue;
    resultAppendList[kept++] = resultAppendList[i];
  }
  resultAppendList.resize(kept);
}

void GraphicRaycaster::RegisterType() { ComponentTypes::Register<GraphicRaycaster>("engine.GraphicRaycaster"); }

}  // namespace engine
