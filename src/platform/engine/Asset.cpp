/*
 * Finds the pixel size of PNG and JPEG images from their header bytes, without decoding any
 * pixels, and supplies the text view and root type record for assets. Sprite::ReadImageSize tries
 * the PNG reader first and then the JPEG one, and both check the remaining length before they
 * index.
 */
#include "platform/engine/Asset.h"

namespace engine {
namespace {

// The caller must ensure at + 4 bytes exist. Each byte goes through unsigned char because a signed
// char such as 0x89 would otherwise spread its sign bit over the result.
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

int BigEndian16(std::string_view b, std::size_t at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

bool ReadPngSize(std::string_view b, int& width, int& height) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR") return false;
  const std::uint32_t w = BigEndian32(b, 16);
  const std::uint32_t h = BigEndian32(b, 20);
  // Rejects zero and whatever would not fit an int, before either output is written.
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Walks the segments after the FF D8 start until a frame header turns up. Scan data is not parsed.
bool ReadJpegSize(std::string_view b, int& width, int& height) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
    return false;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker. With at = 2 and length 16, the next
    // marker is at 2 + 2 + 16 = 20.
    const int length = BigEndian16(b, at + 2);
    if (length < 2) return false;
    // Start-of-frame markers carry the size; C4, C8 and CC are not frames.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Nine bytes are needed: marker 2, length 2, precision 1, height 2, width 2. Height comes
      // first.
      if (at + 9 > b.size()) return false;
      height = BigEndian16(b, at + 5);
      width = BigEndian16(b, at + 7);
      return width > 0 && height > 0;
    }
    at += 2 + static_cast<std::size_t>(length);
  }
  return false;
}

}  // namespace

const TypeInfo& Asset::StaticType() {
  static const TypeInfo info{"Asset", &Object::StaticType()};
  return info;
}

// The view points into m_Bytes, so it must not outlive the asset.
std::string_view TextAsset::text() const {
  std::string_view t(m_Bytes);
  if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
  return t;
}

// The content decides, not the file extension. Ignore width and height when this answers false, as
// they may have been written.
bool Sprite::ReadImageSize(std::string_view bytes, int& width, int& height) {
  return ReadPngSize(bytes, width, height) || ReadJpegSize(bytes, width, height);
}

}  // namespace engine
