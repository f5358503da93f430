#pragma once
// Renderers as scene components. Nothing is drawn: the values are what sorting and visibility code reads.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"

namespace engine {

// Base of every renderer; `enabled` is the behaviour's flag.
class Renderer : public Behaviour {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = default;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }
};

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)

  SpriteRenderer() = default;

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  static void RegisterType();

 private:
  std::shared_ptr<Sprite> m_Sprite;
  int m_SortingOrder = 0;
};

}  // namespace engine
