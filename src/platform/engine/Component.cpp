#include "platform/engine/Component.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo info{"Component", &Object::StaticType()};
  return info;
}

const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo info{"Behaviour", &Component::StaticType()};
  return info;
}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

void Behaviour::SetEnabled(bool value) {
  if (m_Enabled == value) return;
  m_Enabled = value;
  if (Engine* e = Engine::Current(); e != nullptr && gameObject() != nullptr) e->OnBehaviourEnabledChanged(this);
}

namespace {
struct TypeEntry {
  const TypeInfo* type;
  ComponentTypes::Factory factory;
};
std::map<std::string, TypeEntry, std::less<>>& Registry() {
  static std::map<std::string, TypeEntry, std::less<>> registry;
  return registry;
}
}  // namespace

void ComponentTypes::Add(std::string_view name, const TypeInfo* type, Factory factory) {
  Registry()[std::string(name)] = TypeEntry{type, std::move(factory)};
}

const TypeInfo* ComponentTypes::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.type;
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) return nullptr;
  return it->second.factory();
}

}  // namespace engine
