#include "platform/script/EngineBindings.h"

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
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

}  // namespace

void RegisterEngineBindings(BindingTable& table) {
  BindMath(table);
  BindScene(table);
}

}  // namespace script
