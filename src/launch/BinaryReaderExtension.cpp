/*
 * Builds engine values and dates out of consecutive BinaryReader reads, one read per component.
 * The reader's position is the only state, and it moves on with each component.
 */
#include "launch/BinaryReaderExtension.h"

namespace HuntGame {

// Each field is read in its own statement: the order of reads is the format.
engine::Color32 BinaryReaderExtension::ReadColor32(BinaryReader& r) {
  // C++ leaves the evaluation order of function arguments open, so reads placed directly inside
  // the constructor call could swap channels.
  const std::uint8_t red = r.ReadByte();
  const std::uint8_t green = r.ReadByte();
  const std::uint8_t blue = r.ReadByte();
  const std::uint8_t alpha = r.ReadByte();
  return engine::Color32(red, green, blue, alpha);
}

engine::Color BinaryReaderExtension::ReadColor(BinaryReader& r) {
  const float red = r.ReadSingle();
  const float green = r.ReadSingle();
  const float blue = r.ReadSingle();
  const float alpha = r.ReadSingle();
  return engine::Color(red, green, blue, alpha);
}

// The eight bytes are consumed before DateTime checks the ticks, so a value out of range throws
// with the reader already past it.
DateTime BinaryReaderExtension::ReadDateTime(BinaryReader& r) { return DateTime(r.ReadInt64()); }

engine::Quaternion BinaryReaderExtension::ReadQuaternion(BinaryReader& r) {
  const float x = r.ReadSingle();
  const float y = r.ReadSingle();
  const float z = r.ReadSingle();
  const float w = r.ReadSingle();
  return engine::Quaternion(x, y, z, w);
}

engine::Rect BinaryReaderExtension::ReadRect(BinaryReader& r) {
  const float x = r.ReadSingle();
  const float y = r.ReadSingle();
  const float width = r.ReadSingle();
  const float height = r.ReadSingle();
  return engine::Rect(x, y, width, height);
}

engine::Vector2 BinaryReaderExtension::ReadVector2(BinaryReader& r) {
  const float x = r.ReadSingle();
  const float y = r.ReadSingle();
  return engine::Vector2(x, y);
}

// A failure part-way does not rewind: with 10 bytes left, x and y are consumed, z throws, and 2
// bytes remain.
engine::Vector3 BinaryReaderExtension::ReadVector3(BinaryReader& r) {
  const float x = r.ReadSingle();
  const float y = r.ReadSingle();
  const float z = r.ReadSingle();
  return engine::Vector3(x, y, z);
}

engine::Vector4 BinaryReaderExtension::ReadVector4(BinaryReader& r) {
  const float x = r.ReadSingle();
  const float y = r.ReadSingle();
  const float z = r.ReadSingle();
  const float w = r.ReadSingle();
  return engine::Vector4(x, y, z, w);
}

}  // namespace HuntGame
