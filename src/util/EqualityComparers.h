#pragma once
// Equality and 32-bit hashes of the engine's small value types, with a fixed treatment of NaN and signed
// zero: float components are equal when they compare equal (+0 == -0) or are both NaN, and hash as their
// bit pattern with both zeros giving 0. Each comparer also serves as the key equality of an unordered
// container, with ComparerHash<Comparer> as its hash.
#include <cstddef>
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"

namespace HuntGame {

#define HUNT_EQUALITY_COMPARER(Name, Type, Other)                                   \
  class Name {                                                                      \
   public:                                                                          \
    using value_type = Type;                                                        \
    bool Equals(const Type& self, const Type& Other) const;                         \
    std::int32_t GetHashCode(const Type& obj) const;                                \
    bool operator()(const Type& a, const Type& b) const { return Equals(a, b); }    \
  };

HUNT_EQUALITY_COMPARER(Vector2EqualityComparer, engine::Vector2, vector)
HUNT_EQUALITY_COMPARER(Vector3EqualityComparer, engine::Vector3, vector)
HUNT_EQUALITY_COMPARER(Vector4EqualityComparer, engine::Vector4, vector)
HUNT_EQUALITY_COMPARER(QuaternionEqualityComparer, engine::Quaternion, vector)
HUNT_EQUALITY_COMPARER(ColorEqualityComparer, engine::Color, other)
HUNT_EQUALITY_COMPARER(RectEqualityComparer, engine::Rect, other)
// Centre and extents with plain float equality: a NaN component never equals anything.
HUNT_EQUALITY_COMPARER(BoundsEqualityComparer, engine::Bounds, vector)
// Alpha first, unlike the float colour.
HUNT_EQUALITY_COMPARER(Color32EqualityComparer, engine::Color32, vector)
HUNT_EQUALITY_COMPARER(Vector2IntEqualityComparer, engine::Vector2Int, vector)
HUNT_EQUALITY_COMPARER(RangeIntEqualityComparer, engine::RangeInt, vector)
HUNT_EQUALITY_COMPARER(RectIntEqualityComparer, engine::RectInt, other)
HUNT_EQUALITY_COMPARER(BoundsIntEqualityComparer, engine::BoundsInt, vector)

class Vector3IntEqualityComparer {
 public:
  using value_type = engine::Vector3Int;
  static const Vector3IntEqualityComparer Default;
  bool Equals(const engine::Vector3Int& self, const engine::Vector3Int& vector) const;
  std::int32_t GetHashCode(const engine::Vector3Int& obj) const;
  bool operator()(const engine::Vector3Int& a, const engine::Vector3Int& b) const { return Equals(a, b); }
};

#undef HUNT_EQUALITY_COMPARER

template <class Comparer>
struct ComparerHash {
  std::size_t operator()(const typename Comparer::value_type& value) const {
    return static_cast<std::uint32_t>(Comparer{}.GetHashCode(value));
  }
};

}  // namespace HuntGame
