// GameObject::CreatePrimitive and the registration of the render, effect and audio component types.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/WorldText.h"

namespace engine {

namespace {

// Shared by every plane; its front faces look up.
std::shared_ptr<Mesh> PlaneMesh() {
  // Built on first use and then kept. Corners 0, 1, 2 are (-5, -5), (-5, 5), (5, 5) in x and z;
  // the cross product of the edges from corner 0 is (0, 100, 0), which points up.
  static const std::shared_ptr<Mesh> mesh = [] {
    auto m = std::make_shared<Mesh>(
        std::vector<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, std::vector<int>{0, 1, 2, 0, 2, 3});
    m->name = "Plane";
    return m;
  }();
  return mesh;
}

// One object for all primitives, so a change made through sharedMaterial() shows on every one
// still using it; Renderer::material() gives a renderer its own copy.
std::shared_ptr<Material> DefaultMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(Shader::Find("Standard"));
    m->name = "Default-Material";
    m->SetColor(Color::white());
    return m;
  }();
  return material;
}

}  // namespace

GameObject* GameObject::CreatePrimitive(PrimitiveType type) {
  const char* name = "Cube";
  switch (type) {
    case PrimitiveType::Sphere: name = "Sphere"; break;
    case PrimitiveType::Capsule: name = "Capsule"; break;
    case PrimitiveType::Plane: name = "Plane"; break;
    case PrimitiveType::Cube: break;
  }
  GameObject* go = Create(name);
  // Bounds takes a centre and a full size, so this runs from -0.5 to 0.5 on each axis and serves
  // the cube and the sphere.
  Bounds local(Vector3::zero(), Vector3::one());
  switch (type) {
    case PrimitiveType::Sphere: go->AddComponent<SphereCollider>(); break;
    case PrimitiveType::Capsule:
      go->AddComponent<CapsuleCollider>();
      // Two units high: y runs from -1 to 1.
      local = Bounds(Vector3::zero(), {1, 2, 1});
      break;
    case PrimitiveType::Plane:
      go->AddComponent<MeshCollider>()->SetSharedMesh(PlaneMesh());
      // Matches PlaneMesh, whose corners lie at -5 and 5 with no height.
      local = Bounds(Vector3::zero(), {10, 0, 10});
      break;
    case PrimitiveType::Cube: go->AddComponent<BoxCollider>(); break;
  }
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(DefaultMaterial());
  // Renderer::bounds() carries this box through the transform, so it has to be in local space.
  renderer->SetLocalBounds(local);
  return go;
}

namespace detail {
void RegisterRendererComponentTypes() {
  // Materials, local bounds and sorting order go on the Renderer type once, instead of being
  // repeated for each renderer below.
  Renderer::RegisterBaseFields();
  ComponentTypes::Register<MeshRenderer>("engine.MeshRenderer");
  ComponentTypes::Register<SkinnedMeshRenderer>("engine.SkinnedMeshRenderer");
  SpriteRenderer::RegisterType();
  TrailRenderer::RegisterType();
  ParticleSystem::RegisterType();
  Light::RegisterType();
  TextMesh::RegisterType();
  WorldText::RegisterType();
  AudioSource::RegisterType();
}
}  // namespace detail

}  // namespace engine
