#pragma once
// 3D collision queries on a collision world without dynamics: box, sphere, capsule and triangle-mesh
// colliders answer raycasts and sphere overlaps, and trigger colliders report what enters them once per fixed
// step. Rigid bodies are never integrated; a body only makes its colliders trigger hosts. docs/physics.md
// states the query rules.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {

class Collider;
class Mesh;
class Rigidbody;
class Transform;

namespace detail {
class PhysicsWorld;
struct ColliderProxy;
}  // namespace detail

// Components that take trigger entries implement this; every one on either object of a new pair is told.
class ITriggerReceiver {
 public:
  virtual ~ITriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider* other) = 0;
};

// In the collision world while enabled on an object active in the hierarchy.
class Collider : public Behaviour {
 public:
  Collider() = default;
  Collider(const Collider& other) : Behaviour(other), m_IsTrigger(other.m_IsTrigger) {}
  ~Collider() override;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool value) { m_IsTrigger = value; }
  // The rigid body on this object or the nearest parent; nullptr when there is none.
  Rigidbody* attachedRigidbody() const;
  // The world box around the shape at its current pose; an empty box at the origin while out of the world.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterTypes();

 protected:
  // A size field changed: the world reshapes the collider before its next query.
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld;
  bool m_IsTrigger = false;
  detail::ColliderProxy* m_Proxy = nullptr;  // owned by the world
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

  const Vector3& center() const { return m_Center; }
  void SetCenter(const Vector3& v) { m_Center = v; ShapeChanged(); }
  const Vector3& size() const { return m_Size; }
  void SetSize(const Vector3& v) { m_Size = v; ShapeChanged(); }

 private:
  friend class Collider;
  friend class detail::PhysicsWorld;
  Vector3 m_Center = Vector3::zero();
  Vector3 m_Size = Vector3::one();
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

  const Vector3& center() const { return m_Center; }
  void SetCenter(const Vector3& v) { m_Center = v; ShapeChanged(); }
  float radius() const { return m_Radius; }
  void SetRadius(float v) { m_Radius = v; ShapeChanged(); }

 private:
  friend class Collider;
  friend class detail::PhysicsWorld;
  Vector3 m_Center = Vector3::zero();
  float m_Radius = 0.5f;
};

// The axis runs along `direction`: 0 x, 1 y, 2 z. `height` is end to end, caps included.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

  const Vector3& center() const { return m_Center; }
  void SetCenter(const Vector3& v) { m_Center = v; ShapeChanged(); }
  float radius() const { return m_Radius; }
  void SetRadius(float v) { m_Radius = v; ShapeChanged(); }
  float height() const { return m_Height; }
  void SetHeight(float v) { m_Height = v; ShapeChanged(); }
  int direction() const { return m_Direction; }
  // Outside 0-2 is clamped.
  void SetDirection(int v) { m_Direction = v < 0 ? 0 : (v > 2 ? 2 : v); ShapeChanged(); }

 private:
  friend class Collider;
  friend class detail::PhysicsWorld;
  Vector3 m_Center = Vector3::zero();
  float m_Radius = 0.5f;
  float m_Height = 2.0f;
  int m_Direction = 1;
};

// Triangles are hit from their front side only. Without a mesh (or with no triangles) it answers nothing.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider, Collider)

  const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); ShapeChanged(); }

 private:
  friend class Collider;
  friend class detail::PhysicsWorld;
  std::shared_ptr<Mesh> m_Mesh;
};

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

// A body that is never simulated: no gravity, forces or contacts. Its pose is its object's world pose.
class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody, Component)

  bool isKinematic = false;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  // Both move at once: there is no interpolation between steps.
  void MovePosition(const Vector3& p) { SetPosition(p); }
  void MoveRotation(const Quaternion& q) { SetRotation(q); }
};

struct RaycastHit {
  Collider* collider = nullptr;
  // The attached rigid body's transform when there is one, else the collider's.
  Transform* transform = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Rigidbody* rigidbody = nullptr;
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;  // -5
  static constexpr int AllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit; equal distances go to the collider made first.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
  // One hit per collider, nearest first, equal distances in creation order.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
  // The first results.size() entries of RaycastAll's order; answers how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                             int layerMask = DefaultRaycastLayers);
  // Colliders touching the ball, in creation order.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                   int layerMask = AllLayers);

  // Colliders the current engine's world has examined for pose changes so far; a query after no change
  // anywhere adds nothing.
  static std::uint64_t syncedColliderChecks();
};

}  // namespace engine
