/*
 * Binds object templates, the Instantiate overloads and component lookup for scripts. A component
 * argument first becomes a ComponentClass, from a bound constructor or a type name, and the
 * lambdas test it with IsComponentType before they use its type pointer. Results go back as Ref
 * handles, so a lookup that finds nothing reaches script as null.
 */
#include "platform/script/ObjectBindings.h"

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/script/Binder.h"

namespace script {

namespace {

// A component class as scripts name it: a bound class (host.engine.Animator) or a registered type name.
struct ComponentClass {
  const engine::TypeInfo* type = nullptr;
  std::string name;
};

}  // namespace

template <>
struct Marshal<ComponentClass> {
  static bool Is(const ValueIn& in) { return in.IsString() || in.BoundClassType() != nullptr; }
  static ComponentClass From(const ValueIn& in) {
    ComponentClass out;
    if (in.GetString(out.name)) {
      // An unknown name is no error at this point: type stays null and name keeps the text, so
      // that lookups can answer null and AddComponent can name it in its log line.
      out.type = engine::ComponentTypes::Find(out.name);
      return out;
    }
    out.type = in.BoundClassType();
    if (out.type == nullptr) throw TypeError("expected a component class or type name, got " + std::string(in.TypeName()));
    out.name = std::string(out.type->name);
    return out;
  }
  static void To(const ValueOut& out, const ComponentClass& v) { out.SetString(v.name); }
};

namespace {

using engine::Component;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using TemplatePtr = std::shared_ptr<ObjectTemplate>;

// Every Instantiate overload passes through here, so an empty template, or one whose root has
// gone, ends as an exception in script before the engine is called.
const ObjectTemplate& Original(const TemplatePtr& original) {
  if (!original || original->root() == nullptr) throw std::invalid_argument("Instantiate: the template is null or gone");
  return *original;
}

bool IsComponentType(const ComponentClass& cls) {
  // The null test must come first, since an unknown type name arrives with no type. The IsA test
  // then turns away bound engine classes that are not components, such as GameObject itself.
  return cls.type != nullptr && cls.type->IsA(Component::StaticType());
}

}  // namespace

void RegisterObjectBindings(BindingTable& table) {
  Class<engine::Asset>(table, "engine.Asset", ByRef);
  Class<ObjectTemplate>(table, "engine.ObjectTemplate", ByRef).Base<engine::Asset>();

  // The four overloads take one, two, three and four arguments. The count alone therefore picks
  // one, and a wrong argument is reported by its own converter.
  Class<engine::Object>(table, "engine.Object", Handle)
      .Function("Instantiate",
                [](TemplatePtr original) { return Ref<GameObject>(engine::Instantiate(Original(original))); })
      .Function("Instantiate",
                [](TemplatePtr original, Ref<Transform> parent) {
                  // A null parent from script arrives as an empty Ref, so Get() hands the engine a
                  // null parent.
                  return Ref<GameObject>(engine::Instantiate(Original(original), parent.Get()));
                })
      .Function("Instantiate",
                [](TemplatePtr original, Vector3 position, Quaternion rotation) {
                  return Ref<GameObject>(engine::Instantiate(Original(original), nullptr, position, rotation));
                })
      .Function("Instantiate", [](TemplatePtr original, Ref<Transform> parent, Vector3 position, Quaternion rotation) {
        return Ref<GameObject>(engine::Instantiate(Original(original), parent.Get(), position, rotation));
      });

  // The answers cross as their most derived bound class; an unknown class finds nothing.
  Class<GameObject>(table, "engine.GameObject", Handle)
      .Method("GetComponent",
              [](const GameObject& g, ComponentClass cls) {
                return Ref<Component>(IsComponentType(cls) ? g.GetComponent(*cls.type) : nullptr);
              })
      .Method(
          "GetComponentInChildren",
          [](const GameObject& g, ComponentClass cls, bool includeInactive) {
            return Ref<Component>(IsComponentType(cls) ? g.GetComponentInChildren(*cls.type, includeInactive) : nullptr);
          },
          Defaults(false))
      .Method("AddComponent", [](GameObject& g, ComponentClass cls) {
        if (!IsComponentType(cls)) {
          engine::Debug::LogError("AddComponent: \"" + cls.name + "\" is not a component type; nothing added to \"" +
                                  g.name + "\"");
          return Ref<Component>();
        }
        // Refusals are logged by the engine.
        return Ref<Component>(g.AddComponent(engine::ComponentTypes::NameOf(*cls.type)));
      });
}

}  // namespace script
