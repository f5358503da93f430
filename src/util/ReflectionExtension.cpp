/*
 * Takes each by-name access through the same steps: refuse a null target, find the listed member
 * through ReflectionLookup, hide instance members from a class target, then run the stored
 * function on the object, or on nullptr for a static member. No state is kept here; the target
 * brings both the class entry and the object. The header's templates build the target and the
 * values beforehand and cast the result afterwards.
 */
#include "util/ReflectionExtension.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "util/ReflectionLookup.h"

namespace HuntGame {
namespace {

// A class target holds no object either, but isNull() is false for it, so its statics stay
// reachable.
void CheckNotNull(const ReflectTarget& self) {
  if (self.isNull()) throw engine::NullReferenceError("Object reference not set to an instance of an object.");
}

// A class itself reaches only its static members.
template <class Member>
const Member* Visible(const ReflectTarget& self, const Member* member) {
  // An instance member found through a class target becomes nullptr and takes the caller's
  // missing-member path; otherwise its accessor would run on a null object.
  if (member != nullptr && self.isType() && !member->isStatic) return nullptr;
  return member;
}

void* Receiver(const ReflectTarget& self, bool isStatic) { return isStatic ? nullptr : self.object(); }

}  // namespace

ReflectValue ReflectionExtension::GetField(const ReflectTarget& self, std::string_view fieldName) {
  CheckNotNull(self);
  const auto* field = Visible(self, ReflectionLookup::GetFieldEx(self.cls(), fieldName));
  if (field == nullptr) return {};
  return field->get(Receiver(self, field->isStatic));
}

void ReflectionExtension::SetField(const ReflectTarget& self, std::string_view fieldName, const ReflectValue& value) {
  CheckNotNull(self);
  const auto* field = Visible(self, ReflectionLookup::GetFieldEx(self.cls(), fieldName));
  if (field == nullptr) {
    engine::Debug::LogError("Cannot find field '" + std::string(fieldName) + "' in '" + self.typeName() + "' class");
    return;
  }
  field->set(Receiver(self, field->isStatic), value);
}

ReflectValue ReflectionExtension::GetProperty(const ReflectTarget& self, std::string_view propertyName) {
  CheckNotNull(self);
  const auto* property = Visible(self, ReflectionLookup::GetPropertyEx(self.cls(), propertyName));
  if (property == nullptr) {
    engine::Debug::LogError("Cannot find property '" + std::string(propertyName) + "' in '" + self.typeName() +
                            "' class");
    return {};
  }
  // A property listed with a nullptr getter holds an empty std::function, and calling that would
  // throw std::bad_function_call.
  if (!property->get) {
    engine::Debug::LogError("Property '" + std::string(propertyName) + "' is not readable!");
    return {};
  }
  return property->get(Receiver(self, property->isStatic));
}

void ReflectionExtension::SetProperty(const ReflectTarget& self, std::string_view propertyName,
                                      const ReflectValue& value) {
  CheckNotNull(self);
  const auto* property = Visible(self, ReflectionLookup::GetPropertyEx(self.cls(), propertyName));
  if (property == nullptr) {
    engine::Debug::LogError("Cannot find property '" + std::string(propertyName) + "' in '" + self.typeName() +
                            "' class");
    return;
  }
  if (!property->set) {
    engine::Debug::LogError("Property '" + std::string(propertyName) + "' is not writable!");
    return;
  }
  property->set(Receiver(self, property->isStatic), value);
}

ReflectValue ReflectionExtension::InvokeMethod(const ReflectTarget& self, std::string_view methodName,
                                               const std::vector<ReflectValue>& args) {
  CheckNotNull(self);
  std::vector<EReflectType> types;
  types.reserve(args.size());
  for (const auto& a : args) {
    // An empty value has no type to match against a parameter, so it is refused before the lookup,
    // even when no such method is listed.
    if (ReflectTypeOf(a) == EReflectType::None) {
      throw engine::NullReferenceError("Object reference not set to an instance of an object.");
    }
    types.push_back(ReflectTypeOf(a));
  }
  const auto* method = Visible(self, ReflectionLookup::GetMethodEx(self.cls(), methodName, types));
  if (method == nullptr) {
    engine::Debug::LogError("Cannot find method '" + std::string(methodName) + "' in '" + self.typeName() + "' class");
    return {};
  }
  // Only a call without arguments can fail here, because GetMethodEx then falls back on the name
  // alone. With just f(int32) listed, {} differs from {Int32} and throws; going on would read
  // args[0] of an empty vector.
  if (method->params != types) throw std::invalid_argument("Parameter count mismatch.");
  return method->call(Receiver(self, method->isStatic), args);
}

}  // namespace HuntGame
