/*
 * Keeps the process-wide table of component types and their serialized fields, and passes changes
 * of a behaviour's enabled switch to the engine. Registration fills two maps: names lead to a type
 * and its factory, and a TypeInfo's address leads to its primary name and field list. Lookups by
 * field walk from a type through its bases, so derived types need not register inherited fields
 * again.
 */
#include "platform/engine/Component.h"

#include <map>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

// The address of this static is the type's identity: byType is keyed by it.
const TypeInfo& Component::StaticType() {
  static const TypeInfo info{"Component", &Object::StaticType()};
  return info;
}

const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo info{"Behaviour", &Component::StaticType()};
  return info;
}

Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

// Without an engine or an object the switch is just stored and takes effect when the component is
// attached.
void Behaviour::SetEnabled(bool value) {
  if (m_Enabled == value) return;
  m_Enabled = value;
  if (Engine* e = Engine::Current(); e != nullptr && gameObject() != nullptr) e->OnBehaviourEnabledChanged(this);
}

namespace detail {
// Defined with the engine's own component classes.
void RegisterEngineComponentTypes();
}  // namespace detail

namespace {
struct TypeEntry {
  const TypeInfo* type;
  ComponentTypes::Factory factory;
};
struct TypeTable {
  std::string name;
  std::vector<ComponentField> fields;
};
struct Registry {
  // std::less<> lets Find and Create look up a string_view without building a string.
  std::map<std::string, TypeEntry, std::less<>> byName;
  std::unordered_map<const TypeInfo*, TypeTable> byType;
  bool anyRemap = false;
};
// Function-local, so it exists even when a registration runs during static initialisation.
Registry& Types() {
  static Registry registry;
  return registry;
}
// The engine's own types join on first use; a flag, not a once-call, because registering re-enters here.
Registry& Builtins() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    detail::RegisterEngineComponentTypes();
  }
  return Types();
}
}  // namespace

void ComponentTypes::Add(std::string_view name, const TypeInfo* type, Factory factory) {
  Registry& r = Builtins();
  // Registering a name again replaces its factory, while a type registered under several names
  // keeps the first for NameOf.
  r.byName[std::string(name)] = TypeEntry{type, std::move(factory)};
  TypeTable& table = r.byType[type];
  if (table.name.empty()) table.name = std::string(name);
}

const TypeInfo* ComponentTypes::Find(std::string_view name) {
  Registry& r = Builtins();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.type;
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
  Registry& r = Builtins();
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return nullptr;
  return it->second.factory();
}

std::string_view ComponentTypes::NameOf(const TypeInfo& type) {
  Registry& r = Builtins();
  auto it = r.byType.find(&type);
  return it == r.byType.end() || it->second.name.empty() ? type.name : std::string_view(it->second.name);
}

void ComponentTypes::AddField(const TypeInfo& type, ComponentField field) {
  Registry& r = Builtins();
  if (field.remap) r.anyRemap = true;
  std::vector<ComponentField>& fields = r.byType[&type].fields;
  for (ComponentField& existing : fields) {
    if (existing.name == field.name) {
      // A field registered again is replaced in place, keeping its position in the list.
      existing = std::move(field);
      return;
    }
  }
  // FindField and Fields hand out pointers into this vector, which growth invalidates, so register
  // a type's fields before holding on to any.
  fields.push_back(std::move(field));
}

const ComponentField* ComponentTypes::FindField(const TypeInfo& type, std::string_view name) {
  Registry& r = Builtins();
  // Starting at the type itself lets a derived field hide a base field of the same name; Fields
  // lists both.
  for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
    auto it = r.byType.find(t);
    if (it == r.byType.end()) continue;
    for (const ComponentField& f : it->second.fields)
      if (f.name == name) return &f;
  }
  return nullptr;
}

std::vector<const ComponentField*> ComponentTypes::Fields(const TypeInfo& type) {
  Registry& r = Builtins();
  std::vector<const ComponentField*> out;
  for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
    auto it = r.byType.find(t);
    if (it == r.byType.end()) continue;
    for (const ComponentField& f : it->second.fields) out.push_back(&f);
  }
  return out;
}

void ComponentTypes::RemapFields(Component& component, const RefRemap& remap) {
  Registry& r = Types();
  // One flag for all types spares copies the walk when no field with handles is registered.
  if (!r.anyRemap) return;
  for (const TypeInfo* t = &component.GetType(); t != nullptr; t = t->base) {
    auto it = r.byType.find(t);
    if (it == r.byType.end()) continue;
    for (const ComponentField& f : it->second.fields)
      if (f.remap) f.remap(component, remap);
  }
}

}  // namespace engine
