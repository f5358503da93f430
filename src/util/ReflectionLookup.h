#pragma once
// Finds the members a class opened by name. Static members are found too.
#include <string_view>
#include <vector>

#include "util/ReflectionRegistry.h"

namespace HuntGame {

class ReflectionLookup {
 public:
  static const ReflectClass::Field* GetFieldEx(const ReflectClass* self, std::string_view fieldName);
  static const ReflectClass::Property* GetPropertyEx(const ReflectClass* self, std::string_view propertyName);
  // The method with exactly these parameter types; with none given, the method of that name (the one
  // without parameters when there are several).
  static const ReflectClass::Method* GetMethodEx(const ReflectClass* self, std::string_view methodName,
                                                 const std::vector<EReflectType>& argTypes);
};

}  // namespace HuntGame
