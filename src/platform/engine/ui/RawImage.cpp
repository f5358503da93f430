/*
 * Draws a texture as a single quad over the graphic's pixel-adjusted rect. The setters store a
 * changed value and mark what depends on it dirty, and OnPopulateMesh builds the quad from the
 * current fields.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/render/Texture.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (m_Texture == texture) return;
  m_Texture = std::move(texture);
  SetVerticesDirty();
  // The uv rect lives only in the vertices, so SetUVRect leaves the material alone.
  SetMaterialDirty();
}

void RawImage::SetUVRect(const Rect& value) {
  if (m_UVRect.x == value.x && m_UVRect.y == value.y && m_UVRect.width == value.width &&
      m_UVRect.height == value.height)
    return;
  m_UVRect = value;
  SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Rect& uv = m_UVRect;
  const Color32 c(m_Color);
  vh.Clear();
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(uv.xMin(), uv.yMin()));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(uv.xMin(), uv.yMax()));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(uv.xMax(), uv.yMax()));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(uv.xMax(), uv.yMin()));
  // Corners run bottom-left, top-left, top-right, bottom-right; both triangles wind clockwise and
  // share the 0-2 diagonal.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void RawImage::RegisterType() {
  ComponentTypes::Register<RawImage>("engine.RawImage")
      .Field("m_Texture", &RawImage::m_Texture)
      .Field("m_UVRect", &RawImage::m_UVRect);
}

}  // namespace engine
