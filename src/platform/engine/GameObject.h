#pragma once
// Scene objects: a name, an own active flag, a layer, a transform and components, owned by a scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cube = 3, Plane = 4 };

class GameObject final : public Object {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  // A new object at the root of the active scene (or of `scene`).
  static GameObject* Create(std::string name = "New Game Object");
  static GameObject* Create(std::string name, Scene* scene);
  // An object in the hidden template space: no callbacks run there and searches never see it.
  static GameObject* CreateTemplate(std::string name);
  // The same with a RectTransform: the only objects that take canvas UI components.
  static GameObject* CreateUI(std::string name = "New Game Object");
  static GameObject* CreateUI(std::string name, Scene* scene);
  // A named shape at the root of the active scene with its collider and a MeshRenderer (default material,
  // local bounds of the shape): a unit cube, a sphere of diameter 1, a capsule 2 high, a 10 x 10 plane.
  static GameObject* CreatePrimitive(PrimitiveType type);

  ~GameObject() override;

  Transform* transform() const { return m_Transform; }
  Scene* scene() const { return m_Scene; }
  bool isTemplate() const;

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const { return m_ActiveInHierarchy; }
  void SetActive(bool value);

  int layer() const { return m_Layer; }
  // A layer outside 0-31 is refused with an error and the current one kept.
  void SetLayer(int layer);
  const std::string& tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // nullptr when refused: the refused component is already gone.
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // By registered type name; nullptr (with an error) when the name is unknown.
  Component* AddComponent(std::string_view typeName);
  Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<Component*> found;
    CollectComponents(T::StaticType(), found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  // Self first, then descendants in pre-order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(FindInChildren(T::StaticType(), includeInactive));
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const {
    return FindInChildren(type, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> found;
    CollectInChildren(T::StaticType(), includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<T*>(FindInParents(T::StaticType(), includeInactive));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

  // Active objects only; scenes in load order (the persistent one last), roots in order, pre-order.
  // "a/b" finds the first b whose ancestors end with a; a leading "/" anchors at a root.
  static GameObject* Find(std::string_view path);

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(std::string name, Scene* scene, std::unique_ptr<Transform> transform);
  static GameObject* Create(std::string name, Scene* scene, std::unique_ptr<Transform> transform);

  Component* Attach(std::unique_ptr<Component> component);
  void CollectComponents(const TypeInfo& type, std::vector<Component*>& out) const;
  Component* FindInChildren(const TypeInfo& type, bool includeInactive) const;
  void CollectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;
  Component* FindInParents(const TypeInfo& type, bool includeInactive) const;

  Transform* m_Transform = nullptr;
  Scene* m_Scene = nullptr;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_ActiveInHierarchy = false;
  bool m_Destroying = false;
  // Held inactive while Instantiate builds the copy, so no callback runs before the remap.
  bool m_Building = false;
  std::size_t m_OwnerIndex = 0;
};

// Destruction takes effect at the end of the frame (after `delay` seconds of game time).
void Destroy(Object* object, float delay = 0);
// Dead at once (handles empty, OnDisable/OnDestroy run, out of the hierarchy); memory freed at frame end.
void DestroyImmediate(Object* object);

// Deep copy with "(Clone)" on the root; handles into the original subtree follow onto the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
Component* InstantiateComponent(const Component* original, Transform* parent);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr)
  requires std::is_base_of_v<Component, T>
{
  return static_cast<T*>(InstantiateComponent(original, parent));
}

// Moves a root object (or the root of its hierarchy) into the persistent scene.
void DontDestroyOnLoad(GameObject* object);

Component* FindObjectOfType(const TypeInfo& type);
std::vector<Component*> FindObjectsOfType(const TypeInfo& type);
template <class T>
T* FindObjectOfType() {
  return static_cast<T*>(FindObjectOfType(T::StaticType()));
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : FindObjectsOfType(T::StaticType())) out.push_back(static_cast<T*>(c));
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
