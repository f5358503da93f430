/*
 * Builds scene objects, hands them to their scene, guards what may be attached to them and
 * searches for components and objects. The public Create variants all end in the private one,
 * which gives the object to its scene and then has the engine work out its active state. The
 * transform arrives with the constructor; other components come in through Attach, so its refusals
 * hold for the typed and the by-name route alike. Component searches skip components that are no
 * longer alive.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Keeps empty parts: "a//b" gives "a", "" and "b", and "a/" ends in an empty part. The loop
// condition is <= so that even an empty path yields one part, which Find needs for parts.back().
// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

const TypeInfo& GameObject::StaticType() {
  static const TypeInfo info{"GameObject", &Object::StaticType()};
  return info;
}

// The transform must not be null. It takes the first slot of m_Components, which owns it, while
// m_Transform is only a borrowed pointer, read before the move empties the argument. The back
// pointer is set here because Attach refuses transforms.
GameObject::GameObject(std::string objectName, Scene* scene, std::unique_ptr<Transform> transform) : m_Scene(scene) {
  name = std::move(objectName);
  m_Transform = transform.get();
  m_Transform->m_GameObject = this;
  m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), Engine::Current()->activeScene()); }

GameObject* GameObject::Create(std::string name, Scene* scene) {
  return Create(std::move(name), scene, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(std::string name) {
  return Create(std::move(name), Engine::Current()->activeScene(), std::make_unique<RectTransform>());
}

GameObject* GameObject::CreateUI(std::string name, Scene* scene) {
  return Create(std::move(name), scene, std::make_unique<RectTransform>());
}

GameObject* GameObject::Create(std::string name, Scene* scene, std::unique_ptr<Transform> transform) {
  Engine* engine = Engine::Current();
  // A null scene stands for the active one.
  if (scene == nullptr) scene = engine->activeScene();
  auto* go = new GameObject(std::move(name), scene, std::move(transform));
  // The scene owns the object from here on, and go is just a borrowed pointer. The refresh comes
  // last because a new object starts with m_ActiveInHierarchy false and must already be a root of
  // its scene when the engine looks at it.
  scene->Own(std::unique_ptr<GameObject>(go));
  scene->AddRoot(go);
  engine->RefreshActive(go);
  return go;
}

GameObject* GameObject::CreateTemplate(std::string name) {
  return Create(std::move(name), Engine::Current()->templateSpace());
}

bool GameObject::isTemplate() const { return m_Scene != nullptr && m_Scene->m_TemplateSpace; }

// Changes only the object's own flag and leaves the state in the hierarchy to RefreshActive.
// Setting the value it already has triggers no refresh.
void GameObject::SetActive(bool value) {
  if (m_ActiveSelf == value) return;
  m_ActiveSelf = value;
  Engine::Current()->RefreshActive(this);
}

void GameObject::SetLayer(int layer) {
  if (!IsValidLayer(layer)) {
    Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]: " +
                    std::to_string(layer) + " on \"" + name + "\"");
    return;
  }
  m_Layer = layer;
}

// Takes ownership in every case: on a refusal the component is destroyed when the argument goes
// out of scope, and the caller gets nullptr. A null component is refused without an error message.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
  if (component == nullptr) return nullptr;
  if (component->IsA<Transform>()) {
    Debug::LogError("A game object has exactly one transform; \"" + name + "\" refused another");
    return nullptr;
  }
  // Swapping the transform in place would leave handles to the old one dangling, so the object must be made so.
  if (component->IsA<UIBehaviour>() && !m_Transform->IsA<RectTransform>()) {
    Debug::LogError(std::string(component->GetType().name) + " needs a RectTransform; \"" + name +
                    "\" has a plain Transform (make it with GameObject::CreateUI or a template node with \"rect\")");
    return nullptr;
  }
  // The raw pointer is taken before the move. The owner is set and the component is in the list
  // before the engine hears of it, so anything the engine does with it can already reach its
  // object.
  Component* raw = component.get();
  raw->m_GameObject = this;
  m_Components.push_back(std::move(component));
  Transform::NoteHierarchyChange();
  Engine::Current()->OnComponentAttached(raw);
  return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Component> c = ComponentTypes::Create(typeName);
  if (c == nullptr) {
    Debug::LogError("Unknown component type \"" + std::string(typeName) + "\" on \"" + name + "\"");
    return nullptr;
  }
  return Attach(std::move(c));
}

// Returns the first match in the order of attachment. IsA lets a base type match a component of a
// derived type.
Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : m_Components)
    if (c->IsAlive() && c->GetType().IsA(type)) return c.get();
  return nullptr;
}

// A registered name is turned into its type, so derived components match too. A name that is not
// registered falls back to comparing each component's own type name exactly.
Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* type = ComponentTypes::Find(typeName);
  if (type != nullptr) return GetComponent(*type);
  for (auto& c : m_Components)
    if (c->IsAlive() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::CollectComponents(const TypeInfo& type, std::vector<Component*>& out) const {
  for (auto& c : m_Components)
    if (c->IsAlive() && c->GetType().IsA(type)) out.push_back(c.get());
}

// An inactive object ends the search of its whole branch unless inactive ones are included.
Component* GameObject::FindInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (Transform* child : m_Transform->m_Children)
    if (Component* c = child->gameObject()->FindInChildren(type, includeInactive)) return c;
  return nullptr;
}

// Appends to out without clearing it, and takes all matches on each object where FindInChildren
// stops at the first.
void GameObject::CollectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const {
  if (!includeInactive && !m_ActiveInHierarchy) return;
  CollectComponents(type, out);
  for (Transform* child : m_Transform->m_Children) child->gameObject()->CollectInChildren(type, includeInactive, out);
}

Component* GameObject::FindInParents(const TypeInfo& type, bool includeInactive) const {
  for (const Transform* t = m_Transform; t != nullptr; t = t->m_Parent) {
    const GameObject* go = t->gameObject();
    // An inactive object is stepped over and the walk goes on to its parent.
    if (!includeInactive && !go->m_ActiveInHierarchy) continue;
    if (Component* c = go->GetComponent(type)) return c;
  }
  return nullptr;
}

// Looks for objects named like the last part, then checks their ancestors. For "/a/b" the parts
// are "a" and "b": an object b passes if its parent is named a and that parent has no parent
// itself.
GameObject* GameObject::Find(std::string_view path) {
  if (path.empty()) return nullptr;
  const bool anchored = path.front() == '/';
  std::vector<std::string_view> parts = SplitPath(anchored ? path.substr(1) : path);
  GameObject* found = nullptr;
  Engine::Current()->VisitActiveObjects([&](GameObject* go) {
    if (go->name != parts.back()) return false;
    // Walk up: each earlier part must name the next ancestor.
    const Transform* t = go->m_Transform;
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. With
    // a single part the body does not run.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
      t = t->m_Parent;
      if (t == nullptr || t->gameObject()->name != parts[i]) return false;
    }
    // Here t is the object that matched the first part, so an anchored path needs it to be a root.
    if (anchored && t->m_Parent != nullptr) return false;
    found = go;
    return true;
  });
  return found;
}

}  // namespace engine
