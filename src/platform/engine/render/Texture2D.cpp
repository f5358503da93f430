/*
 * Stores pixels as packed bytes and converts them to and from colours. Allocate sets format, size
 * and buffer together, and Load and Store are the two places that know the channel order, so the
 * pixel accessors, the image encoders, LoadImage and ReadPixels go through them. Rows run bottom
 * to top in memory while encoded images run top to bottom, so encoding and decoding flip them.
 */
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/render/ImageCodec.h"
#include "platform/engine/render/RenderState.h"
#include "platform/engine/render/RenderTexture.h"

namespace engine {

namespace {

Color ToColor(const Color32& c) { return static_cast<Color>(c); }

// Halves the longer side with integer division until it reaches 1: 256x64 gives 9 levels, 5x5
// gives 3 (5, 2, 1). An empty texture still counts 1.
int MipCount(int width, int height) {
  int count = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
  Allocate(width, height, format, mipChain);
}

// Replaces format, size and pixels in one go; the old contents are lost, but the apply count is
// kept.
void Texture2D::Allocate(int width, int height, TextureFormat format, bool mipChain) {
  switch (format) {
    case TextureFormat::Alpha8:
    case TextureFormat::RGB24:
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: break;
    default:
      Debug::LogError("Texture2D: unsupported format " + std::to_string(static_cast<int>(format)) + ", using RGBA32");
      format = TextureFormat::RGBA32;
  }
  // Must be set before the buffer is sized below, because BytesPerPixel reads m_Format.
  m_Format = format;
  m_MipChain = mipChain;
  // One bad side empties both, so width and height are never left at odds with the buffer.
  if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) {
    Debug::LogError("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    width = 0;
    height = 0;
  }
  m_Width = width;
  m_Height = height;
  m_MipCount = mipChain ? MipCount(width, height) : 1;
  // Zero bytes mean different colours by format: RGBA32 and ARGB32 read back as transparent black,
  // RGB24 as opaque black and Alpha8 as white with alpha 0.
  m_Data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(), 0);
}

int Texture2D::BytesPerPixel() const {
  switch (m_Format) {
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGB24: return 3;
    default: return 4;
  }
}

// The index counts pixels, not bytes, and is not range-checked: callers must keep it below width x
// height. Channels the format lacks read as 255.
Color32 Texture2D::Load(std::size_t index) const {
  const std::uint8_t* p = m_Data.data() + index * BytesPerPixel();
  switch (m_Format) {
    case TextureFormat::Alpha8: return {255, 255, 255, p[0]};
    case TextureFormat::RGB24: return {p[0], p[1], p[2], 255};
    case TextureFormat::ARGB32: return {p[1], p[2], p[3], p[0]};
    default: return {p[0], p[1], p[2], p[3]};
  }
}

// The byte order in each case must mirror Load, or a stored colour would come back with its
// channels swapped. The index has the same precondition as in Load.
void Texture2D::Store(std::size_t index, const Color32& c) {
  std::uint8_t* p = m_Data.data() + index * BytesPerPixel();
  switch (m_Format) {
    case TextureFormat::Alpha8: p[0] = c.a; break;
    case TextureFormat::RGB24: p[0] = c.r; p[1] = c.g; p[2] = c.b; break;
    case TextureFormat::ARGB32: p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; break;
    default: p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
  }
}

Color Texture2D::GetPixel(int x, int y) const {
  // Has to come before the clamps: with a side of 0 the upper bound would be -1, below the lower
  // one, which std::clamp does not allow.
  if (m_Width == 0 || m_Height == 0) return Color::clear();
  x = std::clamp(x, 0, m_Width - 1);
  y = std::clamp(y, 0, m_Height - 1);
  return ToColor(Load(static_cast<std::size_t>(y) * m_Width + x));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  // Also covers an empty texture, since x >= 0 and x >= m_Width cannot both fail when the width is
  // 0.
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
  Store(static_cast<std::size_t>(y) * m_Width + x, Color32(color));
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(m_Width) * m_Height);
  for (std::size_t i = 0, n = static_cast<std::size_t>(m_Width) * m_Height; i < n; ++i) out.push_back(ToColor(Load(i)));
  return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out;
  out.reserve(static_cast<std::size_t>(m_Width) * m_Height);
  for (std::size_t i = 0, n = static_cast<std::size_t>(m_Width) * m_Height; i < n; ++i) out.push_back(Load(i));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  // Checked before anything is written, so a wrong count leaves the pixels whole; Store itself
  // would run past the buffer.
  if (colors.size() != static_cast<std::size_t>(m_Width) * m_Height) {
    Debug::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " +
                    std::to_string(m_Width) + "x" + std::to_string(m_Height) + " pixels");
    return;
  }
  for (std::size_t i = 0; i < colors.size(); ++i) Store(i, Color32(colors[i]));
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
  if (colors.size() != static_cast<std::size_t>(m_Width) * m_Height) {
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                    std::to_string(m_Width) + "x" + std::to_string(m_Height) + " pixels");
    return;
  }
  for (std::size_t i = 0; i < colors.size(); ++i) Store(i, colors[i]);
}

// Blends the four texels around the point, first along x in the lower and upper rows, then along y
// between the two results. With width 4 and u = 0.5, x is 1.5, so columns 1 and 2 are mixed half
// and half.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (m_Width == 0 || m_Height == 0) return Color::clear();
  // Texel centres sit at (i + 0.5) / size.
  const float x = u * static_cast<float>(m_Width) - 0.5f;
  const float y = v * static_cast<float>(m_Height) - 0.5f;
  const float fx0 = std::floor(x);
  const float fy0 = std::floor(y);
  // The weights come from the unclamped floor. At u = 0 and width 4, x is -0.5 and tx 0.5, but
  // both columns clamp to 0, so the edge colour comes out unmixed.
  const float tx = x - fx0;
  const float ty = y - fy0;
  // Clamps while still a float, because converting a float outside int's range is undefined.
  const auto clampX = [this](float f) {
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(m_Width - 1)));
  };
  const auto clampY = [this](float f) {
    return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(m_Height - 1)));
  };
  const int x0 = clampX(fx0), x1 = clampX(fx0 + 1.0f);
  const int y0 = clampY(fy0), y1 = clampY(fy0 + 1.0f);
  const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x1, y0), tx);
  const Color top = Color::LerpUnclamped(GetPixel(x0, y1), GetPixel(x1, y1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

// Both flags are ignored: no mip levels are rebuilt and the pixels stay readable.
void Texture2D::Apply(bool, bool) { ++m_ApplyCount; }

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (m_Width == 0 || m_Height == 0) return out;
  // Alpha8 takes the four-channel path too and is written as white with its alpha, as Load expands
  // it.
  const int channels = m_Format == TextureFormat::RGB24 ? 3 : 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(m_Width) * m_Height * channels);
  std::size_t k = 0;
  // Walks from the top row down, since the encoder's first row is the top of the image.
  for (int y = m_Height - 1; y >= 0; --y) {
    for (int x = 0; x < m_Width; ++x) {
      const Color32 c = Load(static_cast<std::size_t>(y) * m_Width + x);
      rows[k++] = c.r;
      rows[k++] = c.g;
      rows[k++] = c.b;
      if (channels == 4) rows[k++] = c.a;
    }
  }
  if (!detail::EncodePng(rows.data(), m_Width, m_Height, channels, out)) Debug::LogError("Texture2D.EncodeToPNG failed");
  return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<std::uint8_t> out;
  if (m_Width == 0 || m_Height == 0) return out;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(m_Width) * m_Height * 3);
  std::size_t k = 0;
  for (int y = m_Height - 1; y >= 0; --y) {
    for (int x = 0; x < m_Width; ++x) {
      const Color32 c = Load(static_cast<std::size_t>(y) * m_Width + x);
      rows[k++] = c.r;
      rows[k++] = c.g;
      rows[k++] = c.b;
    }
  }
  // The clamp turns 0 or a negative quality into 1 and anything above 100 into 100.
  if (!detail::EncodeJpeg(rows.data(), m_Width, m_Height, std::clamp(quality, 1, 100), out))
    Debug::LogError("Texture2D.EncodeToJPG failed");
  return out;
}

// Decodes into a separate image first, so this texture is touched only once decoding has
// succeeded.
bool Texture2D::LoadImage(std::string_view bytes) {
  detail::DecodedImage image;
  std::string error;
  if (!detail::DecodeImage(bytes, kMaxSize, image, error)) {
    Debug::LogWarning("Texture2D.LoadImage: " + error);
    return false;
  }
  // Passes the current m_MipChain back in, so the mip setting survives the load while the level
  // count follows the new size.
  Allocate(image.width, image.height, image.jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32, m_MipChain);
  const std::size_t n = image.channels;
  for (int row = 0; row < image.height; ++row) {
    // Flips the rows: in an image 4 high, decoded row 0 lands at y = 3.
    const int y = image.height - 1 - row;
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(row) * image.width + x) * n;
      Store(static_cast<std::size_t>(y) * m_Width + x, {p[0], p[1], p[2], n == 4 ? p[3] : std::uint8_t{255}});
    }
  }
  Apply();
  return true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool) {
  detail::RenderState& state = detail::RenderState::Get();
  // The lock keeps the render texture alive during the copy; if none is set or it has gone, the
  // screen buffer is read instead.
  std::shared_ptr<RenderTexture> active = state.active.lock();
  const PixelBuffer& from = active != nullptr ? active->pixels() : Graphics::screenBuffer();
  using Wide = std::int64_t;
  // Far beyond any texture, so that the sums below cannot overflow; NaN reads as 0.
  const auto whole = [](float f) { return static_cast<Wide>(std::clamp(std::isnan(f) ? 0.0f : std::floor(f), -1e9f, 1e9f)); };
  const Wide sx = whole(source.x), sy = whole(source.y);
  // A negative width or height becomes 0, which copies nothing.
  const Wide w = std::max<Wide>(whole(source.width), 0), h = std::max<Wide>(whole(source.height), 0);
  // The offsets i, j inside the rectangle that are inside both the source and this texture.
  const Wide iFrom = std::max<Wide>({0, -sx, -Wide{destX}});
  // The last column is bounded by the rectangle, the source and this texture. With source.x = -2,
  // width 10, destX = 0, a source 100 wide and a texture 8 wide, i runs from 2 up to but not
  // including 8.
  const Wide iTo = std::min<Wide>({w, Wide{from.width()} - sx, Wide{m_Width} - destX});
  const Wide jFrom = std::max<Wide>({0, -sy, -Wide{destY}});
  const Wide jTo = std::min<Wide>({h, Wide{from.height()} - sy, Wide{m_Height} - destY});
  // When the areas do not overlap, an end lies at or below its start and the loops do not run.
  for (Wide j = jFrom; j < jTo; ++j)
    for (Wide i = iFrom; i < iTo; ++i)
      Store(static_cast<std::size_t>((destY + j) * m_Width + destX + i),
            from.GetPixel(static_cast<int>(sx + i), static_cast<int>(sy + j)));
  // Any bound that differs from the full 0 to w or 0 to h means that pixels were cut off.
  if (iFrom != 0 || jFrom != 0 || iTo != w || jTo != h)
    Debug::LogWarning("Texture2D.ReadPixels: the part outside the source or the texture was skipped");
}

}  // namespace engine
