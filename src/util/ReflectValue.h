#pragma once
// The values that members reached by name carry, and the exact-type cast out of them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace HuntGame {

// Index order of ReflectValue's alternatives.
enum class EReflectType { None, Bool, Int32, Int64, Float, Double, Text };

using ReflectValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

class ReflectCastError : public std::runtime_error {
 public:
  ReflectCastError() : std::runtime_error("Specified cast is not valid.") {}
};

inline EReflectType ReflectTypeOf(const ReflectValue& v) { return static_cast<EReflectType>(v.index()); }

template <class T>
constexpr EReflectType ReflectTypeFor() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_void_v<U>) return EReflectType::None;
  else if constexpr (std::is_same_v<U, bool>) return EReflectType::Bool;
  else if constexpr (std::is_same_v<U, std::int32_t>) return EReflectType::Int32;
  else if constexpr (std::is_same_v<U, std::int64_t>) return EReflectType::Int64;
  else if constexpr (std::is_same_v<U, float>) return EReflectType::Float;
  else if constexpr (std::is_same_v<U, double>) return EReflectType::Double;
  else if constexpr (std::is_same_v<U, std::string>) return EReflectType::Text;
  else static_assert(sizeof(U) == 0, "members reached by name carry bool, int32, int64, float, double or text");
}

// Nothing gives T{}; a value of another type than T is a cast error, as unboxing is.
template <class T>
T ReflectCast(const ReflectValue& v) {
  if constexpr (std::is_same_v<T, ReflectValue>) {
    return v;
  } else {
    if (std::holds_alternative<std::monostate>(v)) return T{};
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw ReflectCastError();
  }
}

}  // namespace HuntGame
