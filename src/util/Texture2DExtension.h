#pragma once
// Operations on textures in memory: saving as PNG or JPEG, copying, bilinear resizing, reading the screen and
// laying one texture over another. Every operation that writes pixels applies the texture once at its end.
#include <filesystem>
#include <memory>

#include "platform/engine/Geometry.h"
#include "platform/engine/render/Texture2D.h"

namespace HuntGame {

class Texture2DExtension {
 public:
  using Texture2D = engine::Texture2D;

  // JPEG when the path ends in ".jpg" or ".jpeg" in any letter case, else PNG; the file is replaced whole or
  // left as it was. Failures are logged; answers whether the file was written.
  static bool Save(const Texture2D& tex, const std::filesystem::path& path);
  static bool SaveToJPG(const Texture2D& tex, const std::filesystem::path& path);
  static bool SaveToPNG(const Texture2D& tex, const std::filesystem::path& path);

  // Same size, RGBA32, the pixels at 8 bits a channel.
  static std::shared_ptr<Texture2D> NewCopy(const Texture2D& tex);
  // The same size gives NewCopy; otherwise the bilinear sample at each new pixel's lower-left corner, in the
  // texture's format, without mipmaps.
  static std::shared_ptr<Texture2D> GetResized(const Texture2D& tex, int width, int height);
  // Sizes rounded to nearest, halves to even.
  static std::shared_ptr<Texture2D> GetScaled(const Texture2D& tex, float scaleX, float scaleY);
  // The screen's pixels of fromRect into `source` with the rectangle's lower-left pixel at (toX, toY).
  static void CaptureScreen(Texture2D& source, const engine::Rect& fromRect, int toX, int toY);
  // Draws `target` (resized to width x height when its size differs; the caller's texture is unchanged) over
  // `source` with its lower-left pixel at (x, y), blending each channel by the overlay's alpha. Pixels that
  // fall outside `source` are skipped.
  static void Overlay(Texture2D& source, const Texture2D& target, int x, int y);
  static void Overlay(Texture2D& source, const Texture2D& target, int x, int y, int width, int height);
};

}  // namespace HuntGame
