#pragma once
// Renderers as scene components. Nothing is drawn: the values are what sorting, visibility and material code
// read back.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace engine {

class Material;

// A box as a template value: {"center": [x, y, z], "size": [x, y, z]}, both optional.
template <>
struct FieldCodec<Bounds> {
  static constexpr bool kHasRefs = false;
  static std::string Read(const nlohmann::json& v, FieldContext& ctx, Bounds& out);
};

// Base of every renderer; `enabled` is the behaviour's flag.
class Renderer : public Behaviour {
 public:
  Renderer() = default;
  // A copy shares the materials; the copy's `materials` makes its own instances.
  Renderer(const Renderer&) = default;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  // The first slot; nullptr when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  // Replaces the first slot (or makes the one slot).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { m_Materials = std::move(materials); }

  // This renderer's own copy of the first slot, made on first read and put in the slot, named
  // "<name> (Instance)"; nullptr when there is no material. The shared one is left unchanged.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
  // Every slot made this renderer's own copy, as `material` does for the first.
  const std::vector<std::shared_ptr<Material>>& materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

  // In the object's own space; `bounds` is the world box around it at the transform's current pose.
  const Bounds& localBounds() const { return m_LocalBounds; }
  void SetLocalBounds(const Bounds& bounds) { m_LocalBounds = bounds; }
  Bounds bounds() const;

  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // The fields every renderer reads from templates: "m_Materials", "m_LocalBounds", "m_SortingOrder".
  static void RegisterBaseFields();

 private:
  std::shared_ptr<Material> Own(std::size_t slot);

  std::vector<std::shared_ptr<Material>> m_Materials;
  Bounds m_LocalBounds;
  int m_SortingOrder = 0;
};

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

  MeshRenderer() = default;
};

class SkinnedMeshRenderer : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)

  SkinnedMeshRenderer() = default;
};

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)

  SpriteRenderer() = default;

  const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
  // Multiplies the sprite; white by default.
  const Color& color() const { return m_Color; }
  void SetColor(const Color& color) { m_Color = color; }

  static void RegisterType();

 private:
  std::shared_ptr<Sprite> m_Sprite;
  Color m_Color = Color::white();
};

class TrailRenderer : public Renderer {
  ENGINE_COMPONENT(TrailRenderer, Renderer)

  TrailRenderer() = default;

  bool emitting() const { return m_Emitting; }
  void SetEmitting(bool value) { m_Emitting = value; }
  // How long a point of the trail lives, in seconds.
  float time() const { return m_Time; }
  void SetTime(float value) { m_Time = value; }
  // Drops the trail drawn so far; counted.
  void Clear() { ++m_ClearCount; }
  int clearCount() const { return m_ClearCount; }

  static void RegisterType();

 private:
  bool m_Emitting = true;
  float m_Time = 5.0f;
  int m_ClearCount = 0;
};

}  // namespace engine
