#pragma once
// Textures in memory. docs/render-records.md lists the formats and what each keeps.
#include "platform/engine/Asset.h"

namespace engine {

class Texture : public Asset {
  ENGINE_ASSET(Texture, Asset)

  Texture() = default;

  int width() const { return m_Width; }
  int height() const { return m_Height; }

  // The largest side either dimension may have; beyond it a texture is made empty, with an error.
  static constexpr int kMaxSize = 8192;

 protected:
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace engine
