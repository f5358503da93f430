#pragma once
// Operations on a transform (the receiver, first): bulk changes to its children, breadth-first child
// searches, collider searches around it in 2D and 3D, raycasts along its own axes, a pointer hit test and
// showing or hiding its renderers. Typed forms (a template on T) look up the T on each scene object concerned
// and hand that component on instead of the transform.
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"

namespace HuntGame {

class SceneObjectExtension {
 public:
  using Transform = engine::Transform;
  using Collider = engine::Collider;
  using Collider2D = engine::Collider2D;
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  // (candidate, self): true accepts. An empty condition accepts everything.
  template <class C>
  using Condition = std::function<bool(C*, Transform*)>;
  template <class C>
  using Predicate = std::function<bool(C*)>;
  template <class C>
  using Action = std::function<void(C*)>;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr int kDefaultRaycastLayers = engine::Physics::DefaultRaycastLayers;

  // ---- Children, always in index order.

  // Destruction is deferred to the frame's end, so the loop reaches every child.
  static void DestroyAllChildren(Transform* self);
  // When recursive, descends into each child right after setting it.
  static void SetActiveAllChildren(Transform* self, bool active, bool recursive = false);
  // The receiver's own layer is left alone. An unknown name is handed on as the missing layer (-1).
  static void SetLayerAllChildren(Transform* self, std::string_view layerName, bool recursive = false);
  static void SetLayerAllChildren(Transform* self, int layer, bool recursive = false);

  // The enabled flag of each direct child's T; descends into every child when recursive.
  template <class T>
  static void SetEnabledComponentsInChildren(Transform* self, bool enabled, bool recursive = false) {
    for (int i = 0; i < self->childCount(); ++i) {
      Transform* child = self->GetChild(i);
      if (T* c = child->gameObject()->template GetComponent<T>()) c->SetEnabled(enabled);
      if (recursive) SetEnabledComponentsInChildren<T>(child, enabled, true);
    }
  }

  // One entry per direct child (nullptr where it has no T). With a name, the children of what the
  // name-or-path lookup finds; an empty list when it finds nothing.
  template <class T>
  static std::vector<T*> GetChildren(Transform* trans, std::optional<std::string_view> name = std::nullopt) {
    if (name) trans = trans->Find(*name);
    std::vector<T*> out;
    if (trans == nullptr) return out;
    out.reserve(static_cast<std::size_t>(trans->childCount()));
    for (Transform* child : trans->children()) out.push_back(child->gameObject()->template GetComponent<T>());
    return out;
  }

  template <class T>
  static T* Find(Transform* self, std::string_view name) {
    Transform* found = self->Find(name);
    return found ? found->gameObject()->template GetComponent<T>() : nullptr;
  }

  // Direct children only: each child's T (possibly nullptr) goes to the predicate.
  template <class T>
  static T* FindChild(Transform* self, const Predicate<T>& predicate) {
    for (int i = 0; i < self->childCount(); ++i) {
      T* c = self->GetChild(i)->gameObject()->template GetComponent<T>();
      if (predicate(c)) return c;
    }
    return nullptr;
  }
  // Breadth first, never testing self: with recursion false only the direct children, else every
  // descendant level by level.
  static Transform* FindChild(Transform* self, const Predicate<Transform>& predicate, bool recursion = false);

  // By the child's own active flag, not its activity in the hierarchy.
  static Transform* FindFirstActiveChild(Transform* self);
  static Transform* FindFirstInactiveChild(Transform* self);
  // A child without a T is passed over.
  template <class T>
  static T* FindFirstActiveChild(Transform* self) {
    static const Predicate<T> active = [](T* c) { return c != nullptr && c->gameObject()->activeSelf(); };
    return FindChild<T>(self, active);
  }
  template <class T>
  static T* FindFirstInactiveChild(Transform* self) {
    static const Predicate<T> inactive = [](T* c) { return c != nullptr && !c->gameObject()->activeSelf(); };
    return FindChild<T>(self, inactive);
  }

  static void SetWorldPosition(Transform* self, float x, float y, float z) { self->SetPosition({x, y, z}); }

  // ---- Searches around the receiver: 2D on its (x, y), 3D on its position. Colliders on the receiver
  // itself are skipped (those on its children are not). Nearest searches keep the first of equal distances;
  // all-nearby searches list one entry per collider; for-each searches answer the query's collider count.

  static Transform* FindNearest2D(Transform* self, float radius, int layerMask,
                                  const Condition<Transform>& condition = {});
  static Transform* FindNearest2DNonAlloc(Transform* self, float radius, std::span<Collider2D*> colliders,
                                          int layerMask, const Condition<Transform>& condition = {});
  static std::vector<Transform*> FindAllNearby2D(Transform* self, float radius, int layerMask,
                                                 const Condition<Transform>& condition = {});
  static std::vector<Transform*> FindAllNearby2DNonAlloc(Transform* self, float radius,
                                                         std::span<Collider2D*> colliders, int layerMask,
                                                         const Condition<Transform>& condition = {});
  static int ForEachAllNearby2D(Transform* self, float radius, std::span<Collider2D*> colliders, int layerMask,
                                const Action<Transform>& action, const Condition<Transform>& condition = {});

  static Transform* FindNearest3D(Transform* self, float radius, int layerMask,
                                  const Condition<Transform>& condition = {});
  static Transform* FindNearest3DNonAlloc(Transform* self, float radius, std::span<Collider*> colliders,
                                          int layerMask, const Condition<Transform>& condition = {});
  static std::vector<Transform*> FindAllNearby3D(Transform* self, float radius, int layerMask,
                                                 const Condition<Transform>& condition = {});
  static std::vector<Transform*> FindAllNearby3DNonAlloc(Transform* self, float radius,
                                                         std::span<Collider*> colliders, int layerMask,
                                                         const Condition<Transform>& condition = {});
  static int ForEachAllNearby3D(Transform* self, float radius, std::span<Collider*> colliders, int layerMask,
                                const Action<Transform>& action, const Condition<Transform>& condition = {});

  // Typed: a nearest search passes over colliders whose object has no T (before the condition); the
  // all-nearby and for-each searches hand on nullptr for them.
  template <class T>
  static T* FindNearest2D(Transform* self, float radius, int layerMask, const Condition<T>& condition = {}) {
    return NearestOf<T>(self, engine::Physics2D::OverlapCircleAll(Flat(self), radius, layerMask), condition, true);
  }
  template <class T>
  static T* FindNearest2DNonAlloc(Transform* self, float radius, std::span<Collider2D*> colliders, int layerMask,
                                  const Condition<T>& condition = {}) {
    return NearestOf<T>(self, Query2D(self, radius, colliders, layerMask), condition, true);
  }
  template <class T>
  static std::vector<T*> FindAllNearby2D(Transform* self, float radius, int layerMask,
                                         const Condition<T>& condition = {}) {
    return AllOf<T>(self, engine::Physics2D::OverlapCircleAll(Flat(self), radius, layerMask), condition);
  }
  template <class T>
  static std::vector<T*> FindAllNearby2DNonAlloc(Transform* self, float radius, std::span<Collider2D*> colliders,
                                                 int layerMask, const Condition<T>& condition = {}) {
    return AllOf<T>(self, Query2D(self, radius, colliders, layerMask), condition);
  }
  template <class T>
  static int ForEachAllNearby2D(Transform* self, float radius, std::span<Collider2D*> colliders, int layerMask,
                                const Action<T>& action, const Condition<T>& condition = {}) {
    const auto found = Query2D(self, radius, colliders, layerMask);
    EachOf<T>(self, found, action, condition);
    return static_cast<int>(found.size());
  }

  template <class T>
  static T* FindNearest3D(Transform* self, float radius, int layerMask, const Condition<T>& condition = {}) {
    return NearestOf<T>(self, engine::Physics::OverlapSphere(self->position(), radius, layerMask), condition, false);
  }
  template <class T>
  static T* FindNearest3DNonAlloc(Transform* self, float radius, std::span<Collider*> colliders, int layerMask,
                                  const Condition<T>& condition = {}) {
    return NearestOf<T>(self, Query3D(self, radius, colliders, layerMask), condition, false);
  }
  template <class T>
  static std::vector<T*> FindAllNearby3D(Transform* self, float radius, int layerMask,
                                         const Condition<T>& condition = {}) {
    return AllOf<T>(self, engine::Physics::OverlapSphere(self->position(), radius, layerMask), condition);
  }
  template <class T>
  static std::vector<T*> FindAllNearby3DNonAlloc(Transform* self, float radius, std::span<Collider*> colliders,
                                                 int layerMask, const Condition<T>& condition = {}) {
    return AllOf<T>(self, Query3D(self, radius, colliders, layerMask), condition);
  }
  template <class T>
  static int ForEachAllNearby3D(Transform* self, float radius, std::span<Collider*> colliders, int layerMask,
                                const Action<T>& action, const Condition<T>& condition = {}) {
    const auto found = Query3D(self, radius, colliders, layerMask);
    EachOf<T>(self, found, action, condition);
    return static_cast<int>(found.size());
  }

  // ---- Raycasts from the receiver: the transform of the first hit, or nullptr.

  // Along the receiver's right axis (the (x, y) of its world +x).
  static Transform* RayCast2D(Transform* self, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  static Transform* RayCast2D(Transform* self, const Vector2& direction, float maxDistance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  // Along the receiver's forward axis.
  static Transform* RayCast3D(Transform* self, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
  static Transform* RayCast3D(Transform* self, const Vector3& direction, float maxDistance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  template <class T>
  static T* RayCast2D(Transform* self, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers) {
    return ComponentOf<T>(RayCast2D(self, maxDistance, layerMask));
  }
  template <class T>
  static T* RayCast2D(Transform* self, const Vector2& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers) {
    return ComponentOf<T>(RayCast2D(self, direction, maxDistance, layerMask));
  }
  template <class T>
  static T* RayCast3D(Transform* self, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers) {
    return ComponentOf<T>(RayCast3D(self, maxDistance, layerMask));
  }
  template <class T>
  static T* RayCast3D(Transform* self, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers) {
    return ComponentOf<T>(RayCast3D(self, direction, maxDistance, layerMask));
  }

  // True when the main camera's ray through the screen point (unlimited, default layers) first hits a
  // collider of the receiver's own object; a child's collider does not count. False without a main camera.
  static bool HitTest(Transform* self);  // at Input::mousePosition()
  static bool HitTest(Transform* self, const Vector3& screenPosition);

  // ---- Renderers on the receiver and its active descendants; those under inactive children are left.
  static void Show(Transform* self);
  static void Hide(Transform* self);
  // Flips each one's enabled flag once.
  static void Blink(Transform* self);

 private:
  static Vector2 Flat(const Transform* t) {
    const Vector3 p = t->position();
    return {p.x, p.y};
  }
  static std::span<Collider2D*> Query2D(Transform* self, float radius, std::span<Collider2D*> colliders,
                                        int layerMask) {
    const int count = engine::Physics2D::OverlapCircleNonAlloc(Flat(self), radius, colliders, layerMask);
    return colliders.first(static_cast<std::size_t>(count));
  }
  static std::span<Collider*> Query3D(Transform* self, float radius, std::span<Collider*> colliders, int layerMask) {
    const int count = engine::Physics::OverlapSphereNonAlloc(self->position(), radius, colliders, layerMask);
    return colliders.first(static_cast<std::size_t>(count));
  }
  static float DistanceTo(Transform* self, Transform* other, bool flat) {
    if (flat) return Vector2::Distance(Flat(self), Flat(other));
    return Vector3::Distance(self->position(), other->position());
  }
  template <class T>
  static T* ComponentOf(Transform* t) {
    return t ? t->gameObject()->template GetComponent<T>() : nullptr;
  }

  template <class T, class Colliders>
  static T* NearestOf(Transform* self, const Colliders& found, const Condition<T>& condition, bool flat) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto* collider : found) {
      Transform* t = collider->transform();
      if (t == self) continue;
      T* c = collider->gameObject()->template GetComponent<T>();
      if (c == nullptr) continue;
      if (condition && !condition(c, self)) continue;
      const float d = DistanceTo(self, t, flat);
      if (d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
    return best;
  }
  template <class T, class Colliders>
  static std::vector<T*> AllOf(Transform* self, const Colliders& found, const Condition<T>& condition) {
    std::vector<T*> out;
    for (auto* collider : found) {
      if (collider->transform() == self) continue;
      T* c = collider->gameObject()->template GetComponent<T>();
      if (condition && !condition(c, self)) continue;
      out.push_back(c);
    }
    return out;
  }
  template <class T, class Colliders>
  static void EachOf(Transform* self, const Colliders& found, const Action<T>& action, const Condition<T>& condition) {
    for (auto* collider : found) {
      if (collider->transform() == self) continue;
      T* c = collider->gameObject()->template GetComponent<T>();
      if (condition && !condition(c, self)) continue;
      if (action) action(c);
    }
  }
};

}  // namespace HuntGame
