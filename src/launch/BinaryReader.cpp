/*
 * Decodes numbers from a byte buffer; every typed read goes through Take, which checks the length,
 * assembles the bytes and advances the position.
 */
#include "launch/BinaryReader.h"

#include <bit>
#include <string>

namespace HuntGame {

std::uint64_t BinaryReader::Take(std::size_t n) {
  if (Remaining() < n)
    throw EndOfStreamError("Unable to read beyond the end of the stream: " + std::to_string(n) + " bytes asked at " +
                           std::to_string(m_Position) + ", " + std::to_string(Remaining()) + " left");
  std::uint64_t value = 0;
  // The first byte is the lowest: 01 02 gives 0x0201, whatever the host's own byte order.
  for (std::size_t i = 0; i < n; ++i)
    value |= std::uint64_t{static_cast<unsigned char>(m_Bytes[m_Position + i])} << (8 * i);
  m_Position += n;
  return value;
}

std::uint8_t BinaryReader::ReadByte() { return static_cast<std::uint8_t>(Take(1)); }
// Narrowed to 32 bits before the sign is applied, so FF FF FF FF reads as -1.
std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(4))); }
std::uint32_t BinaryReader::ReadUInt32() { return static_cast<std::uint32_t>(Take(4)); }
std::int64_t BinaryReader::ReadInt64() { return static_cast<std::int64_t>(Take(8)); }
float BinaryReader::ReadSingle() { return std::bit_cast<float>(static_cast<std::uint32_t>(Take(4))); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(Take(8)); }

}  // namespace HuntGame
