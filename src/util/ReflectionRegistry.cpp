/*
 * Keeps one class entry per registered C++ type, adds the library's own entries on the first call
 * of Instance(), and finds entries by type or by name.
 */
#include "util/ReflectionRegistry.h"

#include "util/UtilReflection.h"

namespace HuntGame {

ReflectionRegistry& ReflectionRegistry::Instance() {
  static ReflectionRegistry registry;
  // Runs once, after the registry is built. RegisterUtilReflection has to use the reference it is
  // given, since calling Instance() from there would re-enter this initialisation.
  static const bool registered = (RegisterUtilReflection(registry), true);
  (void)registered;
  return registry;
}

ReflectClass& ReflectionRegistry::Add(std::type_index type, std::string name) {
  auto& slot = m_ByType[type];
  // A type that is already registered keeps its first name.
  if (!slot) slot = std::make_unique<ReflectClass>(std::move(name));
  return *slot;
}

const ReflectClass* ReflectionRegistry::Find(std::type_index type) const {
  const auto it = m_ByType.find(type);
  return it == m_ByType.end() ? nullptr : it->second.get();
}

const ReflectClass* ReflectionRegistry::Find(std::string_view name) const {
  for (const auto& [type, cls] : m_ByType)
    if (cls->name() == name) return cls.get();
  return nullptr;
}

}  // namespace HuntGame
