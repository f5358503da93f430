#include "platform/script/EngineBindings.h"

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/script/Binder.h"

namespace script {

namespace {

using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void BindMath(BindingTable& table) {
  Class<Vector2>(table, "engine.Vector2", ByValue)
      .Ctor<float, float>(Defaults(0.0f, 0.0f))
      .Field("x", &Vector2::x)
      .Field("y", &Vector2::y)
      .Property("magnitude", &Vector2::magnitude)
      .Property("normalized", &Vector2::normalized)
      .Method("ToString", [](const Vector2& v) { return v.ToString(); })
      .Function("Distance", [](Vector2 a, Vector2 b) { return Vector2::Distance(a, b); })
      .Function("Dot", [](Vector2 a, Vector2 b) { return Vector2::Dot(a, b); })
      .StaticProperty("zero", [] { return Vector2::zero(); })
      .StaticProperty("one", [] { return Vector2::one(); });

  Class<Vector3>(table, "engine.Vector3", ByValue)
      .Ctor<float, float, float>(Defaults(0.0f, 0.0f, 0.0f))
      .Field("x", &Vector3::x)
      .Field("y", &Vector3::y)
      .Field("z", &Vector3::z)
      .Property("magnitude", &Vector3::magnitude)
      .Property("normalized", &Vector3::normalized)
      .Method("ToString", [](const Vector3& v) { return v.ToString(); })
      .Function("Distance", [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b); })
      .Function("Dot", [](Vector3 a, Vector3 b) { return Vector3::Dot(a, b); })
      .Function("Cross", [](Vector3 a, Vector3 b) { return Vector3::Cross(a, b); })
      .Function("Lerp", [](Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); })
      .StaticProperty("zero", [] { return Vector3::zero(); })
      .StaticProperty("one", [] { return Vector3::one(); })
      .StaticProperty("up", [] { return Vector3::up(); })
      .StaticProperty("forward", [] { return Vector3::forward(); })
      .StaticProperty("right", [] { return Vector3::right(); });

  Class<Vector4>(table, "engine.Vector4", ByValue)
      .Ctor<float, float, float, float>(Defaults(0.0f, 0.0f, 0.0f, 0.0f))
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w)
      .Method("ToString", [](const Vector4& v) { return v.ToString(); });

  Class<Quaternion>(table, "engine.Quaternion", ByValue)
      .Ctor<float, float, float, float>(Defaults(0.0f, 0.0f, 0.0f, 0.0f))
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Property("eulerAngles", &Quaternion::eulerAngles)
      .Method("ToString", [](const Quaternion& q) { return q.ToString(); })
      .Function("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
      .Function("AngleAxis", [](float angle, Vector3 axis) { return Quaternion::AngleAxis(angle, axis); })
      .StaticProperty("identity", [] { return Quaternion::identity(); });

  Class<Color>(table, "engine.Color", ByValue)
      .Ctor<>()
      .Ctor<float, float, float, float>(Defaults(1.0f))
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Method("ToString", [](const Color& c) { return c.ToString(); });
}

void BindScene(BindingTable& table) {
  Class<Object>(table, "engine.Object", Handle)
      .Property(
          "name", [](const Object& o) { return o.name; }, [](Object& o, std::string v) { o.name = std::move(v); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      .Method("ToString", [](const Object& o) { return o.ToString(); })
      .Function(
          "Destroy", [](Ref<Object> o, float delay) { engine::Destroy(o.Get(), delay); }, Defaults(0.0f))
      .Function("DestroyImmediate", [](Ref<Object> o) { engine::DestroyImmediate(o.Get()); });

  Class<GameObject>(table, "engine.GameObject", Handle)
      .Base<Object>()
      .Property("transform", [](const GameObject& g) { return Ref<Transform>(g.transform()); })
      .Property("activeSelf", &GameObject::activeSelf)
      .Property("activeInHierarchy", &GameObject::activeInHierarchy)
      .Property("layer", &GameObject::layer, &GameObject::SetLayer)
      .Property(
          "tag", [](const GameObject& g) { return g.tag(); },
          [](GameObject& g, std::string t) { g.SetTag(std::move(t)); })
      .Method("SetActive", &GameObject::SetActive)
      .Method("CompareTag", [](const GameObject& g, std::string t) { return g.CompareTag(t); })
      .Function(
          "Create", [](std::string name) { return Ref<GameObject>(GameObject::Create(std::move(name))); },
          Defaults(std::string("New Game Object")))
      .Function("Find", [](std::string path) { return Ref<GameObject>(GameObject::Find(path)); });

  // A component's name is its object's name.
  Class<Component>(table, "engine.Component", Handle)
      .Base<Object>()
      .Property("gameObject", [](const Component& c) { return Ref<GameObject>(c.gameObject()); })
      .Property("transform", [](const Component& c) { return Ref<Transform>(c.transform()); })
      .Property(
          "name", [](const Component& c) { return c.gameObject() ? c.gameObject()->name : c.name; },
          [](Component& c, std::string v) { (c.gameObject() ? c.gameObject()->name : c.name) = std::move(v); });

  Class<Transform>(table, "engine.Transform", Handle)
      .Base<Component>()
      .Property(
          "parent", [](const Transform& t) { return Ref<Transform>(t.parent()); },
          [](Transform& t, Ref<Transform> p) { t.SetParent(p.Get()); })
      .Property("root", [](const Transform& t) { return Ref<Transform>(t.root()); })
      .Property("childCount", &Transform::childCount)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property(
          "localPosition", [](const Transform& t) { return t.localPosition(); }, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property(
          "localRotation", [](const Transform& t) { return t.localRotation(); }, &Transform::SetLocalRotation)
      .Property(
          "localScale", [](const Transform& t) { return t.localScale(); }, &Transform::SetLocalScale)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Method("GetChild", [](const Transform& t, int i) { return Ref<Transform>(t.GetChild(i)); })
      .Method("Find", [](const Transform& t, std::string path) { return Ref<Transform>(t.Find(path)); })
      .Method(
          "SetParent", [](Transform& t, Ref<Transform> p, bool stays) { t.SetParent(p.Get(), stays); }, Defaults(true));
}

// Queries answer their hit by value; a miss is a hit whose collider is null. The forms that answer lists or fill
// buffers wait for array conversion.
void BindPhysics(BindingTable& table) {
  using namespace engine;
  constexpr float kInf = Physics::kInfinity;

  Class<Ray>(table, "engine.Ray", ByValue)
      .Ctor<Vector3, Vector3>(Defaults(Vector3::zero(), Vector3::forward()))
      .Property(
          "origin", [](const Ray& r) { return r.origin; }, [](Ray& r, Vector3 v) { r.origin = v; })
      .Property(
          "direction", [](const Ray& r) { return r.direction; }, [](Ray& r, Vector3 v) { r.direction = v.normalized(); })
      .Method("GetPoint", &Ray::GetPoint);

  Class<RaycastHit>(table, "engine.RaycastHit", ByValue)
      .Ctor<>()
      .Property("collider", [](const RaycastHit& h) { return Ref<Collider>(h.collider); })
      .Property("transform", [](const RaycastHit& h) { return Ref<Transform>(h.transform); })
      .Property("rigidbody", [](const RaycastHit& h) { return Ref<Rigidbody>(h.rigidbody); })
      .Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance);

  Class<Collider>(table, "engine.Collider", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Collider& c) { return c.enabled(); }, [](Collider& c, bool v) { c.SetEnabled(v); })
      .Property(
          "isTrigger", [](const Collider& c) { return c.isTrigger(); }, [](Collider& c, bool v) { c.SetIsTrigger(v); })
      .Property("attachedRigidbody", [](const Collider& c) { return Ref<Rigidbody>(c.attachedRigidbody()); });
  Class<BoxCollider>(table, "engine.BoxCollider", Handle)
      .Base<Collider>()
      .Property(
          "center", [](const BoxCollider& c) { return c.center(); }, [](BoxCollider& c, Vector3 v) { c.SetCenter(v); })
      .Property(
          "size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vector3 v) { c.SetSize(v); });
  Class<SphereCollider>(table, "engine.SphereCollider", Handle)
      .Base<Collider>()
      .Property(
          "center", [](const SphereCollider& c) { return c.center(); },
          [](SphereCollider& c, Vector3 v) { c.SetCenter(v); })
      .Property(
          "radius", [](const SphereCollider& c) { return c.radius(); },
          [](SphereCollider& c, float v) { c.SetRadius(v); });
  Class<CapsuleCollider>(table, "engine.CapsuleCollider", Handle)
      .Base<Collider>()
      .Property(
          "center", [](const CapsuleCollider& c) { return c.center(); },
          [](CapsuleCollider& c, Vector3 v) { c.SetCenter(v); })
      .Property(
          "radius", [](const CapsuleCollider& c) { return c.radius(); },
          [](CapsuleCollider& c, float v) { c.SetRadius(v); })
      .Property(
          "height", [](const CapsuleCollider& c) { return c.height(); },
          [](CapsuleCollider& c, float v) { c.SetHeight(v); })
      .Property(
          "direction", [](const CapsuleCollider& c) { return c.direction(); },
          [](CapsuleCollider& c, int v) { c.SetDirection(v); });
  Class<MeshCollider>(table, "engine.MeshCollider", Handle).Base<Collider>();

  Class<Rigidbody>(table, "engine.Rigidbody", Handle)
      .Base<Component>()
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity)
      .Property(
          "constraints", [](const Rigidbody& b) { return static_cast<int>(b.constraints); },
          [](Rigidbody& b, int v) { b.constraints = static_cast<RigidbodyConstraints>(v); })
      .Property("position", &Rigidbody::position, &Rigidbody::SetPosition)
      .Property("rotation", &Rigidbody::rotation, &Rigidbody::SetRotation)
      .Method("MovePosition", &Rigidbody::MovePosition)
      .Method("MoveRotation", &Rigidbody::MoveRotation);

  Class<Physics>(table, "engine.Physics", ByRef)
      .Function(
          "Raycast",
          [](Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
            RaycastHit hit;
            Physics::Raycast(origin, direction, hit, maxDistance, layerMask);
            return hit;
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "Raycast",
          [](Ray ray, float maxDistance, int layerMask) {
            RaycastHit hit;
            Physics::Raycast(ray, hit, maxDistance, layerMask);
            return hit;
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .StaticProperty("IgnoreRaycastLayer", [] { return Physics::IgnoreRaycastLayer; })
      .StaticProperty("DefaultRaycastLayers", [] { return Physics::DefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics::AllLayers; });

  Class<Collider2D>(table, "engine.Collider2D", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Collider2D& c) { return c.enabled(); }, [](Collider2D& c, bool v) { c.SetEnabled(v); })
      .Property(
          "isTrigger", [](const Collider2D& c) { return c.isTrigger(); },
          [](Collider2D& c, bool v) { c.SetIsTrigger(v); })
      .Property(
          "offset", [](const Collider2D& c) { return c.offset(); }, [](Collider2D& c, Vector2 v) { c.SetOffset(v); })
      .Property("attachedRigidbody", [](const Collider2D& c) { return Ref<Rigidbody2D>(c.attachedRigidbody()); });
  Class<BoxCollider2D>(table, "engine.BoxCollider2D", Handle)
      .Base<Collider2D>()
      .Property(
          "size", [](const BoxCollider2D& c) { return c.size(); }, [](BoxCollider2D& c, Vector2 v) { c.SetSize(v); });
  Class<CircleCollider2D>(table, "engine.CircleCollider2D", Handle)
      .Base<Collider2D>()
      .Property(
          "radius", [](const CircleCollider2D& c) { return c.radius(); },
          [](CircleCollider2D& c, float v) { c.SetRadius(v); });
  Class<Rigidbody2D>(table, "engine.Rigidbody2D", Handle)
      .Base<Component>()
      .Property("position", &Rigidbody2D::position, &Rigidbody2D::SetPosition)
      .Property(
          "bodyType", [](const Rigidbody2D& b) { return static_cast<int>(b.bodyType); },
          [](Rigidbody2D& b, int v) { b.bodyType = static_cast<RigidbodyType2D>(v); })
      .Method(
          "AddForce", [](Rigidbody2D& b, Vector2 force, int mode) { b.AddForce(force, static_cast<ForceMode2D>(mode)); },
          Defaults(0));

  Class<RaycastHit2D>(table, "engine.RaycastHit2D", ByValue)
      .Ctor<>()
      .Property("collider", [](const RaycastHit2D& h) { return Ref<Collider2D>(h.collider); })
      .Property("transform", [](const RaycastHit2D& h) { return Ref<Transform>(h.transform); })
      .Field("point", &RaycastHit2D::point)
      .Field("normal", &RaycastHit2D::normal)
      .Field("distance", &RaycastHit2D::distance)
      .Field("fraction", &RaycastHit2D::fraction);

  Class<Physics2D>(table, "engine.Physics2D", ByRef)
      .Function(
          "Raycast",
          [](Vector2 origin, Vector2 direction, float distance, int layerMask) {
            return Physics2D::Raycast(origin, direction, distance, layerMask);
          },
          Defaults(kInf, Physics2D::DefaultRaycastLayers))
      .StaticProperty("DefaultRaycastLayers", [] { return Physics2D::DefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics2D::AllLayers; });
}

}  // namespace

void RegisterEngineBindings(BindingTable& table) {
  BindMath(table);
  BindScene(table);
  BindPhysics(table);
}

}  // namespace script
