/*
 * Computes world poses lazily from local ones and edits the parent and sibling links. A pose is
 * cached with the newest change stamp on its chain of ancestors, so a change high up puts the
 * poses below out of date without visiting them. Setters for world values convert into the
 * parent's space and store local values. Edits to parent or order must call MarkChanged and
 * NoteHierarchyChange, or caches that depend on stamps keep old results.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
namespace {
std::uint64_t g_PoseComputations = 0;
}  // namespace

std::uint64_t Transform::worldPoseComputations() { return g_PoseComputations; }

namespace {
// Exactly the identity rotation and unit scale, signs of zero included: then the rotation-and-scale part of
// TRS is exactly the identity, and the matrix can be written without it.
bool IsPlainTranslation(const Quaternion& q, const Vector3& s) {
  constexpr Quaternion kIdentity = Quaternion::identity();
  constexpr Vector3 kOne = Vector3::one();
  return std::memcmp(&q, &kIdentity, sizeof q) == 0 && std::memcmp(&s, &kOne, sizeof s) == 0;
}
}  // namespace

const Transform::WorldPose& Transform::World() const {
  // One walk gives both this chain's stamp and the parent's.
  const std::uint64_t parentStamp = m_Parent != nullptr ? m_Parent->chainStamp() : 0;
  // The larger stamp wins: own 7 and parent 9 give 9, and a pose cached at 9 is returned as it is.
  // If an ancestor is then stamped 12, the comparison fails and the pose is computed again.
  const std::uint64_t stamp = m_Stamp > parentStamp ? m_Stamp : parentStamp;
  if (stamp == m_CachedAt) return m_World;
  return ComputeWorld(stamp, parentStamp);
}

const Transform::WorldPose& Transform::WorldAt(std::uint64_t stamp) const {
  if (stamp == m_CachedAt) return m_World;
  return ComputeWorld(stamp, m_Parent != nullptr ? m_Parent->chainStamp() : 0);
}

const Transform::WorldPose& Transform::ComputeWorld(std::uint64_t stamp, std::uint64_t parentStamp) const {
  ++g_PoseComputations;
  // The parent first: a rectangle's refresh then finds its parent's rect current without another walk.
  const WorldPose* p = m_Parent != nullptr ? &m_Parent->WorldAt(parentStamp) : nullptr;
  // Must run before the local position is read below. The cast is unchecked, so only a
  // RectTransform may have m_DerivedPosition set.
  if (m_DerivedPosition) static_cast<const RectTransform*>(this)->RefreshAt(stamp);
  Matrix4x4 local;
  if (IsPlainTranslation(m_LocalRotation, m_LocalScale)) {
    local = Matrix4x4::identity();
    local.m[12] = m_LocalPosition.x;
    local.m[13] = m_LocalPosition.y;
    local.m[14] = m_LocalPosition.z;
  } else {
    local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
  }
  if (p != nullptr) {
    m_World.matrix = p->matrix * local;
    // The same sums as the parent's matrix applied to the local position, since local's last column is
    // (x, y, z, 1).
    m_World.position = Vector3(m_World.matrix.m[12], m_World.matrix.m[13], m_World.matrix.m[14]);
    m_World.rotation = p->rotation * m_LocalRotation;
    m_World.scale = Vector3::Scale(p->scale, m_LocalScale);
  } else {
    m_World.matrix = local;
    m_World.position = m_LocalPosition;
    m_World.rotation = m_LocalRotation;
    m_World.scale = m_LocalScale;
  }
  m_CachedAt = stamp;
  return m_World;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent) return;
  GameObject* go = gameObject();
  // Tested before any link changes, because a cycle would make the walks up the parents endless.
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
    Debug::LogError("SetParent refused: \"" + (parent->gameObject() ? parent->gameObject()->name : std::string()) +
                    "\" lies below \"" + go->name + "\"");
    return;
  }
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  // Read while the old parent is still linked; after the switch these calls would give the pose
  // under the new one.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }

  if (m_Parent != nullptr) {
    std::erase(m_Parent->m_Children, this);
  } else if (go->m_Scene != nullptr) {
    go->m_Scene->RemoveRoot(go);
  }
  // A child takes its parent's scene, while an object that loses its parent becomes a root of the
  // scene it is already in.
  Scene* target = parent != nullptr ? parent->gameObject()->m_Scene : go->m_Scene;
  Engine* engine = Engine::Current();
  if (target != go->m_Scene) engine->MoveToScene(go, target);
  m_Parent = parent;
  // A new stamp is needed even though no local value changed: the pose cached under the old parent
  // could otherwise match the new chain's stamp.
  MarkChanged();
  NoteHierarchyChange();
  if (parent != nullptr) {
    parent->m_Children.push_back(this);
  } else {
    target->AddRoot(go);
  }

  if (worldPositionStays) {
    SetPositionAndRotation(worldPos, worldRot);
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be divided
    // out, so the world value is kept as the local one.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale(Vector3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                          safeDiv(worldScale.z, parentScale.z)));
  }
  engine->RefreshActive(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw IndexError("Transform child out of bounds: " + std::to_string(index) + " of " +
                     std::to_string(childCount()));
  return m_Children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (m_Parent != nullptr) {
    list = &m_Parent->m_Children;
  } else {
    if (Scene* scene = gameObject()->scene())
      for (GameObject* r : scene->GetRootGameObjects()) roots.push_back(r->transform());
    list = &roots;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  auto move = [this, index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the item is taken out: moving A in [A, B, C] to 1 gives [B, A,
    // C]. Too large a value means last, a negative one first.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (m_Parent != nullptr) {
    move(m_Parent->m_Children, this);
  } else if (Scene* scene = gameObject()->scene()) {
    move(scene->m_Roots, gameObject());
  }
  // The order is part of the hierarchy that stamp readers (the UI raycaster's cache) depend on.
  MarkChanged();
  NoteHierarchyChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  std::size_t start = 0;
  while (current != nullptr && start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty parts are skipped, so "a//b" finds the same child as "a/b", while an empty path never
    // leaves this transform and answers nullptr.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->m_Children)
      if (child->gameObject()->name == part) {
        next = child;
        break;
      }
    current = next;
    if (end == path.size()) break;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->m_Parent != nullptr) t = t->m_Parent;
  return const_cast<Transform*>(t);
}

// Answers true for the transform itself and false for a null ancestor.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->m_Parent)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetPositionUnderParent(const Vector3& p) { SetLocalPosition(m_Parent->InverseTransformPoint(p)); }

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's is undone on the left: under a parent
  // turned 90 degrees about Y, a wanted 120 about Y is stored as 30.
  SetLocalRotation(m_Parent != nullptr ? Quaternion::Inverse(m_Parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  const Quaternion q = Quaternion::Euler(eulers);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world's.
    SetLocalRotation(m_LocalRotation * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self) {
    SetLocalRotation(m_LocalRotation * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Swings the offset from the point: half a turn about Y round the origin takes (1, 0, 0) to (-1,
  // 0, 0). The rotation then turns by the same amount.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 dir = worldPosition - position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays as
  // it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
