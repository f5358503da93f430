#pragma once
// A texture whose pixels are kept in its format's byte layout, row 0 at the bottom.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/render/Texture.h"

namespace engine {

enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Texture {
  ENGINE_ASSET(Texture2D, Texture)

  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  TextureFormat format() const { return m_Format; }
  int mipmapCount() const { return m_MipCount; }

  // Coordinates outside the texture are clamped to its edge.
  Color GetPixel(int x, int y) const;
  // Outside the texture nothing is written. Stored at 8 bits a channel; channels the format lacks are dropped.
  void SetPixel(int x, int y, const Color& color);
  // Row by row from the bottom.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // Needs exactly width x height colours; otherwise logs an error and changes nothing.
  void SetPixels(const std::vector<Color>& colors);
  void SetPixels32(const std::vector<Color32>& colors);
  // Bilinear between texel centres at (u, v) in [0, 1], clamped at the edges.
  Color GetPixelBilinear(float u, float v) const;
  const std::vector<std::uint8_t>& GetRawTextureData() const { return m_Data; }

  // The upload; only counted.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  int applyCount() const { return m_ApplyCount; }

  // RGB24 encodes as RGB, every other format as RGBA. Empty for an empty texture.
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Quality clamped to [1, 100]; alpha is dropped.
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
  // A PNG or JPEG replaces size and pixels (PNG as RGBA32, JPEG as RGB24) and is applied once. False, with the
  // texture unchanged, for anything else or an image beyond kMaxSize.
  bool LoadImage(std::string_view bytes);
  // Copies `source` of the active render texture, else of the screen's frame buffer, with its lower-left pixel
  // at (destX, destY). The part outside the source or this texture is skipped, with a warning.
  void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

 private:
  void Allocate(int width, int height, TextureFormat format, bool mipChain);
  int BytesPerPixel() const;
  Color32 Load(std::size_t index) const;
  void Store(std::size_t index, const Color32& c);

  TextureFormat m_Format = TextureFormat::RGBA32;
  bool m_MipChain = true;
  int m_MipCount = 1;
  int m_ApplyCount = 0;
  std::vector<std::uint8_t> m_Data;
};

}  // namespace engine
