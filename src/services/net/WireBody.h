#pragma once
// Protocol Buffers wire data read in place, without allocating: the check a received body passes (the
// same acceptance as the library's unknown-field parse) and a walk over its top-level fields. The
// decoder keeps a body's bytes and leaves building the extension object to whoever asks for it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace HuntGame {

enum class WireType : std::uint8_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, StartGroup = 3, EndGroup = 4, Fixed32 = 5 };

struct WireField {
  int number = 0;
  WireType type = WireType::Varint;
  std::uint64_t value = 0;               // varint, fixed64 and fixed32 fields
  std::span<const std::uint8_t> bytes;  // a length-delimited field's bytes, or a group's fields
};

// Nesting the library accepts before it refuses a body.
inline constexpr int kWireGroupDepthLimit = 100;

namespace detail {
// The check from at on, for what the inline loop below does not take.
bool IsWellFormedWireTail(const std::uint8_t* at, const std::uint8_t* end);
// One field from at; nullptr at a field the library would refuse.
const std::uint8_t* ReadWireField(const std::uint8_t* at, const std::uint8_t* end, WireField& field);
// A one-byte tag of a varint field and a one-byte value: the common field, read inline.
inline bool IsShortVarintField(const std::uint8_t* at) {
  return (at[0] & 0x87) == 0 && at[0] != 0 && (at[1] & 0x80) == 0;
}
// Four of them in eight bytes: tags without a continuation bit or another wire type, no field number
// 0 (a tag of 8 or more carries into bit 7 when 0x78 is added), values without a continuation bit.
inline std::uint64_t LoadLittleEndian64(const std::uint8_t* at) {
  std::uint64_t w = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&w, at, 8);
  } else {
    for (int i = 7; i >= 0; --i) w = w << 8 | at[i];
  }
  return w;
}
inline bool AreFourShortVarintFields(const std::uint8_t* at) {
  const std::uint64_t w = LoadLittleEndian64(at);
  constexpr std::uint64_t kTagBits = 0x0078007800780078ull, kCarry = 0x0080008000800080ull;
  return (w & 0x8087808780878087ull) == 0 && (((w & kTagBits) + kTagBits) & kCarry) == kCarry;
}
}  // namespace detail

// Runs of short varint fields, the usual body, are taken inline; the rest out of line.
inline bool IsWellFormedWireBody(std::span<const std::uint8_t> body) {
  const std::uint8_t* at = body.data();
  const std::uint8_t* const end = at + body.size();
  while (end - at >= 8 && detail::AreFourShortVarintFields(at)) at += 8;
  return at == end || detail::IsWellFormedWireTail(at, end);
}

// Calls visit(const WireField&) for each top-level field of a body that passed IsWellFormedWireBody, in
// order; on anything else it stops early and answers false.
template <class Visit>
bool ForEachWireField(std::span<const std::uint8_t> body, Visit&& visit) {
  const std::uint8_t* at = body.data();
  const std::uint8_t* const end = at + body.size();
  WireField field;
  while (at != end) {
    if (end - at >= 8 && detail::AreFourShortVarintFields(at)) {
      field.type = WireType::Varint;
      field.bytes = {};
      for (int i = 0; i < 8; i += 2) {
        field.number = at[i] >> 3;
        field.value = at[i + 1];
        visit(static_cast<const WireField&>(field));
      }
      at += 8;
      continue;
    }
    if (end - at >= 2 && detail::IsShortVarintField(at)) {
      field.number = at[0] >> 3;
      field.type = WireType::Varint;
      field.value = at[1];
      field.bytes = {};
      at += 2;
    } else {
      // A separate record, so the common path keeps its field in registers.
      WireField read;
      at = detail::ReadWireField(at, end, read);
      if (at == nullptr) return false;
      field = read;
    }
    visit(static_cast<const WireField&>(field));
  }
  return true;
}

}  // namespace HuntGame
