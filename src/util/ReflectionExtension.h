#pragma once
// Reads, writes and calls members by name, over the allow-list of ReflectionRegistry. A member that is not
// listed acts as missing: logged (except a field read, which answers the empty value) and never thrown.
// A null target or argument throws engine::NullReferenceError; a value of the wrong type ReflectCastError.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/ReflectTarget.h"
#include "util/ReflectValue.h"

namespace HuntGame {

class ReflectionExtension {
 public:
  // `self`: an object, a pointer to one, or a ReflectTarget (ReflectTarget::Type<T>() for statics).
  template <class T = ReflectValue, class S>
  static T GetFieldValue(S&& self, std::string_view fieldName) {
    return ReflectCast<T>(GetField(Target(self), fieldName));
  }
  template <class S, class V>
  static void SetFieldValue(S&& self, std::string_view fieldName, V&& fieldValue) {
    SetField(Target(self), fieldName, Value(std::forward<V>(fieldValue)));
  }
  template <class T = ReflectValue, class S>
  static T GetPropertyValue(S&& self, std::string_view propertyName) {
    return ReflectCast<T>(GetProperty(Target(self), propertyName));
  }
  template <class S, class V>
  static void SetPropertyValue(S&& self, std::string_view propertyName, V&& propertyValue) {
    SetProperty(Target(self), propertyName, Value(std::forward<V>(propertyValue)));
  }
  template <class T = ReflectValue, class S>
  static T Invoke(S&& self, std::string_view methodName, const std::vector<ReflectValue>& args) {
    return ReflectCast<T>(InvokeMethod(Target(self), methodName, args));
  }

  static ReflectValue GetField(const ReflectTarget& self, std::string_view fieldName);
  static void SetField(const ReflectTarget& self, std::string_view fieldName, const ReflectValue& value);
  static ReflectValue GetProperty(const ReflectTarget& self, std::string_view propertyName);
  static void SetProperty(const ReflectTarget& self, std::string_view propertyName, const ReflectValue& value);
  static ReflectValue InvokeMethod(const ReflectTarget& self, std::string_view methodName,
                                   const std::vector<ReflectValue>& args);

 private:
  template <class S>
  static ReflectTarget Target(S&& self) {
    if constexpr (std::is_same_v<std::remove_cvref_t<S>, ReflectTarget>) {
      return self;
    } else {
      return ReflectTarget::Of(self);
    }
  }
  template <class V>
  static ReflectValue Value(V&& v) {
    if constexpr (std::is_convertible_v<V, std::string_view> && !std::is_same_v<std::remove_cvref_t<V>, std::string>) {
      return ReflectValue(std::string(std::string_view(v)));
    } else {
      return ReflectValue(std::forward<V>(v));
    }
  }
};

}  // namespace HuntGame
