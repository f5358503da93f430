#pragma once
// A UI graphic showing a texture (a Texture2D or a RenderTexture) through a rectangle of its uv space.
#include <memory>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Texture;

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext&, Rect& out) {
    float f[4] = {};
    std::size_t n = 0;
    std::string error = fields::ReadFloats(v, 4, 4, f, n);
    if (error.empty()) out = Rect(f[0], f[1], f[2], f[3]);
    return error;
  }
};

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage, Graphic)

  RawImage() = default;

  const std::shared_ptr<Texture>& texture() const { return m_Texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // (0, 0, 1, 1): the whole texture.
  const Rect& uvRect() const { return m_UVRect; }
  void SetUVRect(const Rect& value);

  static void RegisterType();

 protected:
  // The rect's quad with the uvRect's corners as uv0.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> m_Texture;
  Rect m_UVRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
};

}  // namespace engine
