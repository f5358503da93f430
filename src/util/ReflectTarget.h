#pragma once
// What a member is looked up on: an object (by its dynamic type) or a class itself, for its statics.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Object.h"
#include "util/ReflectionRegistry.h"

namespace HuntGame {

class ReflectTarget {
 public:
  template <class S>
  static ReflectTarget Of(S& object) {
    ReflectTarget t;
    if constexpr (std::is_polymorphic_v<S>) {
      t.m_Object = dynamic_cast<void*>(const_cast<std::remove_const_t<S>*>(&object));
    } else {
      t.m_Object = const_cast<std::remove_const_t<S>*>(&object);
    }
    t.m_Class = ReflectionRegistry::Instance().Find(typeid(object));
    if (t.m_Class != nullptr) {
      t.m_TypeName = t.m_Class->name();
    } else if constexpr (std::is_base_of_v<engine::Object, S>) {
      t.m_TypeName = std::string(object.TypeName());
    } else {
      t.m_TypeName = typeid(object).name();
    }
    return t;
  }
  // A null pointer is a null reference, found when the target is used.
  template <class S>
  static ReflectTarget Of(S* object) {
    if (object == nullptr) return ReflectTarget();
    return Of(*object);
  }
  static ReflectTarget Type(const ReflectClass& cls) {
    ReflectTarget t;
    t.m_Class = &cls;
    t.m_IsType = true;
    t.m_TypeName = cls.name();
    return t;
  }
  // The registered class of T.
  template <class T>
  static ReflectTarget Type() {
    const ReflectClass* cls = ReflectionRegistry::Instance().Find(typeid(T));
    if (cls == nullptr) throw engine::NullReferenceError(std::string("no registered class for ") + typeid(T).name());
    return Type(*cls);
  }

  bool isNull() const { return !m_IsType && m_Object == nullptr; }
  bool isType() const { return m_IsType; }
  void* object() const { return m_Object; }
  // nullptr for a class that opened nothing.
  const ReflectClass* cls() const { return m_Class; }
  const std::string& typeName() const { return m_TypeName; }

 private:
  void* m_Object = nullptr;
  const ReflectClass* m_Class = nullptr;
  bool m_IsType = false;
  std::string m_TypeName;
};

}  // namespace HuntGame
