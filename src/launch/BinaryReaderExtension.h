#pragma once
// Engine value types read from a little-endian byte stream, fields in the order listed.
#include "launch/BinaryReader.h"
#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector.h"
#include "util/DateTime.h"

namespace HuntGame {

class BinaryReaderExtension {
 public:
  // Bytes r, g, b, a.
  static engine::Color32 ReadColor32(BinaryReader& binaryReader);
  // Floats r, g, b, a.
  static engine::Color ReadColor(BinaryReader& binaryReader);
  // A signed 64-bit count of 100-nanosecond ticks since 0001-01-01, kind unspecified; ticks outside the
  // calendar throw std::out_of_range.
  static DateTime ReadDateTime(BinaryReader& binaryReader);
  // Floats x, y, z, w.
  static engine::Quaternion ReadQuaternion(BinaryReader& binaryReader);
  // Floats x, y, width, height.
  static engine::Rect ReadRect(BinaryReader& binaryReader);
  static engine::Vector2 ReadVector2(BinaryReader& binaryReader);
  static engine::Vector3 ReadVector3(BinaryReader& binaryReader);
  static engine::Vector4 ReadVector4(BinaryReader& binaryReader);
};

}  // namespace HuntGame
