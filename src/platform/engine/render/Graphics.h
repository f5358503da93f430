#pragma once
// Drawing calls as records, the screen's frame buffer that tests fill, and the post-render hook of cameras.
#include <memory>
#include <vector>

#include "platform/engine/Color.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// 8-bit RGBA pixels, row 0 at the bottom. Access outside the size reads clear and writes nothing.
class PixelBuffer {
 public:
  int width() const { return m_Width; }
  int height() const { return m_Height; }
  // Every pixel becomes clear.
  void Resize(int width, int height);
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color32& color);
  void Fill(const Color32& color);

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<Color32> m_Pixels;
};

struct BlitRecord {
  std::shared_ptr<Texture> source;
  std::shared_ptr<RenderTexture> dest;  // nullptr: the screen
  std::shared_ptr<Material> material;   // nullptr: a plain copy
  int pass = -1;
};

// Components on a camera's object that implement this are called once per frame in the render step, for each
// enabled camera on an active object, while they are enabled themselves. `dest` is the camera's target
// texture, nullptr for the screen.
class IPostRenderReceiver {
 public:
  virtual ~IPostRenderReceiver() = default;
  virtual void OnPostRenderImage(const std::shared_ptr<RenderTexture>& source,
                                 const std::shared_ptr<RenderTexture>& dest) = 0;
};

class Graphics {
 public:
  // Recorded in order; nothing is drawn.
  static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> dest,
                   std::shared_ptr<Material> material = nullptr, int pass = -1);
  static const std::vector<BlitRecord>& blits();
  static void ClearRecords();

  // The screen's colour buffer, sized to the screen (a new size clears it). Tests fill it; ReadPixels reads it
  // while no render texture is active.
  static PixelBuffer& screenBuffer();
};

}  // namespace engine
