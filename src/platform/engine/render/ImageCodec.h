#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) for the textures. Pixel rows run top first, as the files store them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;  // 4 for PNG (RGBA), 3 for JPEG (RGB)
  bool jpeg = false;
  std::vector<std::uint8_t> pixels;
};

// channels is 3 (RGB) or 4 (RGBA).
bool EncodePng(const std::uint8_t* pixels, int width, int height, int channels, std::vector<std::uint8_t>& out);
bool EncodeJpeg(const std::uint8_t* rgb, int width, int height, int quality, std::vector<std::uint8_t>& out);
// A PNG or a JPEG by its signature; an image wider or taller than maxSize is refused before its pixels are read.
bool DecodeImage(std::string_view bytes, int maxSize, DecodedImage& out, std::string& error);

}  // namespace engine::detail
