#pragma once
// Position, rotation and scale in a hierarchy. Children keep their index order.
// Each local-pose or parent change takes the next value of one engine-wide counter (its stamp); the world
// pose is cached and recomputed only when a transform on the parent chain carries a newer stamp than the cache.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  ENGINE_COMPONENT(Transform, Component)

  Transform() = default;
  // Copies the local pose only; the hierarchy is the engine's.
  Transform(const Transform& other)
      : Component(other),
        m_LocalPosition(other.m_LocalPosition),
        m_LocalRotation(other.m_LocalRotation),
        m_LocalScale(other.m_LocalScale) {}

  // The stamp the latest change anywhere took; equal values mean no transform changed in between.
  static std::uint64_t latestStamp() { return s_LatestStamp; }
  // How many world poses were computed so far, engine-wide: what a read after no change must not add to.
  static std::uint64_t worldPoseComputations();
  // Moves on every change to the shape of any hierarchy: a parent, a sibling order or an object's activity
  // changed, a component added or removed, a behaviour turned on or off, a layout ignore flag set. Caches of
  // a subtree's shape (the layout plans) compare it; equal values mean the shape is as it was.
  static std::uint64_t hierarchyChanges() { return s_HierarchyChanges; }
  static void NoteHierarchyChange() { ++s_HierarchyChanges; }
  // This transform's own stamp: it moves on every write to it, and on nothing else.
  std::uint64_t stamp() const { return m_Stamp; }
  // The newest stamp on the parent chain, this transform included: a walk, no matrix work.
  std::uint64_t chainStamp() const {
    std::uint64_t s = m_Stamp;
    for (const Transform* t = m_Parent; t != nullptr; t = t->m_Parent) s = t->m_Stamp > s ? t->m_Stamp : s;
    return s;
  }

  // Hierarchy.
  Transform* parent() const { return m_Parent; }
  // Refuses a cycle; moves the subtree into the parent's scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_Children.size()); }
  // Throws IndexError out of range.
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamps
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Relative lookup by direct children, inactive objects included; "a/b" steps down.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;
  const std::vector<Transform*>& children() const { return m_Children; }

  // Local pose.
  const Vector3& localPosition() const {
    if (m_DerivedPosition) RefreshDerivedPosition();
    return m_LocalPosition;
  }
  // By value: a position computed in registers reaches the field without a round trip through memory.
  void SetLocalPosition(Vector3 p) {
    m_LocalPosition = p;
    if (m_DerivedPosition) LocalPositionWritten();
    MarkChanged();
  }
  const Quaternion& localRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quaternion& q) {
    m_LocalRotation = q;
    MarkChanged();
  }
  const Vector3& localScale() const { return m_LocalScale; }
  void SetLocalScale(const Vector3& s) {
    m_LocalScale = s;
    MarkChanged();
  }
  Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World pose.
  Vector3 position() const { return World().position; }
  // A root's world position is its local one: the common camera move stays inline.
  void SetPosition(Vector3 p) {
    if (m_Parent == nullptr) SetLocalPosition(p);
    else SetPositionUnderParent(p);
  }
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 lossyScale() const { return World().scale; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4x4 localToWorldMatrix() const { return World().matrix; }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulers, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

 protected:
  // A UI rectangle's local x, y follow its anchors and its parent's rect: it sets m_DerivedPosition, refreshes
  // them before they are read, and turns a written position back into its own values.
  virtual void RefreshDerivedPosition() const {}
  virtual void LocalPositionWritten() {}
  bool m_DerivedPosition = false;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RectTransform;
  struct WorldPose {
    Matrix4x4 matrix;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  static std::uint64_t NextStamp() { return ++s_LatestStamp; }
  static inline std::uint64_t s_LatestStamp = 0;
  static inline std::uint64_t s_HierarchyChanges = 0;
  void MarkChanged() { m_Stamp = NextStamp(); }
  const WorldPose& World() const;
  void SetPositionUnderParent(const Vector3& p);
  // `stamp` is this transform's current chain stamp; `parentStamp` its parent's.
  const WorldPose& WorldAt(std::uint64_t stamp) const;
  const WorldPose& ComputeWorld(std::uint64_t stamp, std::uint64_t parentStamp) const;

  Vector3 m_LocalPosition = Vector3::zero();
  Quaternion m_LocalRotation = Quaternion::identity();
  Vector3 m_LocalScale = Vector3::one();
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  std::uint64_t m_Stamp = NextStamp();
  mutable std::uint64_t m_CachedAt = 0;  // stamps start at 1, so a fresh cache is stale
  mutable WorldPose m_World;
};

}  // namespace engine
