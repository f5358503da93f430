/*
 * Carries out the untyped transform helpers: walks over children, a queue-based search, raycasts
 * and renderer switching. The plain collider searches hand over to the header's templates with T
 * set to Transform, while the short raycast and hit-test overloads fill in a direction or point
 * and call the longer ones. Apart from two constant predicates nothing is kept between calls. The
 * receiver is dereferenced without a test, so it must not be null.
 */
#include "util/SceneObjectExtension.h"

#include <deque>

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/render/Renderer.h"

namespace HuntGame {

using engine::Transform;

namespace {

// Handles the renderers on self, then recurses into the children in index order. The active test
// is made on a child before descending, so the receiver's own flag is not looked at and an
// inactive receiver is still processed.
template <class Apply>
void ForEachRenderer(Transform* self, const Apply& apply) {
  for (engine::Renderer* r : self->gameObject()->GetComponents<engine::Renderer>()) apply(*r);
  for (int i = 0; i < self->childCount(); ++i) {
    Transform* child = self->GetChild(i);
    // The child's own flag is used because activity in the hierarchy would be false for every
    // descendant of an inactive receiver and end the walk at the first level.
    if (child->gameObject()->activeSelf()) ForEachRenderer(child, apply);
  }
}

}  // namespace

void SceneObjectExtension::DestroyAllChildren(Transform* self) {
  // The rising index relies on the child list staying as it is during the loop. If A left the list
  // A, B, C at once, B would move to index 0 and index 1 would take C, skipping B.
  for (int i = 0; i < self->childCount(); ++i) engine::Destroy(self->GetChild(i)->gameObject());
}

void SceneObjectExtension::SetActiveAllChildren(Transform* self, bool active, bool recursive) {
  for (int i = 0; i < self->childCount(); ++i) {
    Transform* child = self->GetChild(i);
    child->gameObject()->SetActive(active);
    // The descent goes by index, not by active flag, so children just switched off are still
    // walked. Without recursion, deeper objects keep their own flags.
    if (recursive) SetActiveAllChildren(child, active, true);
  }
}

void SceneObjectExtension::SetLayerAllChildren(Transform* self, std::string_view layerName, bool recursive) {
  // The name is resolved once here, so the recursion works on the number alone.
  SetLayerAllChildren(self, engine::LayerMask::NameToLayer(layerName), recursive);
}

void SceneObjectExtension::SetLayerAllChildren(Transform* self, int layer, bool recursive) {
  for (int i = 0; i < self->childCount(); ++i) {
    Transform* child = self->GetChild(i);
    child->gameObject()->SetLayer(layer);
    if (recursive) SetLayerAllChildren(child, layer, true);
  }
}

// Tests a child before queueing it, so a match ends the search at once: shallower levels win over
// deeper ones, and lower indices win within a parent. Returns nullptr when nothing matches.
Transform* SceneObjectExtension::FindChild(Transform* self, const Predicate<Transform>& predicate, bool recursion) {
  std::deque<Transform*> queue{self};
  // Depth is controlled by how many nodes may be expanded. Take self with children A and B, and A
  // with child A1: a limit of 1 expands self alone and tests A and B, while the large limit goes
  // on to expand A and test A1.
  const long long limit = recursion ? 2147483647LL : 1LL;
  long long expanded = 0;
  while (!queue.empty()) {
    Transform* node = queue.front();
    queue.pop_front();
    // Childless nodes are not counted as expanded. Once the limit is reached, the nodes still
    // queued are only drained; they were tested when they were queued.
    if (expanded >= limit || node->childCount() == 0) continue;
    for (int i = 0; i < node->childCount(); ++i) {
      Transform* child = node->GetChild(i);
      if (predicate(child)) return child;
      queue.push_back(child);
    }
    ++expanded;
  }
  return nullptr;
}

Transform* SceneObjectExtension::FindFirstActiveChild(Transform* self) {
  // Built on the first call and then reused; it captures nothing, so sharing it between receivers
  // has no effect on the result.
  static const Predicate<Transform> active = [](Transform* t) { return t->gameObject()->activeSelf(); };
  return FindChild(self, active, false);
}

Transform* SceneObjectExtension::FindFirstInactiveChild(Transform* self) {
  static const Predicate<Transform> inactive = [](Transform* t) { return !t->gameObject()->activeSelf(); };
  return FindChild(self, inactive, false);
}

// The plain searches are the typed ones on the collider's transform, which every object has.

Transform* SceneObjectExtension::FindNearest2D(Transform* self, float radius, int layerMask,
                                               const Condition<Transform>& condition) {
  // The explicit template argument is needed: without it the call would pick this same plain
  // overload and recurse without end.
  return FindNearest2D<Transform>(self, radius, layerMask, condition);
}
Transform* SceneObjectExtension::FindNearest2DNonAlloc(Transform* self, float radius, std::span<Collider2D*> colliders,
                                                       int layerMask, const Condition<Transform>& condition) {
  // The caller's span receives the hits and the result is chosen from its filled front part, so a
  // collider that did not fit cannot be found.
  return FindNearest2DNonAlloc<Transform>(self, radius, colliders, layerMask, condition);
}
std::vector<Transform*> SceneObjectExtension::FindAllNearby2D(Transform* self, float radius, int layerMask,
                                                              const Condition<Transform>& condition) {
  return FindAllNearby2D<Transform>(self, radius, layerMask, condition);
}
std::vector<Transform*> SceneObjectExtension::FindAllNearby2DNonAlloc(Transform* self, float radius,
                                                                      std::span<Collider2D*> colliders, int layerMask,
                                                                      const Condition<Transform>& condition) {
  return FindAllNearby2DNonAlloc<Transform>(self, radius, colliders, layerMask, condition);
}
int SceneObjectExtension::ForEachAllNearby2D(Transform* self, float radius, std::span<Collider2D*> colliders,
                                             int layerMask, const Action<Transform>& action,
                                             const Condition<Transform>& condition) {
  // The count is taken before filtering. With five hits, one on self and two refused by the
  // condition, the action runs twice and 5 is returned.
  return ForEachAllNearby2D<Transform>(self, radius, colliders, layerMask, action, condition);
}

Transform* SceneObjectExtension::FindNearest3D(Transform* self, float radius, int layerMask,
                                               const Condition<Transform>& condition) {
  // Distance is compared on all three axes here, whereas the 2D search ignores z.
  return FindNearest3D<Transform>(self, radius, layerMask, condition);
}
Transform* SceneObjectExtension::FindNearest3DNonAlloc(Transform* self, float radius, std::span<Collider*> colliders,
                                                       int layerMask, const Condition<Transform>& condition) {
  return FindNearest3DNonAlloc<Transform>(self, radius, colliders, layerMask, condition);
}
std::vector<Transform*> SceneObjectExtension::FindAllNearby3D(Transform* self, float radius, int layerMask,
                                                              const Condition<Transform>& condition) {
  return FindAllNearby3D<Transform>(self, radius, layerMask, condition);
}
std::vector<Transform*> SceneObjectExtension::FindAllNearby3DNonAlloc(Transform* self, float radius,
                                                                      std::span<Collider*> colliders, int layerMask,
                                                                      const Condition<Transform>& condition) {
  return FindAllNearby3DNonAlloc<Transform>(self, radius, colliders, layerMask, condition);
}
int SceneObjectExtension::ForEachAllNearby3D(Transform* self, float radius, std::span<Collider*> colliders,
                                             int layerMask, const Action<Transform>& action,
                                             const Condition<Transform>& condition) {
  return ForEachAllNearby3D<Transform>(self, radius, colliders, layerMask, action, condition);
}

Transform* SceneObjectExtension::RayCast2D(Transform* self, float maxDistance, int layerMask) {
  const Vector3 right = self->right();
  // Only x and y are kept, so a receiver turned 60 degrees about y passes on a direction of length
  // 0.5.
  return RayCast2D(self, Vector2(right.x, right.y), maxDistance, layerMask);
}

Transform* SceneObjectExtension::RayCast2D(Transform* self, const Vector2& direction, float maxDistance,
                                           int layerMask) {
  // The 2D query returns its hit by value and the transform in it is the answer on a miss too; the
  // 3D query reports a miss through its return value instead.
  return engine::Physics2D::Raycast(Flat(self), direction, maxDistance, layerMask).transform;
}

Transform* SceneObjectExtension::RayCast3D(Transform* self, float maxDistance, int layerMask) {
  return RayCast3D(self, self->forward(), maxDistance, layerMask);
}

Transform* SceneObjectExtension::RayCast3D(Transform* self, const Vector3& direction, float maxDistance,
                                           int layerMask) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(self->position(), direction, hit, maxDistance, layerMask)) return nullptr;
  return hit.transform;
}

bool SceneObjectExtension::HitTest(Transform* self) { return HitTest(self, engine::Input::mousePosition()); }

// The ray ends at the nearest collider, so a receiver covered by another object gives false even
// when it lies under the point. This is the 3D query, so 2D colliders play no part.
bool SceneObjectExtension::HitTest(Transform* self, const Vector3& screenPosition) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, kInfinity, kDefaultRaycastLayers))
    return false;
  return hit.collider->gameObject() == self->gameObject();
}

// Sets each flag it reaches whatever its earlier value, so a renderer that had been switched off
// individually before Hide comes back on as well.
void SceneObjectExtension::Show(Transform* self) {
  ForEachRenderer(self, [](engine::Renderer& r) { r.SetEnabled(true); });
}

void SceneObjectExtension::Hide(Transform* self) {
  ForEachRenderer(self, [](engine::Renderer& r) { r.SetEnabled(false); });
}

// Each flag flips on its own, so a mixed set swaps instead of becoming uniform. A second call
// restores the first state if no flag or child changed in between.
void SceneObjectExtension::Blink(Transform* self) {
  ForEachRenderer(self, [](engine::Renderer& r) { r.SetEnabled(!r.enabled()); });
}

}  // namespace HuntGame
