#include "platform/engine/Image.h"

#include "platform/engine/Mathf.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (m_Sprite == sprite) return;
  m_Sprite = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(Type type) {
  if (m_Type == type) return;
  m_Type = type;
  SetVerticesDirty();
}

void Image::SetFillAmount(float value) {
  value = Mathf::Clamp01(value);
  if (m_FillAmount == value) return;
  m_FillAmount = value;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
  if (m_PreserveAspect == value) return;
  m_PreserveAspect = value;
  SetVerticesDirty();
}

float Image::preferredWidth() const { return m_Sprite ? static_cast<float>(m_Sprite->width()) : 0.0f; }
float Image::preferredHeight() const { return m_Sprite ? static_cast<float>(m_Sprite->height()) : 0.0f; }

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = GetPixelAdjustedRect();
  if (m_PreserveAspect && m_Sprite && m_Sprite->width() > 0 && m_Sprite->height() > 0 && r.width > 0.0f &&
      r.height > 0.0f) {
    const float spriteRatio = static_cast<float>(m_Sprite->width()) / static_cast<float>(m_Sprite->height());
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform()->pivot();
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  const Color32 c(m_Color);
  vh.Clear();
  vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector4(0.0f, 0.0f));
  vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector4(0.0f, 1.0f));
  vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector4(1.0f, 1.0f));
  vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector4(1.0f, 0.0f));
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Image::RegisterType() {
  ComponentTypes::Register<Image>("engine.Image")
      .Field("m_Sprite", &Image::m_Sprite)
      .Field("m_Type", &Image::m_Type)
      .Field("m_FillAmount", &Image::m_FillAmount)
      .Field("m_PreserveAspect", &Image::m_PreserveAspect);
}

namespace detail {
// Defined with the physics and the renderers.
void RegisterPhysicsComponentTypes();
void RegisterRendererComponentTypes();
void RegisterAnimationComponentTypes();
void RegisterNavigationComponentTypes();
void RegisterUiComponentTypes();

void RegisterEngineComponentTypes() {
  Image::RegisterType();
  RegisterPhysicsComponentTypes();
  RegisterRendererComponentTypes();
  RegisterAnimationComponentTypes();
  RegisterNavigationComponentTypes();
  RegisterUiComponentTypes();
}
}  // namespace detail

}  // namespace engine
