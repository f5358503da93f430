/*
 * Searches a class entry's member lists in registration order; the first match wins, and a null
 * class entry finds nothing.
 */
#include "util/ReflectionLookup.h"

namespace HuntGame {

const ReflectClass::Field* ReflectionLookup::GetFieldEx(const ReflectClass* self, std::string_view fieldName) {
  if (self == nullptr) return nullptr;
  for (const auto& f : self->fields())
    if (f.name == fieldName) return &f;
  return nullptr;
}

const ReflectClass::Property* ReflectionLookup::GetPropertyEx(const ReflectClass* self, std::string_view propertyName) {
  if (self == nullptr) return nullptr;
  for (const auto& p : self->properties())
    if (p.name == propertyName) return &p;
  return nullptr;
}

const ReflectClass::Method* ReflectionLookup::GetMethodEx(const ReflectClass* self, std::string_view methodName,
                                                          const std::vector<EReflectType>& argTypes) {
  if (self == nullptr) return nullptr;
  const ReflectClass::Method* byName = nullptr;
  for (const auto& m : self->methods()) {
    if (m.name != methodName) continue;
    if (m.params == argTypes) return &m;
    if (byName == nullptr) byName = &m;
  }
  // With f(int32) and f(text) listed, a call without arguments gets f(int32), the first one, which
  // InvokeMethod then rejects; a call with a double gets nullptr.
  return argTypes.empty() ? byName : nullptr;
}

}  // namespace HuntGame
