/*
 * Describes the engine's classes to the script layer, under names that begin with "engine.".
 * RegisterEngineBindings runs the Bind functions one after another on the same table, and each of
 * them chains Class and Enum builders. Math types, hits and shapes cross by value, scene objects
 * and components as weak handles, and paths, clips and controllers as shared records. Small
 * lambdas adapt the C++ side where a member pointer would not do: they wrap raw pointers in Ref,
 * return references as copies, turn out-parameters into results, and pick one signature of
 * several.
 */
#include "platform/script/EngineBindings.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/Animator.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/script/Binder.h"
#include "platform/script/EventBinding.h"
#include "platform/script/ObjectBindings.h"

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

// The vector, quaternion and colour types cross by value, so script works on its own copies.
// Omitted constructor arguments are filled from the defaults: new Vector2(3) is (3, 0).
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

  // The named constants are static getters that build their answer at each read. A script that
  // changes the vector it got from Vector3.zero or Vector3.up changes its own copy and not a
  // shared constant. magnitude and normalized have no setter.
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

  // Components and text only. As with the other vectors, leaving out trailing arguments gives
  // zeros, so new Vector4(1, 2) is (1, 2, 0, 0).
  Class<Vector4>(table, "engine.Vector4", ByValue)
      .Ctor<float, float, float, float>(Defaults(0.0f, 0.0f, 0.0f, 0.0f))
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w)
      .Method("ToString", [](const Vector4& v) { return v.ToString(); });

  // new Quaternion() has all four components zero, which is not the identity rotation; scripts
  // take that from the static identity property. Euler and AngleAxis are bound without defaults,
  // so each of their arguments is required.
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

  // Two constructors that do not overlap: one takes no arguments, the other three or four, with
  // alpha 1 when it is left out. One or two arguments fit neither.
  Class<Color>(table, "engine.Color", ByValue)
      .Ctor<>()
      .Ctor<float, float, float, float>(Defaults(1.0f))
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .Method("ToString", [](const Color& c) { return c.ToString(); });

  // Game time for scripts that report when something happened.
  Class<engine::Time>(table, "engine.Time", ByRef)
      .StaticProperty("time", [] { return engine::Time::time(); })
      .StaticProperty("deltaTime", [] { return engine::Time::deltaTime(); })
      .StaticProperty("unscaledTime", [] { return engine::Time::unscaledTime(); })
      .StaticProperty("frameCount", [] { return static_cast<double>(engine::Time::frameCount()); });
}

// Scene objects cross as weak handles. Getters wrap the engine's raw pointers in Ref, so script
// holds no ownership and a handle reads empty once its object is destroyed. Base calls chain the
// classes, so a Transform in script also has the members of Component and Object.
void BindScene(BindingTable& table) {
  // Both destroy functions pass on o.Get(), so an empty handle reaches the engine as a null
  // pointer. The delay is 0 when script leaves it out.
  Class<Object>(table, "engine.Object", Handle)
      .Property(
          "name", [](const Object& o) { return o.name; }, [](Object& o, std::string v) { o.name = std::move(v); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      .Method("ToString", [](const Object& o) { return o.ToString(); })
      .Function(
          "Destroy", [](Ref<Object> o, float delay) { engine::Destroy(o.Get(), delay); }, Defaults(0.0f))
      .Function("DestroyImmediate", [](Ref<Object> o) { engine::DestroyImmediate(o.Get()); });

  // There is no Ctor here, because the binder refuses one for engine objects; script makes objects
  // through Create. Its default is spelled as a std::string so that the stored value owns its text
  // from the start. Objects that are looked up and not found cross as empty handles when the
  // engine answers null.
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
      // By registered type name ("engine.Animator"); the answer crosses as its most derived bound class.
      .Method("GetComponent",
              [](const GameObject& g, std::string type) { return Ref<Component>(g.GetComponent(type)); })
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

  // Assigning parent uses SetParent with one argument, while the SetParent method passes stays
  // explicitly, true when script omits it. Getters written as lambdas with a deduced return type
  // answer by value even where the C++ accessor returns a reference. Writing to position.x
  // therefore changes a copy; script must assign the whole vector for the setter to run.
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

// Queries answer their hit by value; a miss is a hit whose collider is null. Lists come back as new arrays;
// the NonAlloc forms fill the caller's array in place, up to its length, and answer the count.
void BindPhysics(BindingTable& table) {
  using namespace engine;
  // The default distance of the 3D queries and of the 2D raycast below. It is copied into their
  // stored defaults, so nothing refers to this local after the function returns.
  constexpr float kInf = Physics::kInfinity;

  // Setting direction stores it normalised, so assigning (0, 0, 5) leaves (0, 0, 1). Because the
  // getters answer copies, changing ray.direction.x in script has no effect on the ray; a whole
  // vector has to be assigned, and that is also what brings in the normalisation.
  Class<Ray>(table, "engine.Ray", ByValue)
      .Ctor<Vector3, Vector3>(Defaults(Vector3::zero(), Vector3::forward()))
      .Property(
          "origin", [](const Ray& r) { return r.origin; }, [](Ray& r, Vector3 v) { r.origin = v; })
      .Property(
          "direction", [](const Ray& r) { return r.direction; }, [](Ray& r, Vector3 v) { r.direction = v.normalized(); })
      .Method("GetPoint", &Ray::GetPoint);

  // The object references are wrapped in Ref at each read and cannot be assigned, while point,
  // normal and distance can. Since hits cross by value, such a write stays in the script's own
  // copy. The empty constructor lets script create hits itself.
  Class<RaycastHit>(table, "engine.RaycastHit", ByValue)
      .Ctor<>()
      .Property("collider", [](const RaycastHit& h) { return Ref<Collider>(h.collider); })
      .Property("transform", [](const RaycastHit& h) { return Ref<Transform>(h.transform); })
      .Property("rigidbody", [](const RaycastHit& h) { return Ref<Rigidbody>(h.rigidbody); })
      .Field("point", &RaycastHit::point)
      .Field("normal", &RaycastHit::normal)
      .Field("distance", &RaycastHit::distance);

  // What the 3D collider shapes share. The shape classes below name this as their base and add
  // only their dimensions. attachedRigidbody is wrapped in Ref, so a collider without a body
  // answers an empty handle.
  Class<Collider>(table, "engine.Collider", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Collider& c) { return c.enabled(); }, [](Collider& c, bool v) { c.SetEnabled(v); })
      .Property(
          "isTrigger", [](const Collider& c) { return c.isTrigger(); }, [](Collider& c, bool v) { c.SetIsTrigger(v); })
      .Property("attachedRigidbody", [](const Collider& c) { return Ref<Rigidbody>(c.attachedRigidbody()); })
      .Property("bounds", &Collider::bounds);
  // Reads answer copies and writes go through the setters, so c.size.x = 2 in script does not
  // resize the collider. The script has to change the vector and assign it back to size.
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
  // direction crosses as a plain integer and is handed to SetDirection as it comes.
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
  // Read-only: a mesh comes from content, and a handle cannot hand back the shared asset.
  Class<Mesh>(table, "engine.Mesh", Handle)
      .Base<Object>()
      .Property("vertices", [](const Mesh& m) { return m.vertices(); })
      .Property("triangles", [](const Mesh& m) { return m.triangles(); })
      .Property("bounds", &Mesh::bounds);
  // The mesh is held by a shared pointer on the C++ side, but script gets a weak handle to it.
  // Keeping that handle does not keep the mesh alive.
  Class<MeshCollider>(table, "engine.MeshCollider", Handle)
      .Base<Collider>()
      .Property("sharedMesh", [](const MeshCollider& c) { return Ref<Mesh>(c.sharedMesh().get()); });

  // constraints crosses as the number behind RigidbodyConstraints, in both directions, so script
  // passes the enumeration's numeric values. Assigning position or rotation calls the Set
  // functions, whereas MovePosition and MoveRotation are separate methods; choosing between them
  // is left to the script.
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

  // A holder of static members, without a constructor. The two Raycast forms overlap in argument
  // count: the vector form takes 2 to 4 and the ray form 1 to 3. With two arguments the type check
  // decides, since Raycast(ray, 10) has a number second and Raycast(origin, direction) a vector.
  // Keep the parameter types of such pairs distinct when adding another form.
  Class<Physics>(table, "engine.Physics", ByRef)
      .Function(
          "Raycast",
          [](Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
            RaycastHit hit;
            // The hit is filled through the out-parameter and the call's own answer is dropped, so
            // a script tests hit.collider to learn whether anything was struck.
            Physics::Raycast(origin, direction, hit, maxDistance, layerMask);
            return hit;
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "Raycast",
          [](Ray ray, float maxDistance, int layerMask) {
            RaycastHit hit;
            // The ray form follows the vector form: the same default distance and layers, and the
            // same way to report a miss. Change the two together.
            Physics::Raycast(ray, hit, maxDistance, layerMask);
            return hit;
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "RaycastAll",
          [](Ray ray, float maxDistance, int layerMask) { return Physics::RaycastAll(ray, maxDistance, layerMask); },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "RaycastAll",
          [](Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
            // The list crosses as a new array at each call. For queries repeated every frame, the
            // NonAlloc form below reuses the script's own array.
            return Physics::RaycastAll(origin, direction, maxDistance, layerMask);
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "RaycastNonAlloc",
          [](Ray ray, Buffer<RaycastHit> results, float maxDistance, int layerMask) {
            // The array comes before the optional parameters, so it is required: the shortest call
            // is RaycastNonAlloc(ray, results). span() is a view of the caller's array, and the
            // number of hits is the return value. Entries past that count are not part of this
            // answer.
            return Physics::RaycastNonAlloc(ray, results.span(), maxDistance, layerMask);
          },
          Defaults(kInf, Physics::DefaultRaycastLayers))
      .Function(
          "OverlapSphere",
          [](Vector3 center, float radius, int layerMask) { return Physics::OverlapSphere(center, radius, layerMask); },
          Defaults(Physics::AllLayers))
      .Function(
          "OverlapSphereNonAlloc",
          [](Vector3 center, float radius, Buffer<Collider*> results, int layerMask) {
            // Here the array is the third parameter, and three arguments are the least that will
            // do. Both sphere queries default to AllLayers, while the raycasts default to
            // DefaultRaycastLayers.
            return Physics::OverlapSphereNonAlloc(center, radius, results.span(), layerMask);
          },
          Defaults(Physics::AllLayers))
      .StaticProperty("IgnoreRaycastLayer", [] { return Physics::IgnoreRaycastLayer; })
      .StaticProperty("DefaultRaycastLayers", [] { return Physics::DefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics::AllLayers; });

  // The 2D colliders are a branch of their own under Component: a Collider2D is not a Collider,
  // and inherits nothing from it in script. The offset belongs to this base class, whereas each 3D
  // shape above that has a centre binds its own.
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
  // Adds just the radius; enabled, isTrigger, offset and the attached body come through the base
  // class.
  Class<CircleCollider2D>(table, "engine.CircleCollider2D", Handle)
      .Base<Collider2D>()
      .Property(
          "radius", [](const CircleCollider2D& c) { return c.radius(); },
          [](CircleCollider2D& c, float v) { c.SetRadius(v); });
  // bodyType and the force mode cross as integers and are cast to their enumerations here, so
  // scripts pass numeric values. AddForce(force) uses mode 0.
  Class<Rigidbody2D>(table, "engine.Rigidbody2D", Handle)
      .Base<Component>()
      .Property("position", &Rigidbody2D::position, &Rigidbody2D::SetPosition)
      .Property(
          "bodyType", [](const Rigidbody2D& b) { return static_cast<int>(b.bodyType); },
          [](Rigidbody2D& b, int v) { b.bodyType = static_cast<RigidbodyType2D>(v); })
      .Method(
          "AddForce", [](Rigidbody2D& b, Vector2 force, int mode) { b.AddForce(force, static_cast<ForceMode2D>(mode)); },
          Defaults(0));

  // Read much like the 3D hit, with a fraction added and without a rigidbody property. A script
  // reaches the body through collider.attachedRigidbody, once it has checked that the collider is
  // there.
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
            // The 2D raycast returns its hit, so unlike the 3D one it needs no local to fill.
            // Origin and direction are required; the distance defaults to the same constant as in
            // 3D.
            return Physics2D::Raycast(origin, direction, distance, layerMask);
          },
          Defaults(kInf, Physics2D::DefaultRaycastLayers))
      .Function(
          "OverlapCircleAll",
          [](Vector2 point, float radius, int layerMask) {
            // The 2D overlap queries default to DefaultRaycastLayers, not to AllLayers as the 3D
            // sphere queries do. A script that moves from one to the other should pass its mask
            // explicitly.
            return Physics2D::OverlapCircleAll(point, radius, layerMask);
          },
          Defaults(Physics2D::DefaultRaycastLayers))
      .Function(
          "OverlapCircleNonAlloc",
          [](Vector2 point, float radius, Buffer<Collider2D*> results, int layerMask) {
            // Fills the caller's array through a view and answers the count, with the array
            // required and the mask optional, just as in the 3D form.
            return Physics2D::OverlapCircleNonAlloc(point, radius, results.span(), layerMask);
          },
          Defaults(Physics2D::DefaultRaycastLayers))
      .Function(
          "OverlapPointAll", [](Vector2 point, int layerMask) { return Physics2D::OverlapPointAll(point, layerMask); },
          Defaults(Physics2D::DefaultRaycastLayers))
      .StaticProperty("DefaultRaycastLayers", [] { return Physics2D::DefaultRaycastLayers; })
      .StaticProperty("AllLayers", [] { return Physics2D::AllLayers; });
}

// Rectangles and boxes by value, for the members that take or answer them.
void BindShapes(BindingTable& table) {
  using engine::Bounds;
  using engine::Rect;
  // Position and size are writable fields, while the edges, center and size are computed and
  // read-only. To move an edge, a script changes x, y, width or height.
  Class<Rect>(table, "engine.Rect", ByValue)
      .Ctor<float, float, float, float>(Defaults(0.0f, 0.0f, 0.0f, 0.0f))
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("xMin", &Rect::xMin)
      .Property("yMin", &Rect::yMin)
      .Property("xMax", &Rect::xMax)
      .Property("yMax", &Rect::yMax)
      .Property("center", &Rect::center)
      .Property("size", &Rect::size)
      .Method("Contains", [](const Rect& r, Vector2 p) { return r.Contains(p); })
      .Method("ToString", [](const Rect& r) { return r.ToString(); });

  // center and extents write straight to the members, while size goes through SetSize. min and max
  // cannot be assigned. Without arguments, both constructor vectors are zero.
  Class<Bounds>(table, "engine.Bounds", ByValue)
      .Ctor<Vector3, Vector3>(Defaults(Vector3::zero(), Vector3::zero()))
      .Field("center", &Bounds::center)
      .Field("extents", &Bounds::extents)
      .Property(
          "size", [](const Bounds& b) { return b.size(); }, [](Bounds& b, Vector3 s) { b.SetSize(s); })
      .Property("min", &Bounds::min)
      .Property("max", &Bounds::max)
      .Method("Contains", [](const Bounds& b, Vector3 p) { return b.Contains(p); })
      .Method("ToString", [](const Bounds& b) { return b.ToString(); });
}

void BindCamera(BindingTable& table) {
  using engine::Camera;
  using engine::Ray;
  // main is looked up at each read and is an empty handle when the engine has no main camera, so
  // scripts should check it. The lens settings are fields, written without any setter code. aspect
  // differs: assigning it calls SetAspect, and ResetAspect is there as its counterpart. The pixel
  // sizes are read-only.
  Class<Camera>(table, "engine.Camera", Handle)
      .Base<Component>()
      .StaticProperty("main", [] { return Ref<Camera>(Camera::main()); })
      .Property(
          "enabled", [](const Camera& c) { return c.enabled(); }, [](Camera& c, bool v) { c.SetEnabled(v); })
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Property("aspect", &Camera::aspect, &Camera::SetAspect)
      .Property("pixelWidth", &Camera::pixelWidth)
      .Property("pixelHeight", &Camera::pixelHeight)
      .Method("ResetAspect", &Camera::ResetAspect)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay);
}

// A path is a shared record, so that CalculatePath fills the script's own object in place.
void BindNavigation(BindingTable& table) {
  using namespace engine;

  // Scripts compare a path's status with these names. Both sides are plain numbers by then, so
  // strict equality works.
  Enum<NavMeshPathStatus>(table, "engine.NavMeshPathStatus")
      .Value("PathComplete", NavMeshPathStatus::PathComplete)
      .Value("PathPartial", NavMeshPathStatus::PathPartial)
      .Value("PathInvalid", NavMeshPathStatus::PathInvalid);

  // A value record that script reads after SamplePosition; the empty constructor also lets a
  // script make one.
  Class<NavMeshHit>(table, "engine.NavMeshHit", ByValue)
      .Ctor<>()
      .Field("position", &NavMeshHit::position)
      .Field("distance", &NavMeshHit::distance)
      .Field("hit", &NavMeshHit::hit);

  // corners answers a copy of the list at each read. Editing that array does not change the path,
  // and a loop does better to read it once beforehand. The constructor makes the record with
  // make_shared, which is what lets CalculatePath take the same object as a shared_ptr.
  Class<NavMeshPath>(table, "engine.NavMeshPath", ByRef)
      .Ctor<>()
      .Property("corners", [](const NavMeshPath& p) { return p.corners; })
      .Property("status", [](const NavMeshPath& p) { return p.status; })
      .Method("ClearCorners", &NavMeshPath::ClearCorners);

  Class<NavMesh>(table, "engine.NavMesh", ByRef)
      .Function("SamplePosition",
                [](Vector3 p, float maxDistance, int areaMask) {
                  NavMeshHit hit;
                  // The function's own answer is dropped and the record returned in its place, so
                  // a script must judge the outcome by the hit's fields. All three arguments are
                  // required, as no defaults are given.
                  NavMesh::SamplePosition(p, hit, maxDistance, areaMask);
                  return hit;
                })
      .Function("CalculatePath",
                [](Vector3 source, Vector3 target, int areaMask, std::shared_ptr<NavMeshPath> path) {
                  // A null path answers false without a search. The test has to come first,
                  // because the path is dereferenced in the call.
                  return path != nullptr && NavMesh::CalculatePath(source, target, areaMask, *path);
                })
      .StaticProperty("AllAreas", [] { return NavMesh::AllAreas; });

  // Assigning destination calls SetDestination and drops what it returns; a script that wants the
  // answer calls the method. autoBraking and avoidancePriority are plain fields, while speed,
  // radius and the other tuning values go through setters. The state of the current path is
  // read-only, and script changes it through SetDestination, Warp and ResetPath.
  Class<NavMeshAgent>(table, "engine.NavMeshAgent", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const NavMeshAgent& a) { return a.enabled(); }, [](NavMeshAgent& a, bool v) { a.SetEnabled(v); })
      .Property("speed", &NavMeshAgent::speed, &NavMeshAgent::SetSpeed)
      .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::SetAcceleration)
      .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::SetAngularSpeed)
      .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::SetStoppingDistance)
      .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::SetRadius)
      .Property("height", &NavMeshAgent::height, &NavMeshAgent::SetHeight)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
      .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetIsStopped)
      .Property(
          "destination", [](const NavMeshAgent& a) { return a.destination(); },
          [](NavMeshAgent& a, Vector3 p) { a.SetDestination(p); })
      .Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
      .Property("nextPosition", &NavMeshAgent::nextPosition)
      .Property("velocity", &NavMeshAgent::velocity)
      .Property("hasPath", &NavMeshAgent::hasPath)
      .Property("pathPending", &NavMeshAgent::pathPending)
      .Property("remainingDistance", &NavMeshAgent::remainingDistance)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("CalculatePath", [](NavMeshAgent& a, Vector3 target, std::shared_ptr<NavMeshPath> path) {
        // The same null guard as in NavMesh.CalculatePath. This form takes neither a source nor an
        // area mask from the script, only the target and the path to fill.
        return path != nullptr && a.CalculatePath(target, *path);
      });
}

// Effects and looks: what the scripts play, stop and colour. A material is reached through a handle, so a
// script's reference reads empty once its renderer drops it.
void BindRenderRecords(BindingTable& table) {
  using namespace engine;

  // Property and keyword names arrive as strings at each call. The color property takes no name,
  // while GetColor and SetColor take the name of the property they mean. Material has no
  // constructor in script; a script gets one from a renderer.
  Class<Material>(table, "engine.Material", Handle)
      .Base<Object>()
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
      .Property(
          "color", [](const Material& m) { return m.color(); }, [](Material& m, Color c) { m.SetColor(c); })
      .Method("GetFloat", [](const Material& m, std::string n) { return m.GetFloat(n); })
      .Method("SetFloat", [](Material& m, std::string n, float v) { m.SetFloat(n, v); })
      .Method("GetInt", [](const Material& m, std::string n) { return m.GetInt(n); })
      .Method("SetInt", [](Material& m, std::string n, int v) { m.SetInt(n, v); })
      .Method("GetColor", [](const Material& m, std::string n) { return m.GetColor(n); })
      .Method("SetColor", [](Material& m, std::string n, Color c) { m.SetColor(n, c); })
      .Method("HasProperty", [](const Material& m, std::string n) { return m.HasProperty(n); })
      .Method("EnableKeyword", [](Material& m, std::string k) { m.EnableKeyword(k); })
      .Method("DisableKeyword", [](Material& m, std::string k) { m.DisableKeyword(k); })
      .Method("IsKeywordEnabled", [](const Material& m, std::string k) { return m.IsKeywordEnabled(k); });

  // Both materials cross as weak handles to objects that the C++ side owns. sharedMaterial is read
  // from a const renderer; material needs a mutable one, so do not treat reading it as free of
  // side effects. Neither can be assigned from script.
  Class<Renderer>(table, "engine.Renderer", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Renderer& r) { return r.enabled(); }, [](Renderer& r, bool v) { r.SetEnabled(v); })
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
      .Property("bounds", &Renderer::bounds)
      .Property("sharedMaterial", [](const Renderer& r) { return Ref<Material>(r.sharedMaterial().get()); })
      .Property("material", [](Renderer& r) { return Ref<Material>(r.material().get()); });

  // The lambdas give the four controls the same shape: one optional bool, true when left out, so
  // Play() is Play(true). The state is exposed as three read-only flags.
  Class<ParticleSystem>(table, "engine.ParticleSystem", Handle)
      .Base<Component>()
      .Method("Play", [](ParticleSystem& p, bool c) { p.Play(c); }, Defaults(true))
      .Method("Stop", [](ParticleSystem& p, bool c) { p.Stop(c); }, Defaults(true))
      .Method("Pause", [](ParticleSystem& p, bool c) { p.Pause(c); }, Defaults(true))
      .Method("Clear", [](ParticleSystem& p, bool c) { p.Clear(c); }, Defaults(true))
      .Property("isPlaying", &ParticleSystem::isPlaying)
      .Property("isPaused", &ParticleSystem::isPaused)
      .Property("isStopped", &ParticleSystem::isStopped);

  // Playback is steered by methods and observed through isPlaying, while pitch, volume, loop and
  // mute are members written directly. Methods bound by member pointer carry no C++ default
  // arguments; any default has to be given through Defaults.
  Class<AudioSource>(table, "engine.AudioSource", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const AudioSource& a) { return a.enabled(); }, [](AudioSource& a, bool v) { a.SetEnabled(v); })
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Property("isPlaying", &AudioSource::isPlaying)
      .Field("pitch", &AudioSource::pitch)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute);

  // color is read as a copy, so light.color.r = 0 in script leaves the light unchanged; assign a
  // whole Color.
  Class<Light>(table, "engine.Light", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Light& l) { return l.enabled(); }, [](Light& l, bool v) { l.SetEnabled(v); })
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity);
}

}  // namespace

// Animators and timeline directors: the members that scripts and the bound utilities use.
void BindAnimation(BindingTable& table) {
  using engine::AnimationClip;
  using engine::Animator;
  using engine::AnimatorController;
  using engine::AnimatorStateInfo;
  using engine::PlayableDirector;
  // A snapshot of one moment, copied to script. normalizedTime in a stored record does not
  // advance, so a script that waits for an animation to end must ask the animator again. There is
  // no constructor: records come from GetCurrentAnimatorStateInfo.
  Class<AnimatorStateInfo>(table, "engine.AnimatorStateInfo", ByValue)
      .Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
      .Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
      .Field("length", &AnimatorStateInfo::length)
      .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
      .Field("speed", &AnimatorStateInfo::speed)
      .Field("loop", &AnimatorStateInfo::loop)
      .Method("IsName", [](const AnimatorStateInfo& i, std::string name) { return i.IsName(name); });

  // Crosses as a shared record with its identity kept, and offers nothing to write. Scripts get
  // clips from a controller's animationClips.
  Class<AnimationClip>(table, "engine.AnimationClip", ByRef)
      .Property("name", [](const AnimationClip& c) { return c.name(); })
      .Property("length", &AnimationClip::length)
      .Property("isLooping", &AnimationClip::isLooping);

  Class<AnimatorController>(table, "engine.AnimatorController", ByRef)
      .Property("name", [](const AnimatorController& c) { return c.name; })
      .Property("animationClips", [](const AnimatorController& c) { return c.animationClips(); });

  // Most calls have two forms, by name and by integer id, with the same argument count; the string
  // or number in first place selects one. Play accepts one to three arguments, so Play("Run")
  // means layer -1 and kKeepTime. StringToHash lets a script compute an id once and use it in
  // repeated calls. A new name form should come with its id form.
  Class<Animator>(table, "engine.Animator", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Animator& a) { return a.enabled(); }, [](Animator& a, bool v) { a.SetEnabled(v); })
      .Field("speed", &Animator::speed)
      .Property("runtimeAnimatorController", [](const Animator& a) { return a.runtimeAnimatorController(); })
      .Method(
          "Play", [](Animator& a, std::string state, int layer, float t) { a.Play(state, layer, t); },
          Defaults(-1, Animator::kKeepTime))
      .Method(
          "Play", [](Animator& a, int hash, int layer, float t) { a.Play(hash, layer, t); },
          Defaults(-1, Animator::kKeepTime))
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
      .Method("Rebind", &Animator::Rebind)
      .Method("SetBool", [](Animator& a, std::string n, bool v) { a.SetBool(n, v); })
      .Method("SetBool", [](Animator& a, int id, bool v) { a.SetBool(id, v); })
      .Method("SetInteger", [](Animator& a, std::string n, int v) { a.SetInteger(n, v); })
      .Method("SetInteger", [](Animator& a, int id, int v) { a.SetInteger(id, v); })
      .Method("SetFloat", [](Animator& a, std::string n, float v) { a.SetFloat(n, v); })
      .Method("SetFloat", [](Animator& a, int id, float v) { a.SetFloat(id, v); })
      .Method("SetTrigger", [](Animator& a, std::string n) { a.SetTrigger(n); })
      .Method("SetTrigger", [](Animator& a, int id) { a.SetTrigger(id); })
      .Method("ResetTrigger", [](Animator& a, std::string n) { a.ResetTrigger(n); })
      .Method("ResetTrigger", [](Animator& a, int id) { a.ResetTrigger(id); })
      .Method("GetBool", [](const Animator& a, std::string n) { return a.GetBool(n); })
      .Method("GetBool", [](const Animator& a, int id) { return a.GetBool(id); })
      .Method("GetInteger", [](const Animator& a, std::string n) { return a.GetInteger(n); })
      .Method("GetInteger", [](const Animator& a, int id) { return a.GetInteger(id); })
      .Method("GetFloat", [](const Animator& a, std::string n) { return a.GetFloat(n); })
      .Method("GetFloat", [](const Animator& a, int id) { return a.GetFloat(id); })
      .Function("StringToHash", [](std::string name) { return Animator::StringToHash(name); });

  RegisterEventClass(table);
  Enum<engine::PlayState>(table, "engine.PlayState")
      .Value("Paused", engine::PlayState::Paused)
      .Value("Playing", engine::PlayState::Playing);
  // time can be set through SetTime, but duration and state are read-only: a script changes the
  // state with Play, Pause, Resume and Stop. Play is wrapped in a lambda to fix the call without
  // arguments. stopped is an event, read through EventGetter, and has no setter.
  Class<PlayableDirector>(table, "engine.PlayableDirector", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const PlayableDirector& d) { return d.enabled(); },
          [](PlayableDirector& d, bool v) { d.SetEnabled(v); })
      .Property("time", &PlayableDirector::time, &PlayableDirector::SetTime)
      .Property("duration", &PlayableDirector::duration)
      .Property("state", &PlayableDirector::state)
      .Method("Play", [](PlayableDirector& d) { d.Play(); })
      .Method("Pause", &PlayableDirector::Pause)
      .Method("Resume", &PlayableDirector::Resume)
      .Method("Stop", &PlayableDirector::Stop)
      .Property("stopped", EventGetter(&PlayableDirector::stopped));
}

// Rectangles and canvases. The utility's out-parameter conversions stay native: the scripts reach them
// through the rectangle extensions.
void BindCanvasUi(BindingTable& table) {
  using engine::Camera;
  using engine::Canvas;
  using engine::CanvasGroup;
  using engine::RectTransform;
  using engine::RectTransformUtility;
  // Turns the fixed array of four into a vector, which crosses as a script array. The two methods
  // below capture this helper by value, since they are called long after this function has
  // returned.
  auto corners = [](const std::array<Vector3, 4>& c) { return std::vector<Vector3>(c.begin(), c.end()); };
  // Extends Transform, so position, parent and the rest are inherited. The layout vectors are read
  // as copies and take effect only when assigned whole: changing sizeDelta.x on what was read does
  // nothing, assigning sizeDelta runs its setter. rect is computed and read-only.
  Class<RectTransform>(table, "engine.RectTransform", Handle)
      .Base<Transform>()
      .Property(
          "anchorMin", [](const RectTransform& r) { return r.anchorMin(); }, &RectTransform::SetAnchorMin)
      .Property(
          "anchorMax", [](const RectTransform& r) { return r.anchorMax(); }, &RectTransform::SetAnchorMax)
      .Property(
          "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
          &RectTransform::SetAnchoredPosition)
      .Property(
          "sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); }, &RectTransform::SetSizeDelta)
      .Property(
          "pivot", [](const RectTransform& r) { return r.pivot(); }, &RectTransform::SetPivot)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::rect)
      .Method("GetLocalCorners", [corners](const RectTransform& r) { return corners(r.GetLocalCorners()); })
      .Method("GetWorldCorners", [corners](const RectTransform& r) { return corners(r.GetWorldCorners()); })
      .Method("SetSizeWithCurrentAnchors", [](RectTransform& r, int axis, float size) {
        // Axis 1 is vertical and any other number horizontal, so 0 and 7 both set the width.
        r.SetSizeWithCurrentAnchors(axis == 1 ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                    size);
      });

  Enum<engine::RenderMode>(table, "engine.RenderMode")
      .Value("ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay)
      .Value("ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera)
      .Value("WorldSpace", engine::RenderMode::WorldSpace);
  // renderMode crosses as a number and is compared with the enumeration above. Assigning an empty
  // handle to worldCamera passes a null camera to SetWorldCamera. rootCanvas and isRootCanvas are
  // read-only.
  Class<Canvas>(table, "engine.Canvas", Handle)
      .Base<Component>()
      .Property(
          "enabled", [](const Canvas& c) { return c.enabled(); }, [](Canvas& c, bool v) { c.SetEnabled(v); })
      .Property("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode)
      .Property(
          "worldCamera", [](const Canvas& c) { return Ref<Camera>(c.worldCamera()); },
          [](Canvas& c, Ref<Camera> cam) { c.SetWorldCamera(cam.Get()); })
      .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance)
      .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor)
      .Property("rootCanvas", [](const Canvas& c) { return Ref<Canvas>(c.rootCanvas()); })
      .Property("isRootCanvas", &Canvas::isRootCanvas)
      .Function("ForceUpdateCanvases", [] { Canvas::ForceUpdateCanvases(); });

  // Four plain members, written without setter code.
  Class<CanvasGroup>(table, "engine.CanvasGroup", Handle)
      .Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // A holder of static functions. The camera of the first one defaults to an empty Ref, so leaving
  // it out passes a null camera, the same as giving none.
  Class<RectTransformUtility>(table, "engine.RectTransformUtility", ByRef)
      .Function(
          "RectangleContainsScreenPoint",
          [](Ref<RectTransform> rect, Vector2 point, Ref<Camera> cam) {
            // An empty or destroyed rectangle answers false; the test must stay ahead of the call,
            // which dereferences the handle.
            return rect.Get() != nullptr &&
                   RectTransformUtility::RectangleContainsScreenPoint(*rect.Get(), point, cam.Get());
          },
          Defaults(Ref<Camera>()))
      .Function("WorldToScreenPoint", [](Ref<Camera> cam, Vector3 world) {
        // The camera is passed on even when it is null, and here it has no default, so a script
        // must give both arguments.
        return RectTransformUtility::WorldToScreenPoint(cam.Get(), world);
      });
}

// Fills the table in one pass. A class refers to its base by type key and not by pointer, so a
// base may be bound later than the classes that name it. If two of these steps register the same
// name or C++ type, the first one's name and kind stay, and the later one adds to that record. A
// new Bind function has to be called from here to take effect.
void RegisterEngineBindings(BindingTable& table) {
  BindMath(table);
  BindScene(table);
  RegisterObjectBindings(table);
  BindShapes(table);
  BindValues(table);
  BindCamera(table);
  BindRenderRecords(table);
  BindPhysics(table);
  BindNavigation(table);
  BindAnimation(table);
  BindCanvasUi(table);
  BindUiGraphics(table);
  BindUiEvents(table);
}

}  // namespace script
