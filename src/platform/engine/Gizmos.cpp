/*
 * Collects overlay shapes in a single list and runs the components that add to it. DrawAll walks
 * the active scene from its roots, the components it calls use the Draw functions, and those
 * append entries. Entries pile up over several runs until Clear.
 */
#include "platform/engine/Gizmos.h"

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {

// Created on first use and shared by the whole process, so entries outlast a change of engine
// unless Clear is called.
std::vector<Gizmos::Entry>& Store() {
  static std::vector<Gizmos::Entry> entries;
  return entries;
}

void DrawTree(GameObject* go) {
  if (go == nullptr || !go->IsAlive() || !go->activeInHierarchy()) return;
  // A drawer may add components or children while it draws: walk by index.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    // The interface is unrelated to Component, so only a dynamic cast can tell whether this object
    // implements it.
    auto* drawer = dynamic_cast<IGizmoDrawer*>(c);
    if (drawer == nullptr || !c->IsAlive()) continue;
    // Only behaviours have an enabled flag; other components draw whenever they are alive.
    if (auto* b = dynamic_cast<Behaviour*>(c); b != nullptr && !b->enabled()) continue;
    drawer->OnDrawGizmos();
  }
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) DrawTree(t->GetChild(i)->gameObject());
}

}  // namespace

void Gizmos::DrawLine(const Vector3& from, const Vector3& to) { Store().push_back({Shape::Line, color, from, to, 0}); }

void Gizmos::DrawSphere(const Vector3& center, float radius) {
  // The centre fills both points, as a sphere has no end of its own.
  Store().push_back({Shape::Sphere, color, center, center, radius});
}

void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
  Store().push_back({Shape::WireSphere, color, center, center, radius});
}

const std::vector<Gizmos::Entry>& Gizmos::Entries() { return Store(); }

void Gizmos::Clear() {
  Store().clear();
  color = Color::white();
}

void Gizmos::DrawAll() {
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  for (GameObject* root : e->activeScene()->GetRootGameObjects()) DrawTree(root);
}

}  // namespace engine
