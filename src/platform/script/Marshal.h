#pragma once
// Converters between C++ values and script values. Marshal<T> has Is (a strict check used to pick an
// overload), From (throws TypeError on a wrong type) and To.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/script/Value.h"

namespace script {

// Any class without a converter of its own is a value record, copied at each crossing.
template <class T, class Enable = void>
struct Marshal {
  static_assert(std::is_class_v<T>, "no script converter for this type");
  static bool Is(const ValueIn& in) { return in.Unwrap(detail::TypeKey<T>()) != nullptr; }
  static T From(const ValueIn& in) { return *static_cast<T*>(in.UnwrapOrThrow(detail::TypeKey<T>())); }
  static void To(const ValueOut& out, const T& v) { out.WrapValue(detail::TypeKey<T>(), &v); }
};

// Classes that a lower layer names before they exist: specialise with the script name, e.g.
// `template <> struct LateBound<HuntSim::AnimalActor> { static constexpr const char* name = "HuntSim.AnimalActor"; };`
// Pointers to them cross by looking the class up at run time.
template <class T>
struct LateBound;

namespace detail {

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T, class = void>
struct IsLateBound : std::false_type {};
template <class T>
struct IsLateBound<T, std::void_t<decltype(LateBound<T>::name)>> : std::true_type {};

[[noreturn]] void ThrowExpected(const ValueIn& in, const char* expected);
// "expected a whole number that fits <kind>, got <the number as script prints it>".
[[noreturn]] void ThrowNotIntegral(const ValueIn& in, const char* kind);

template <class T>
struct NumericFields;
template <>
struct NumericFields<engine::Vector2> {
  static constexpr const char* names[] = {"x", "y"};
  static void Get(const engine::Vector2& v, double* o) { o[0] = v.x, o[1] = v.y; }
  static engine::Vector2 Make(const double* o) { return {float(o[0]), float(o[1])}; }
};
template <>
struct NumericFields<engine::Vector3> {
  static constexpr const char* names[] = {"x", "y", "z"};
  static void Get(const engine::Vector3& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
  static engine::Vector3 Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2])}; }
};
template <>
struct NumericFields<engine::Vector4> {
  static constexpr const char* names[] = {"x", "y", "z", "w"};
  static void Get(const engine::Vector4& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
  static engine::Vector4 Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};
template <>
struct NumericFields<engine::Quaternion> {
  static constexpr const char* names[] = {"x", "y", "z", "w"};
  static void Get(const engine::Quaternion& v, double* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z, o[3] = v.w; }
  static engine::Quaternion Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};
template <>
struct NumericFields<engine::Color> {
  static constexpr const char* names[] = {"r", "g", "b", "a"};
  static void Get(const engine::Color& v, double* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
  static engine::Color Make(const double* o) { return {float(o[0]), float(o[1]), float(o[2]), float(o[3])}; }
};

template <class T, class = void>
struct HasNumericFields : std::false_type {};
template <class T>
struct HasNumericFields<T, std::void_t<decltype(NumericFields<T>::names)>> : std::true_type {};

}  // namespace detail

template <>
struct Marshal<bool> {
  static bool Is(const ValueIn& in) { return in.IsBool(); }
  static bool From(const ValueIn& in) {
    bool v;
    if (!in.GetBool(v)) detail::ThrowExpected(in, "a boolean");
    return v;
  }
  static void To(const ValueOut& out, bool v) { out.SetBool(v); }
};

// Integers take whole numbers in their range only: NaN, infinities, fractions and numbers out of range
// are refused, never wrapped or stored as 0.
template <>
struct Marshal<int> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static int From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    // Written so that NaN fails too.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != std::trunc(d)) detail::ThrowNotIntegral(in, "an int");
    return static_cast<int>(d);
  }
  static void To(const ValueOut& out, int v) { out.SetInt32(v); }
};

template <>
struct Marshal<std::int64_t> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static std::int64_t From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    // 2^63 itself is out of range; every double below it in magnitude converts exactly.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
      detail::ThrowNotIntegral(in, "an int64");
    return static_cast<std::int64_t>(d);
  }
  static void To(const ValueOut& out, std::int64_t v) { out.SetNumber(static_cast<double>(v)); }
};

template <class T>
struct Marshal<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static T From(const ValueIn& in) {
    double d;
    if (!in.GetNumber(d)) detail::ThrowExpected(in, "a number");
    return static_cast<T>(d);
  }
  static void To(const ValueOut& out, T v) { out.SetNumber(static_cast<double>(v)); }
};

// Enumeration values are numbers.
template <class E>
struct Marshal<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Is(const ValueIn& in) { return in.IsNumber(); }
  static E From(const ValueIn& in) {
    std::int32_t v;
    if (!in.GetInt32(v)) detail::ThrowExpected(in, "a number");
    return static_cast<E>(v);
  }
  static void To(const ValueOut& out, E v) { out.SetNumber(static_cast<double>(static_cast<std::int64_t>(v))); }
};

// Strings take script strings only.
template <>
struct Marshal<std::string> {
  static bool Is(const ValueIn& in) { return in.IsString(); }
  static std::string From(const ValueIn& in) {
    std::string s;
    if (!in.GetString(s)) detail::ThrowExpected(in, "a string");
    return s;
  }
  static void To(const ValueOut& out, const std::string& v) { out.SetString(v); }
};

// Text that may be absent: null and undefined read as nullopt, nullopt writes null.
template <>
struct Marshal<std::optional<std::string>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsString(); }
  static std::optional<std::string> From(const ValueIn& in) {
    if (in.IsNullish()) return std::nullopt;
    std::string s;
    if (!in.GetString(s)) detail::ThrowExpected(in, "a string or null");
    return s;
  }
  static void To(const ValueOut& out, const std::optional<std::string>& v) {
    if (v)
      out.SetString(*v);
    else
      out.SetNull();
  }
};

// Math types: instances of their value class, or any object with the numeric fields.
template <class T>
struct Marshal<T, std::enable_if_t<detail::HasNumericFields<T>::value>> {
  using Fields = detail::NumericFields<T>;
  static constexpr int kCount = static_cast<int>(std::size(Fields::names));
  static bool Is(const ValueIn& in) {
    if (!in.IsObject()) return false;
    if (in.Unwrap(detail::TypeKey<T>()) != nullptr) return true;
    double v[kCount];
    return in.ReadNumbers(Fields::names, kCount, v);
  }
  static T From(const ValueIn& in) {
    if (in.IsObject()) {
      if (void* p = in.Unwrap(detail::TypeKey<T>())) return *static_cast<T*>(p);
      double v[kCount];
      if (in.ReadNumbers(Fields::names, kCount, v)) return Fields::Make(v);
    }
    detail::ThrowExpected(in, "an object with numeric fields");
  }
  static void To(const ValueOut& out, const T& v) {
    double values[kCount];
    Fields::Get(v, values);
    out.WrapNumbers(detail::TypeKey<T>(), &v, Fields::names, kCount, values);
  }
};

// Engine objects as weak handles: a dead handle writes null; a destroyed object's wrapper reads empty.
template <class T>
struct Marshal<engine::Ref<T>> {
  static bool Is(const ValueIn& in) {
    engine::Object* o;
    return in.IsNullish() || in.UnwrapHandle(T::StaticType(), o);
  }
  static engine::Ref<T> From(const ValueIn& in) {
    if (in.IsNullish()) return {};
    engine::Object* o = nullptr;
    if (!in.UnwrapHandle(T::StaticType(), o)) detail::ThrowExpected(in, T::StaticType().name.data());
    return engine::Ref<T>(static_cast<T*>(o));
  }
  static void To(const ValueOut& out, const engine::Ref<T>& v) { out.WrapHandle(v.Get()); }
};

// Shared records: one wrapper per object, holding it alive; null for an empty pointer.
template <class T>
struct Marshal<std::shared_ptr<T>, std::enable_if_t<!detail::IsLateBound<T>::value>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.UnwrapShared(detail::TypeKey<T>()) != nullptr; }
  static std::shared_ptr<T> From(const ValueIn& in) {
    if (in.IsNullish()) return nullptr;
    std::shared_ptr<void> p = in.UnwrapShared(detail::TypeKey<T>());
    if (!p) in.UnwrapOrThrow(detail::TypeKey<T>());
    return std::static_pointer_cast<T>(p);
  }
  static void To(const ValueOut& out, const std::shared_ptr<T>& v) {
    if (!v)
      out.SetNull();
    else
      out.WrapShared(detail::TypeKey<T>(), std::const_pointer_cast<std::remove_const_t<T>>(v));
  }
};

// Pointers to classes that are bound later, by name.
template <class T>
struct Marshal<T*, std::enable_if_t<detail::IsLateBound<T>::value>> {
  static bool Is(const ValueIn& in) { return in.IsNullish() || in.IsObject(); }
  static T* From(const ValueIn& in) {
    if (in.IsNullish()) return nullptr;
    return static_cast<T*>(in.UnwrapLateBound(LateBound<T>::name));
  }
  static void To(const ValueOut& out, T* v) {
    if (v == nullptr)
      out.SetNull();
    else
      out.WrapLateBound(LateBound<T>::name, v);
  }
};

namespace detail {

// The argument at I, or the default when it is missing or undefined at a defaulted position.
template <class T, std::size_t I, std::size_t First, class Defaults>
Plain<T> ArgAt(const CallFrame& f, const Defaults& defaults) {
  if constexpr (I >= First) {
    if (I >= f.Argc() || f.Arg(static_cast<unsigned>(I)).IsUndefined()) return Plain<T>(std::get<I - First>(defaults));
  }
  return Marshal<Plain<T>>::From(f.Arg(static_cast<unsigned>(I)));
}

template <class... A, std::size_t... I>
bool CheckArgs(const CallFrame& f, std::size_t first, std::index_sequence<I...>) {
  return (... && (I >= f.Argc() || (I >= first && f.Arg(static_cast<unsigned>(I)).IsUndefined()) ||
                  Marshal<Plain<A>>::Is(f.Arg(static_cast<unsigned>(I)))));
}

// Converts the frame's arguments, calls `call` with them and writes its result.
template <class R, class... A, class Call, class Defaults, std::size_t... I>
void InvokeConverted(CallFrame& f, Call&& call, const Defaults& defaults, std::index_sequence<I...>) {
  constexpr std::size_t kFirst = sizeof...(A) - std::tuple_size_v<Defaults>;
  if constexpr (std::is_void_v<R>) {
    call(ArgAt<A, I, kFirst>(f, defaults)...);
  } else {
    Marshal<Plain<R>>::To(f.Result(), call(ArgAt<A, I, kFirst>(f, defaults)...));
  }
}

}  // namespace detail
}  // namespace script
