#include "services/net/WireBody.h"

namespace HuntGame {
namespace {

using Byte = std::uint8_t;

// Up to 10 bytes; bits past 64 are dropped, as the library does.
const Byte* ReadVarint(const Byte* at, const Byte* end, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < 10; ++i) {
    if (at == end) return nullptr;
    const Byte b = *at++;
    value |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
    if ((b & 0x80) == 0) return at;
  }
  return nullptr;
}

// A tag is the low 32 bits of its varint; 0 is never a tag.
const Byte* ReadTag(const Byte* at, const Byte* end, std::uint32_t& tag) {
  std::uint64_t v = 0;
  at = ReadVarint(at, end, v);
  tag = static_cast<std::uint32_t>(v);
  return at != nullptr && tag != 0 ? at : nullptr;
}

std::uint64_t ReadLittleEndian(const Byte* at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | at[i];
  return v;
}

// The field after its tag; nullptr when the library would refuse it. groupBudget counts the groups that
// may still open.
const Byte* ReadFieldAfterTag(const Byte* at, const Byte* end, std::uint32_t tag, WireField& field, int groupBudget) {
  field.number = static_cast<int>(tag >> 3);
  field.value = 0;
  field.bytes = {};
  if (field.number == 0) return nullptr;
  switch (tag & 7) {
    case 0:
      field.type = WireType::Varint;
      return ReadVarint(at, end, field.value);
    case 1:
      field.type = WireType::Fixed64;
      if (end - at < 8) return nullptr;
      field.value = ReadLittleEndian(at, 8);
      return at + 8;
    case 5:
      field.type = WireType::Fixed32;
      if (end - at < 4) return nullptr;
      field.value = ReadLittleEndian(at, 4);
      return at + 4;
    case 2: {
      field.type = WireType::LengthDelimited;
      std::uint64_t v = 0;
      at = ReadVarint(at, end, v);
      if (at == nullptr) return nullptr;
      // The library reads the length as a signed 32-bit size.
      const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
      if (length < 0 || length > end - at) return nullptr;
      field.bytes = {at, static_cast<std::size_t>(length)};
      return at + length;
    }
    case 3: {
      field.type = WireType::StartGroup;
      if (groupBudget <= 0) return nullptr;
      const Byte* inner = at;
      for (;;) {
        const Byte* tagStart = at;
        std::uint32_t innerTag = 0;
        at = ReadTag(at, end, innerTag);
        if (at == nullptr) return nullptr;
        if ((innerTag & 7) == 4) {
          if ((innerTag >> 3) != tag >> 3) return nullptr;
          field.bytes = {inner, static_cast<std::size_t>(tagStart - inner)};
          return at;
        }
        WireField nested;
        at = ReadFieldAfterTag(at, end, innerTag, nested, groupBudget - 1);
        if (at == nullptr) return nullptr;
      }
    }
    default:  // an end of group with none open, and the two unused wire types
      return nullptr;
  }
}

}  // namespace

namespace detail {

bool IsWellFormedWireTail(const std::uint8_t* at, const std::uint8_t* end) {
  WireField field;
  while (at != end) {
    // The common fields first: one-byte tags and one-byte varints.
    if (end - at >= 8 && detail::AreFourShortVarintFields(at)) {
      at += 8;
      continue;
    }
    if (end - at >= 2 && detail::IsShortVarintField(at)) {
      at += 2;
      continue;
    }
    std::uint32_t tag = 0;
    at = ReadTag(at, end, tag);
    if (at == nullptr) return false;
    at = ReadFieldAfterTag(at, end, tag, field, kWireGroupDepthLimit);
    if (at == nullptr) return false;
  }
  return true;
}

const std::uint8_t* ReadWireField(const std::uint8_t* at, const std::uint8_t* end, WireField& field) {
  std::uint32_t tag = 0;
  at = ReadTag(at, end, tag);
  return at == nullptr ? nullptr : ReadFieldAfterTag(at, end, tag, field, kWireGroupDepthLimit);
}

}  // namespace detail

}  // namespace HuntGame
