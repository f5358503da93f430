#pragma once
// A UI image: a graphic showing a sprite with a tint. Nothing is drawn; the values are what the UI reads.
// Its preferred size is the sprite's pixel size.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
  ENGINE_COMPONENT(Image, Graphic)

  // Kept for the scripts and templates; every type draws as Simple.
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Type type() const { return m_Type; }
  void SetType(Type type);
  // Clamped to 0..1.
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float value);
  bool preserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool value);

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0.0f; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override { return 0.0f; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }
  ILayoutElement* AsLayoutElement() override { return this; }

  static void RegisterType();

 protected:
  // The rect's quad; with preserveAspect and a sprite, the largest quad of the sprite's aspect inside the
  // rect, placed by the pivot.
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Sprite> m_Sprite;
  Type m_Type = Type::Simple;
  float m_FillAmount = 1.0f;
  bool m_PreserveAspect = false;
};

}  // namespace engine
