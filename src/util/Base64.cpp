/*
 * Turns bytes into padded Base64 text and back. Encoding packs three bytes into a 24-bit number
 * and cuts it into four 6-bit alphabet indexes; decoding reverses this in one shared routine that
 * returns its failure as a message. The throwing entry puts that message into its exception, the
 * other reduces it to false. The decoding table is built at compile time from the encoding
 * alphabet, so both directions agree on the symbols.
 */
#include "util/Base64.h"

#include <array>
#include <string>

#include "util/FormatError.h"

namespace HuntGame {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::int8_t kWhite = -2;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  // Entries not set below stay invalid, and that includes '='.
  for (auto& v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[c] = kWhite;
  return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

// The reason, or nullptr on success.
const char* DecodeInto(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  std::uint32_t quad = 0;
  int have = 0;
  int padding = 0;
  for (const char ch : text) {
    // Plain char may be signed; without the cast a byte above 127 could become a negative index.
    const auto c = static_cast<unsigned char>(ch);
    const std::int8_t v = kTable[c];
    if (v == kWhite) continue;
    // Tested before the table's verdict, which would reject '=' as invalid.
    if (c == '=') {
      // Padding may only fill the last one or two places of a group.
      if (have < 2) return "misplaced padding";
      ++padding;
      ++have;
      quad <<= 6;
    } else {
      if (v == kInvalid) return "character outside the Base64 alphabet";
      if (padding > 0) return "data after padding";
      quad = (quad << 6) | static_cast<std::uint32_t>(v);
      ++have;
    }
    if (have == 4) {
      // "TWE=" gives quad 0x4D6100 with padding 1: 0x4D and 0x61 are written, the empty low byte
      // is not.
      out.push_back(static_cast<std::uint8_t>(quad >> 16));
      if (padding < 2) out.push_back(static_cast<std::uint8_t>(quad >> 8));
      if (padding < 1) out.push_back(static_cast<std::uint8_t>(quad));
      if (padding > 0) padding = 3;  // the group is closed: nothing may follow it
      quad = 0;
      have = 0;
    }
  }
  if (have != 0) return "length is not a multiple of 4";
  return nullptr;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One left-over byte 0x4D gives "TQ==", two give a single "=".
    std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  if (const char* reason = DecodeInto(text, out)) throw FormatError(std::string("invalid Base64 text: ") + reason);
  return out;
}

bool Base64::TryDecode(std::string_view text, std::vector<std::uint8_t>& out) {
  // A local buffer, because DecodeInto clears its target before it can fail.
  std::vector<std::uint8_t> bytes;
  if (DecodeInto(text, bytes)) return false;
  out = std::move(bytes);
  return true;
}

}  // namespace HuntGame
