/*
 * Saves textures to disk and makes copied, resized or overlaid ones. Saving encodes first and then
 * passes through WriteBytes, which does the error logging for both formats. Copies and resizes
 * return new textures and leave their input alone, while CaptureScreen and Overlay change `source`
 * in place. Each method that changes pixels finishes with one Apply after its last write.
 */
#include "util/Texture2DExtension.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Mathf.h"

namespace HuntGame {

namespace {

// Only the text is lowered, so `suffix` must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char suffixChar, char c) { return std::tolower(static_cast<unsigned char>(c)) == suffixChar; });
}

bool WriteBytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
  // No bytes means there is no image to store, so the call fails before the file at `path` is
  // touched.
  if (bytes.empty()) {
    engine::Debug::LogError("Texture2DExtension: nothing to save to " + path.string());
    return false;
  }
  const std::string error = engine::AtomicFile::Write(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!error.empty()) {
    engine::Debug::LogError("Texture2DExtension: " + error);
    return false;
  }
  return true;
}

}  // namespace

// The extension alone picks the format: "shot.JPEG" is written as JPG, while any other name, even
// "shot.bmp" or one without an extension, gets PNG data.
bool Texture2DExtension::Save(const Texture2D& tex, const std::filesystem::path& path) {
  const std::string name = path.string();
  if (EndsWithNoCase(name, ".jpg") || EndsWithNoCase(name, ".jpeg")) return SaveToJPG(tex, path);
  return SaveToPNG(tex, path);
}

bool Texture2DExtension::SaveToJPG(const Texture2D& tex, const std::filesystem::path& path) {
  return WriteBytes(tex.EncodeToJPG(75), path);
}

bool Texture2DExtension::SaveToPNG(const Texture2D& tex, const std::filesystem::path& path) {
  return WriteBytes(tex.EncodeToPNG(), path);
}

std::shared_ptr<engine::Texture2D> Texture2DExtension::NewCopy(const Texture2D& tex) {
  auto copy = std::make_shared<Texture2D>(tex.width(), tex.height());
  copy->SetPixels32(tex.GetPixels32());
  copy->Apply();
  return copy;
}

std::shared_ptr<engine::Texture2D> Texture2DExtension::GetResized(const Texture2D& tex, int width, int height) {
  // An unchanged size still gives a separate texture, so the caller may modify the result without
  // affecting `tex`.
  if (width == tex.width() && height == tex.height()) return NewCopy(tex);
  auto out = std::make_shared<Texture2D>(width, height, tex.format(), false);
  for (int i = 0; i < out->height(); ++i) {
    for (int j = 0; j < out->width(); ++j) {
      // Dividing by the full size keeps the sample coordinates below 1: a width of 4 samples at 0,
      // 0.25, 0.5 and 0.75.
      out->SetPixel(j, i,
                    tex.GetPixelBilinear(static_cast<float>(j) / static_cast<float>(width),
                                         static_cast<float>(i) / static_cast<float>(height)));
    }
  }
  out->Apply();
  return out;
}

// Each side is scaled and rounded on its own, so 64 x 10 with scales 1.5 and 0.33 becomes 96 x 3.
// Unequal scales change the proportions.
std::shared_ptr<engine::Texture2D> Texture2DExtension::GetScaled(const Texture2D& tex, float scaleX, float scaleY) {
  return GetResized(tex, engine::Mathf::RoundToInt(static_cast<float>(tex.width()) * scaleX),
                    engine::Mathf::RoundToInt(static_cast<float>(tex.height()) * scaleY));
}

void Texture2DExtension::CaptureScreen(Texture2D& source, const engine::Rect& fromRect, int toX, int toY) {
  source.ReadPixels(fromRect, toX, toY);
  source.Apply();
}

void Texture2DExtension::Overlay(Texture2D& source, const Texture2D& target, int x, int y) {
  Overlay(source, target, x, y, target.width(), target.height());
}

void Texture2DExtension::Overlay(Texture2D& source, const Texture2D& target, int x, int y, int width, int height) {
  // Declared outside the branch because `over` only points at the resized texture; this owner must
  // live until the loops are done.
  std::shared_ptr<Texture2D> resized;
  const Texture2D* over = &target;
  if (width != target.width() || height != target.height()) {
    resized = GetResized(target, width, height);
    over = resized.get();
  }
  // Clipped to the source: the rows and columns that land outside it are not read or written.
  using Wide = std::int64_t;
  // Rows are counted in source coordinates and columns in overlay coordinates. With a source 100
  // wide and an overlay 40 wide, an x of -10 gives columns 10 to 39, landing on 0 to 29, and an x
  // of 80 gives columns 0 to 19, landing on 80 to 99. An overlay wholly outside gives an empty
  // range. The 64-bit type keeps sums such as y + height from overflowing with extreme offsets.
  const Wide rowFrom = std::max<Wide>(y, 0);
  const Wide rowTo = std::min<Wide>(Wide{y} + over->height(), source.height());
  const Wide colFrom = std::max<Wide>(0, -Wide{x});
  const Wide colTo = std::min<Wide>(over->width(), source.width() - Wide{x});
  for (Wide i = rowFrom; i < rowTo; ++i) {
    for (Wide j = colFrom; j < colTo; ++j) {
      const int sx = static_cast<int>(x + j);
      const engine::Color s = source.GetPixel(sx, static_cast<int>(i));
      const engine::Color o = over->GetPixel(static_cast<int>(j), static_cast<int>(i - y));
      // Mixes by the overlay's own alpha: 0 keeps the source pixel and 1 replaces it. With an
      // alpha of 0.25, a source red of 0.2 under an overlay red of 1.0 becomes 0.2 + 0.8 * 0.25 =
      // 0.4.
      source.SetPixel(sx, static_cast<int>(i), s + (o - s) * engine::Mathf::Clamp01(o.a));
    }
  }
  source.Apply();
}

}  // namespace HuntGame
