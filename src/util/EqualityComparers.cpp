/*
 * Gives engine vectors, colours, rectangles and bounds an equality and a matching style of 32-bit
 * hash. Float components go through Same and H, integer ones are compared directly. The hashes
 * shift the components by different amounts and join them with xor, so the position of a value
 * counts and not just the value. Bounds types build their hash from the hashes of their two
 * vectors.
 */
#include "util/EqualityComparers.h"

#include <bit>
#include <cmath>

namespace HuntGame {

namespace {

// NaN is unequal to itself under ==, so without the second test a value holding NaN would not
// equal itself.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// 0 and -0 compare equal but differ in their sign bit, so both are mapped to 0; other floats give
// their raw bits.
std::int32_t H(float f) { return f == 0.0f ? 0 : std::bit_cast<std::int32_t>(f); }
std::int32_t H(int i) { return i; }
// A byte widens to 0 to 255, so high channel values do not turn negative.
std::int32_t H(std::uint8_t b) { return b; }

// Within 32 bits: the high bits drop out.
std::int32_t Shl2(std::int32_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) << 2); }
// Arithmetic: the sign stays.
std::int32_t Shr(std::int32_t v, int bits) { return v >> bits; }

// T selects the H overload, so floats add their bits, and ints and bytes their values. The order
// of the arguments decides which shift each one gets.
template <class T>
std::int32_t Combine4(T a, T b, T c, T d) {
  return H(a) ^ Shl2(H(b)) ^ Shr(H(c), 2) ^ Shr(H(d), 1);
}

// The same shifts as the first three terms of Combine4.
std::int32_t Vector3Hash(const engine::Vector3& v) { return H(v.x) ^ Shl2(H(v.y)) ^ Shr(H(v.z), 2); }

}  // namespace

// The instance through which BoundsIntEqualityComparer compares and hashes its position and size.
const Vector3IntEqualityComparer Vector3IntEqualityComparer::Default{};

bool Vector2EqualityComparer::Equals(const engine::Vector2& self, const engine::Vector2& vector) const {
  return Same(self.x, vector.x) && Same(self.y, vector.y);
}
std::int32_t Vector2EqualityComparer::GetHashCode(const engine::Vector2& obj) const {
  // The shift keeps equal components from cancelling: without it, each vector with x equal to y
  // would hash to 0.
  return H(obj.x) ^ Shl2(H(obj.y));
}

bool Vector3EqualityComparer::Equals(const engine::Vector3& self, const engine::Vector3& vector) const {
  return Same(self.x, vector.x) && Same(self.y, vector.y) && Same(self.z, vector.z);
}
std::int32_t Vector3EqualityComparer::GetHashCode(const engine::Vector3& obj) const { return Vector3Hash(obj); }

bool Vector4EqualityComparer::Equals(const engine::Vector4& self, const engine::Vector4& vector) const {
  return Same(self.x, vector.x) && Same(self.y, vector.y) && Same(self.z, vector.z) && Same(self.w, vector.w);
}
std::int32_t Vector4EqualityComparer::GetHashCode(const engine::Vector4& obj) const {
  return Combine4(obj.x, obj.y, obj.z, obj.w);
}

bool QuaternionEqualityComparer::Equals(const engine::Quaternion& self, const engine::Quaternion& vector) const {
  return Same(self.x, vector.x) && Same(self.y, vector.y) && Same(self.z, vector.z) && Same(self.w, vector.w);
}
std::int32_t QuaternionEqualityComparer::GetHashCode(const engine::Quaternion& obj) const {
  return Combine4(obj.x, obj.y, obj.z, obj.w);
}

bool ColorEqualityComparer::Equals(const engine::Color& self, const engine::Color& other) const {
  return Same(self.r, other.r) && Same(self.g, other.g) && Same(self.b, other.b) && Same(self.a, other.a);
}
std::int32_t ColorEqualityComparer::GetHashCode(const engine::Color& obj) const {
  return Combine4(obj.r, obj.g, obj.b, obj.a);
}

bool RectEqualityComparer::Equals(const engine::Rect& self, const engine::Rect& other) const {
  return Same(self.x, other.x) && Same(self.width, other.width) && Same(self.y, other.y) &&
         Same(self.height, other.height);
}
std::int32_t RectEqualityComparer::GetHashCode(const engine::Rect& obj) const {
  // Width takes the second place and y the third, so width is shifted left by 2, y right by 2 and
  // height right by 1.
  return Combine4(obj.x, obj.width, obj.y, obj.height);
}

bool BoundsEqualityComparer::Equals(const engine::Bounds& self, const engine::Bounds& vector) const {
  // Uses the engine's exact comparison and not Same, so how the components compare is up to that
  // function.
  return engine::Vector3::ExactlyEquals(self.center, vector.center) &&
         engine::Vector3::ExactlyEquals(self.extents, vector.extents);
}
std::int32_t BoundsEqualityComparer::GetHashCode(const engine::Bounds& obj) const {
  // Without the shift, bounds whose center equals their extents would cancel to 0.
  return Vector3Hash(obj.center) ^ Shl2(Vector3Hash(obj.extents));
}

bool Color32EqualityComparer::Equals(const engine::Color32& self, const engine::Color32& vector) const {
  return self.a == vector.a && self.r == vector.r && self.g == vector.g && self.b == vector.b;
}
std::int32_t Color32EqualityComparer::GetHashCode(const engine::Color32& obj) const {
  // Alpha leads here, unlike in the Color hash. With a = 255, r = 1 and the rest 0 the result is
  // 255 ^ 4 = 251. Green values 0 to 3 shift down to nothing, so such colours share a hash and
  // Equals has to tell them apart.
  return Combine4(obj.a, obj.r, obj.g, obj.b);
}

bool Vector2IntEqualityComparer::Equals(const engine::Vector2Int& self, const engine::Vector2Int& vector) const {
  return self.x == vector.x && self.y == vector.y;
}
std::int32_t Vector2IntEqualityComparer::GetHashCode(const engine::Vector2Int& obj) const {
  // For (3, 5) this is 3 ^ 20 = 23.
  return obj.x ^ Shl2(obj.y);
}

bool Vector3IntEqualityComparer::Equals(const engine::Vector3Int& self, const engine::Vector3Int& vector) const {
  return self.x == vector.x && self.y == vector.y && self.z == vector.z;
}
std::int32_t Vector3IntEqualityComparer::GetHashCode(const engine::Vector3Int& obj) const {
  // The right shift is arithmetic: z = 8 adds 2, while z = -4 becomes -1 and flips every bit of
  // the rest.
  return obj.x ^ Shl2(obj.y) ^ Shr(obj.z, 2);
}

bool RangeIntEqualityComparer::Equals(const engine::RangeInt& self, const engine::RangeInt& vector) const {
  return self.start == vector.start && self.length == vector.length;
}
std::int32_t RangeIntEqualityComparer::GetHashCode(const engine::RangeInt& obj) const {
  // Start 10 and length 3 give 10 ^ 12 = 6.
  return obj.start ^ Shl2(obj.length);
}

bool RectIntEqualityComparer::Equals(const engine::RectInt& self, const engine::RectInt& other) const {
  return self.x == other.x && self.width == other.width && self.y == other.y && self.height == other.height;
}
std::int32_t RectIntEqualityComparer::GetHashCode(const engine::RectInt& obj) const {
  // The field order of the Rect hash, on plain integers: x = 1, width = 2, y = 4, height = 2 give
  // 1 ^ 8 ^ 1 ^ 1 = 9.
  return Combine4(obj.x, obj.width, obj.y, obj.height);
}

bool BoundsIntEqualityComparer::Equals(const engine::BoundsInt& self, const engine::BoundsInt& vector) const {
  return Vector3IntEqualityComparer::Default.Equals(self.position, vector.position) &&
         Vector3IntEqualityComparer::Default.Equals(self.size, vector.size);
}
std::int32_t BoundsIntEqualityComparer::GetHashCode(const engine::BoundsInt& obj) const {
  // Position and size both (1, 0, 0) hash to 1 each and combine to 1 ^ 4 = 5; unshifted they would
  // cancel to 0.
  return Vector3IntEqualityComparer::Default.GetHashCode(obj.position) ^
         Shl2(Vector3IntEqualityComparer::Default.GetHashCode(obj.size));
}

}  // namespace HuntGame
