#pragma once
// A render target: its size and formats, and an 8-bit RGBA colour buffer that tests may fill.
#include <memory>

#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };

class RenderTexture : public Texture {
  ENGINE_ASSET(RenderTexture, Texture)

  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);

  int depth() const { return m_Depth; }
  RenderTextureFormat format() const { return m_Format; }
  bool IsCreated() const { return m_Created; }
  bool Create();
  void Release();

  // The colour buffer; ReadPixels takes from it while this texture is active.
  PixelBuffer& pixels() { return m_Pixels; }
  const PixelBuffer& pixels() const { return m_Pixels; }

  // Held weakly: an active texture that is freed reads as none.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

 private:
  int m_Depth = 0;
  RenderTextureFormat m_Format = RenderTextureFormat::Default;
  bool m_Created = false;
  PixelBuffer m_Pixels;
};

}  // namespace engine
