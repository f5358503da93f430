#pragma once
// 2D collision queries: box and circle colliders answer circle, point and ray queries under the same layer,
// trigger and order rules as 3D. A collider's pose is its transform's x, y, z rotation and x, y scale; z is
// ignored. Nothing is simulated: Rigidbody2D only records what is asked of it.
#include <limits>
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace engine {

class Rigidbody2D;
class Transform;

namespace detail {
class PhysicsWorld2D;
struct Collider2DProxy;
}  // namespace detail

class Collider2D : public Behaviour {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other) : Behaviour(other), m_IsTrigger(other.m_IsTrigger), m_Offset(other.m_Offset) {}
  ~Collider2D() override;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  bool isTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool value) { m_IsTrigger = value; }
  const Vector2& offset() const { return m_Offset; }
  void SetOffset(const Vector2& v) { m_Offset = v; ShapeChanged(); }
  // On this object or the nearest parent.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterTypes();

 protected:
  void ShapeChanged();

 private:
  friend class detail::PhysicsWorld2D;
  bool m_IsTrigger = false;
  Vector2 m_Offset = Vector2::zero();
  detail::Collider2DProxy* m_Proxy = nullptr;  // owned by the world
};

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D, Collider2D)

  const Vector2& size() const { return m_Size; }
  void SetSize(const Vector2& v) { m_Size = v; ShapeChanged(); }

 private:
  friend class Collider2D;
  friend class detail::PhysicsWorld2D;
  Vector2 m_Size = Vector2::one();
};

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D, Collider2D)

  float radius() const { return m_Radius; }
  void SetRadius(float v) { m_Radius = v; ShapeChanged(); }

 private:
  friend class Collider2D;
  friend class detail::PhysicsWorld2D;
  float m_Radius = 0.5f;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
  ENGINE_COMPONENT(Rigidbody2D, Component)

  struct AppliedForce {
    Vector2 force;
    ForceMode2D mode;
    friend bool operator==(const AppliedForce&, const AppliedForce&) = default;
  };

  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;

  // The object's world x, y; setting it keeps z.
  Vector2 position() const;
  void SetPosition(const Vector2& p);

  // Recorded in call order; nothing moves.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force) { m_Forces.push_back({force, mode}); }
  const std::vector<AppliedForce>& forces() const { return m_Forces; }

 private:
  std::vector<AppliedForce> m_Forces;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;  // of the cast length (the distance asked for, or the world's far side)

  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Creation order.
  static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius, int layerMask = DefaultRaycastLayers);
  static int OverlapCircleNonAlloc(const Vector2& point, float radius, std::span<Collider2D*> results,
                                   int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers);
  // The nearest hit (ties by creation order); an empty hit when there is none. A ray starting inside a
  // collider does not hit it.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
