/*
 * Manages a renderer's material slots and computes its world bounds. Slots hold shared materials
 * until material() or materials() is called; Own then swaps in a copy tagged with this renderer's
 * id, so edits do not reach other renderers. The rest reads bounds from JSON and registers
 * component fields.
 */
#include "platform/engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Material.h"

namespace engine {

std::string FieldCodec<Bounds>::Read(const nlohmann::json& v, FieldContext& ctx, Bounds& out) {
  if (!v.is_object()) return "expected {\"center\": [x, y, z], \"size\": [x, y, z]}";
  // Members may come in any order; an absent one stays zero, and out is written only after all
  // were read.
  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::zero();
  for (auto it = v.begin(); it != v.end(); ++it) {
    Vector3* target = it.key() == "center" ? &center : it.key() == "size" ? &size : nullptr;
    if (target == nullptr) return "unknown member '" + it.key() + "'";
    std::string error = FieldCodec<Vector3>::Read(it.value(), ctx, *target);
    if (!error.empty()) return it.key() + ": " + error;
  }
  out = Bounds(center, size);
  return {};
}

const TypeInfo& Renderer::StaticType() {
  static const TypeInfo info{"Renderer", &Behaviour::StaticType()};
  return info;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (m_Materials.empty()) m_Materials.push_back(std::move(material));
  else m_Materials[0] = std::move(material);
}

std::shared_ptr<Material> Renderer::Own(std::size_t slot) {
  // A reference into the list, so the assignment below replaces the slot itself. The slot must
  // exist; both callers check the size.
  std::shared_ptr<Material>& m = m_Materials[slot];
  // An empty slot stays empty, and a copy already made for this renderer is reused, so repeated
  // calls give the same object.
  if (m == nullptr || m->m_InstanceOwner == GetInstanceID()) return m;
  auto copy = std::make_shared<Material>(*m);
  copy->name = m->name + " (Instance)";
  copy->m_InstanceOwner = GetInstanceID();
  m = std::move(copy);
  return m;
}

std::shared_ptr<Material> Renderer::material() { return m_Materials.empty() ? nullptr : Own(0); }

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (std::size_t i = 0; i < m_Materials.size(); ++i) Own(i);
  return m_Materials;
}

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  if (t == nullptr) return m_LocalBounds;
  const Vector3 lo = m_LocalBounds.min();
  const Vector3 hi = m_LocalBounds.max();
  // Starts at a transformed corner, since a box begun at the origin would always include the
  // origin. All eight corners count because rotation can make any of them outermost. Bits 0, 1 and
  // 2 pick hi for x, y and z: corner 5 is hi.x, lo.y, hi.z.
  Bounds world(t->TransformPoint(lo), Vector3::zero());
  for (int corner = 1; corner < 8; ++corner) {
    world.Encapsulate(t->TransformPoint(
        {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
  }
  return world;
}

void Renderer::RegisterBaseFields() {
  ComponentTypeBuilder<Renderer>()
      .Field("m_Materials", &Renderer::m_Materials)
      .Field("m_LocalBounds", &Renderer::m_LocalBounds)
      .Field("m_SortingOrder", &Renderer::m_SortingOrder);
}

void SpriteRenderer::RegisterType() {
  ComponentTypes::Register<SpriteRenderer>("engine.SpriteRenderer")
      .Field("m_Sprite", &SpriteRenderer::m_Sprite)
      .Field("m_Color", &SpriteRenderer::m_Color);
}

void TrailRenderer::RegisterType() {
  ComponentTypes::Register<TrailRenderer>("engine.TrailRenderer")
      .Field("m_Emitting", &TrailRenderer::m_Emitting)
      .Field("m_Time", &TrailRenderer::m_Time);
}

}  // namespace engine
