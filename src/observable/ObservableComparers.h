/*
 * Decides whether two values are the same and gives them hash codes, which is what a property asks
 * before it stores and announces a write. The rules sit in DefaultEquality, specialised per value
 * type, with composite types borrowing theirs from a util comparer through UtilEquality.
 * DefaultComparer and ComparerAdapter put these rules behind the virtual interface. Values that
 * Equals treats as equal must also hash alike, so a rule and its hash have to change together.
 */
#pragma once
// What counts as a change for each value type: IEqualityComparer<T>, the default equality of the plain
// types, and the util comparers of the composite types behind the same interface.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Asset.h"
#include "util/DateTime.h"
#include "util/EqualityComparers.h"
#include "util/TimeSpan.h"

namespace HuntGame {

template <class T>
class IEqualityComparer {
 public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const T& x, const T& y) const = 0;
  virtual std::int32_t GetHashCode(const T& obj) const = 0;
};

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The value a name that is not registered reads as.
template <class T>
T ZeroValue() {
  // For a string property this is the null optional, not the empty text, and for a sprite a null
  // pointer; numbers give 0 and bool false.
  return T{};
}

namespace observable_detail {

// Mixes the upper half into the lower and keeps the low 32 bits: 1 << 32 gives 1, and a 64-bit -1
// gives 0 because its halves cancel out.
inline std::int32_t Fold(std::uint64_t bits) { return static_cast<std::int32_t>(bits ^ (bits >> 32)); }

// Equal values hash alike: both zeros give 0, every NaN the same code.
inline std::int32_t HashFloat(float v) {
  // -0.0f equals 0.0f but has another bit pattern, so hashing the bits alone would give equal
  // values different codes.
  if (v == 0.0f) return 0;
  if (std::isnan(v)) return 0x7fc00000;
  return std::bit_cast<std::int32_t>(v);
}
inline std::int32_t HashDouble(double v) {
  if (v == 0.0) return 0;
  if (std::isnan(v)) return 0x7ff80000;
  // 1.0 has the bits 0x3FF0000000000000, which fold to 0x3FF00000.
  return Fold(std::bit_cast<std::uint64_t>(v));
}

}  // namespace observable_detail

// The default equality of the plain types; composite types fall back on their util comparer.
template <class T>
struct DefaultEquality;

template <>
struct DefaultEquality<bool> {
  static bool Equals(bool a, bool b) { return a == b; }
  static std::int32_t Hash(bool v) { return v ? 1 : 0; }
};
template <>
struct DefaultEquality<std::int32_t> {
  static bool Equals(std::int32_t a, std::int32_t b) { return a == b; }
  static std::int32_t Hash(std::int32_t v) { return v; }
};
template <>
struct DefaultEquality<std::int64_t> {
  static bool Equals(std::int64_t a, std::int64_t b) { return a == b; }
  static std::int32_t Hash(std::int64_t v) { return observable_detail::Fold(static_cast<std::uint64_t>(v)); }
};
template <>
struct DefaultEquality<float> {
  // By plain == a NaN differs from itself, so without the second test writing NaN over NaN would
  // be announced as a change.
  static bool Equals(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
  static std::int32_t Hash(float v) { return observable_detail::HashFloat(v); }
};
template <>
struct DefaultEquality<double> {
  static bool Equals(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
  static std::int32_t Hash(double v) { return observable_detail::HashDouble(v); }
};
template <>
struct DefaultEquality<std::optional<std::string>> {
  // Null equals null but not the empty string, so going from one to the other counts as a change.
  static bool Equals(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; }
  static std::int32_t Hash(const std::optional<std::string>& v) {
    if (!v) return 0;
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Reading the bytes as unsigned char keeps those from 0x80 up from being sign-extended, and
    // the unsigned product wraps modulo 2^32. The empty string skips the loop and hashes to the
    // start value, unlike null.
    for (unsigned char c : *v) h = (h ^ c) * 16777619u;
    return static_cast<std::int32_t>(h);
  }
};
// The kind is not compared.
template <>
struct DefaultEquality<DateTime> {
  // Writing the same ticks with another kind is therefore no change, and the property keeps the
  // old kind.
  static bool Equals(const DateTime& a, const DateTime& b) { return a.Ticks() == b.Ticks(); }
  static std::int32_t Hash(const DateTime& v) { return observable_detail::Fold(static_cast<std::uint64_t>(v.Ticks())); }
};
template <>
struct DefaultEquality<TimeSpan> {
  static bool Equals(const TimeSpan& a, const TimeSpan& b) { return a.Ticks() == b.Ticks(); }
  static std::int32_t Hash(const TimeSpan& v) { return observable_detail::Fold(static_cast<std::uint64_t>(v.Ticks())); }
};
// By identity.
template <>
struct DefaultEquality<SpriteRef> {
  // Two sprite objects with the same picture differ; two null references are equal.
  static bool Equals(const SpriteRef& a, const SpriteRef& b) { return a == b; }
  static std::int32_t Hash(const SpriteRef& v) {
    return observable_detail::Fold(reinterpret_cast<std::uintptr_t>(v.get()));
  }
};

template <class Util>
struct UtilEquality {
  using V = typename Util::value_type;
  // A fresh Util is made for each call, so the comparer must be default-constructible and cannot
  // carry state between calls.
  static bool Equals(const V& a, const V& b) { return Util{}.Equals(a, b); }
  static std::int32_t Hash(const V& v) { return Util{}.GetHashCode(v); }
};
// Equals and Hash are inherited from the util wrapper. The primary template has no body, so a
// value type without a specialisation fails to compile once its default comparer is used.
template <> struct DefaultEquality<engine::Vector2> : UtilEquality<Vector2EqualityComparer> {};
template <> struct DefaultEquality<engine::Vector3> : UtilEquality<Vector3EqualityComparer> {};
template <> struct DefaultEquality<engine::Vector4> : UtilEquality<Vector4EqualityComparer> {};
template <> struct DefaultEquality<engine::Color> : UtilEquality<ColorEqualityComparer> {};
template <> struct DefaultEquality<engine::Rect> : UtilEquality<RectEqualityComparer> {};
template <> struct DefaultEquality<engine::Bounds> : UtilEquality<BoundsEqualityComparer> {};
template <> struct DefaultEquality<engine::Quaternion> : UtilEquality<QuaternionEqualityComparer> {};
template <> struct DefaultEquality<engine::Color32> : UtilEquality<Color32EqualityComparer> {};
template <> struct DefaultEquality<engine::Vector2Int> : UtilEquality<Vector2IntEqualityComparer> {};
template <> struct DefaultEquality<engine::Vector3Int> : UtilEquality<Vector3IntEqualityComparer> {};
template <> struct DefaultEquality<engine::RangeInt> : UtilEquality<RangeIntEqualityComparer> {};
template <> struct DefaultEquality<engine::RectInt> : UtilEquality<RectIntEqualityComparer> {};
template <> struct DefaultEquality<engine::BoundsInt> : UtilEquality<BoundsIntEqualityComparer> {};

// The base's comparer of T, made once per value type.
template <class T>
class DefaultComparer final : public IEqualityComparer<T> {
 public:
  // Built on the first call and kept until the program ends, so a property can hand the reference
  // on without owning anything.
  static const DefaultComparer& Instance() {
    static const DefaultComparer instance;
    return instance;
  }
  bool Equals(const T& x, const T& y) const override { return DefaultEquality<T>::Equals(x, y); }
  std::int32_t GetHashCode(const T& obj) const override { return DefaultEquality<T>::Hash(obj); }
};

// A util comparer seen through the interface; the composite classes each hold one.
template <class Util>
class ComparerAdapter final : public IEqualityComparer<typename Util::value_type> {
 public:
  using V = typename Util::value_type;
  // Asks the same util comparer type as DefaultEquality, so a composite value is judged alike in a
  // typed class and in a plain ObservableProperty.
  bool Equals(const V& x, const V& y) const override { return m_Util.Equals(x, y); }
  std::int32_t GetHashCode(const V& obj) const override { return m_Util.GetHashCode(obj); }
  const Util& util() const { return m_Util; }

 private:
  Util m_Util;
};

}  // namespace HuntGame
