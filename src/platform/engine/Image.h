#pragma once
// A UI image: the sprite it shows and its tint. Nothing is drawn; the values are what the UI reads.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Image : public Behaviour {
  ENGINE_COMPONENT(Image, Behaviour)

  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
  const Color& color() const { return m_Color; }
  void SetColor(const Color& color) { m_Color = color; }
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

  static void RegisterType();

 private:
  std::shared_ptr<Sprite> m_Sprite;
  Color m_Color = Color::white();
  bool m_RaycastTarget = true;
};

}  // namespace engine
