#pragma once
// A little-endian reader over a byte buffer it does not own. Reading past the end throws EndOfStreamError
// and leaves the position where it was.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace HuntGame {

class EndOfStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : m_Bytes(bytes) {}

  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  float ReadSingle();
  double ReadDouble();

  std::size_t Position() const { return m_Position; }
  std::size_t Remaining() const { return m_Bytes.size() - m_Position; }

 private:
  // The next n bytes, assembled little-endian.
  std::uint64_t Take(std::size_t n);

  std::string_view m_Bytes;
  std::size_t m_Position = 0;
};

}  // namespace HuntGame
