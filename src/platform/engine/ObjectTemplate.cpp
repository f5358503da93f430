/*
 * Turns template JSON into a hierarchy of objects in the template space and hands copies of it out
 * through Instantiate. FromJson and BuildTemplateRoots each make a TemplateBuilder for one build:
 * BuildNode creates the objects, records their ids and queues component fields, then SetFields
 * works through the queue, with ResolveRef and LoadAsset serving the field readers. Errors travel
 * as strings in which empty means success, and a failure destroys the trees built so far. The
 * queue points into the parsed JSON, so that document must stay alive until SetFields is done.
 */
#include "platform/engine/ObjectTemplate.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

using nlohmann::json;

namespace {

// Stands in when a template is built without an asset store. Every request fails as
// DependencyError, so a template with a non-null asset value fails with that status, while one
// without asset values never gets here.
class NoDependencies : public AssetLoadContext {
 public:
  AssetResult LoadDependency(std::string_view path, const AssetType&) override {
    return AssetResult::Fail(EAssetStatus::DependencyError,
                             "asset '" + std::string(path) + "' cannot load: the template has no asset store");
  }
};

// Puts single quotes around a name for messages, so Trap becomes 'Trap' and an empty name still
// shows as ''. Quotes inside the text are not escaped; the result is for people to read, not to
// parse.
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.append(1, '\'').append(s).append(1, '\'');
  return out;
}

}  // namespace

// Two passes: objects and components first, then field values, so that references may point at any node.
class TemplateBuilder : public FieldContext {
 public:
  // The name is copied but the context is kept by reference, so the context must outlive the
  // builder.
  TemplateBuilder(std::string_view name, AssetLoadContext& context) : m_Name(name), m_Context(context) {}

  // Builds a single-root template. The parsed document is a local of this method, which keeps the
  // pointers queued in m_Pending valid through SetFields.
  AssetResult Build(std::string_view text) {
    // Checked before anything is created, because BuildNode dereferences Engine::Current() for UI
    // nodes.
    if (Engine::Current() == nullptr) return Fail("no engine is running");
    // The reader's depth cap also bounds BuildNode's recursion over "children".
    const JsonReadResult read = JsonReader::Parse(text);
    if (!read.ok()) return Fail("not valid JSON: " + read.error);
    for (const JsonWarning& warning : read.warnings) Warn(warning.ToString());
    const json& doc = read.value;
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object())
      return Fail("expected an object with a \"root\" node");
    for (const auto& [key, value] : doc.items())
      if (key != "root") Warn("unknown key " + Quoted(key) + " skipped");

    // Stays null if BuildNode fails before creating the object, as with a name that is not a
    // string; hence the null check before DestroyImmediate below.
    GameObject* root = nullptr;
    std::string error = BuildNode(doc["root"], nullptr, root);
    if (error.empty()) error = SetFields();
    if (!error.empty()) {
      if (root != nullptr) DestroyImmediate(root);
      return Fail(error);
    }
    // The template is made only after every field has been read, so no caller receives a
    // half-filled one. Its handle to the root is weak; the destructor is what ends the hierarchy.
    auto tpl = std::make_shared<ObjectTemplate>();
    tpl->m_Root = Ref<GameObject>(root);
    return AssetResult{std::move(tpl), EAssetStatus::Ok, {}};
  }

  // Several roots sharing one id space, for scene files; on failure nothing is left behind.
  std::string BuildRoots(const json& roots, std::vector<GameObject*>& out) {
    if (Engine::Current() == nullptr) return "no engine is running";
    std::string error;
    // Every root goes through BuildNode before SetFields runs once for all of them, so a field in
    // the first root can refer to a node in the last.
    for (const json& node : roots) {
      if (!node.is_object()) {
        error = "every root must be a node object";
        break;
      }
      GameObject* root = nullptr;
      error = BuildNode(node, nullptr, root);
      // Recorded even when BuildNode reported an error, so that the cleanup below also destroys
      // the partly built root.
      if (root != nullptr) out.push_back(root);
      if (!error.empty()) break;
    }
    if (error.empty()) error = SetFields();
    if (!error.empty()) {
      // This destroys everything in out, including entries that were there on entry, so callers
      // must pass an empty vector.
      for (GameObject* root : out) DestroyImmediate(root);
      out.clear();
      return error;
    }
    return {};
  }
  bool dependencyFailed() const { return m_DependencyFailed; }

  // Turns {"ref": id} into the object a field wants. JSON null gives nullptr with no error, which
  // is how a field is left empty on purpose; every other nullptr comes with an error. It relies on
  // m_Ids being complete, so it must not run before all nodes are built.
  Object* ResolveRef(const json& value, const TypeInfo& want, std::string& error) override {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_number_integer()) {
      error = "expected {\"ref\": id}";
      return nullptr;
    }
    const std::int64_t id = value["ref"].get<std::int64_t>();
    auto it = m_Ids.find(id);
    if (it == m_Ids.end()) {
      error = "reference to id " + std::to_string(id) + ", which no node has";
      return nullptr;
    }
    GameObject* go = it->second;
    const std::string target = "node " + Quoted(go->name) + " (id " + std::to_string(id) + ")";
    // An explicit type picks the component by its registered name, and that component must still
    // fit the field: naming a type the node has is not enough if it does not derive from want.
    if (value.contains("type")) {
      if (!value["type"].is_string()) {
        error = "reference type must be a string";
        return nullptr;
      }
      const std::string typeName = value["type"].get<std::string>();
      const TypeInfo* type = ComponentTypes::Find(typeName);
      if (type == nullptr) {
        error = "reference to unknown component type " + Quoted(typeName);
        return nullptr;
      }
      Component* c = go->GetComponent(*type);
      if (c == nullptr) {
        error = target + " has no " + typeName;
        return nullptr;
      }
      if (!c->GetType().IsA(want)) {
        error = target + "'s " + typeName + " is not a " + std::string(want.name);
        return nullptr;
      }
      return c;
    }
    // Without a type the node itself wins when the field accepts a GameObject, which includes a
    // field of the base type Object. Otherwise the node is searched for a component of the wanted
    // type.
    if (GameObject::StaticType().IsA(want)) return go;
    if (Component* c = go->GetComponent(want)) return c;
    error = target + " has no " + std::string(want.name);
    return nullptr;
  }

  // Loads the asset behind {"asset": path} through the context. As with ResolveRef, null in the
  // JSON is a valid empty value and the error string tells it apart from a failure.
  std::shared_ptr<Asset> LoadAsset(const json& value, const TypeInfo& want, std::string& error) override {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) {
      error = "expected {\"asset\": path}";
      return nullptr;
    }
    const std::string path = value["asset"].get<std::string>();
    const AssetType* type = nullptr;
    if (value.contains("type")) {
      if (!value["type"].is_string()) {
        error = "asset type must be a string";
        return nullptr;
      }
      type = AssetTypes::Find(value["type"].get<std::string>());
      if (type == nullptr) {
        error = "unknown asset type " + Quoted(value["type"].get<std::string>());
        return nullptr;
      }
    } else {
      // With no type given, the asset type is chosen from the field's own type.
      type = AssetTypes::FindFor(want);
      if (type == nullptr) {
        error = "no asset type loads " + std::string(want.name) + "; name one with \"type\"";
        return nullptr;
      }
    }
    // Checked before loading, so a mismatched type costs no load. It covers both the named type
    // and the one found from the field.
    if (!type->type->IsA(want)) {
      error = "asset type " + type->name + " is not a " + std::string(want.name);
      return nullptr;
    }
    AssetResult r = m_Context.LoadDependency(path, *type);
    if (!r.ok()) {
      // Only a failed load sets this flag. A malformed value or an unknown asset type is the
      // template's own error and stays an AssetError.
      m_DependencyFailed = true;
      error = "asset " + Quoted(path) + " failed (" + std::string(AssetStatusName(r.status)) + "): " + r.message;
      return nullptr;
    }
    return std::move(r.asset);
  }

 private:
  // A component whose fields wait for the second pass. The fields pointer refers into the caller's
  // JSON and the component belongs to its GameObject, so neither may go away before SetFields. The
  // type name and node label are kept for messages.
  struct PendingComponent {
    Component* component;
    std::string typeName;
    const json* fields;
    std::string node;
  };

  // Adds the template's name to the error and picks the status: DependencyError if an asset load
  // failed during this build, AssetError otherwise.
  AssetResult Fail(const std::string& error) const {
    return AssetResult::Fail(m_DependencyFailed ? EAssetStatus::DependencyError : EAssetStatus::AssetError,
                             "template " + Quoted(m_Name) + ": " + error);
  }

  void Warn(const std::string& text) const {
    Log::Write(ELogSource::Engine, ELogLevel::Warning, "template " + Quoted(m_Name) + ": " + text);
  }

  // Names a node in messages, for example node 'Trap' (id 1). The id is added only if it is an
  // integer, since the label is made before the id has been checked.
  static std::string NodeLabel(const std::string& name, const json& node) {
    std::string label = "node " + Quoted(name);
    if (node.contains("id") && node["id"].is_number_integer())
      label += " (id " + std::to_string(node["id"].get<std::int64_t>()) + ")";
    return label;
  }

  // Creates one node, applies its own keys, adds its components and then recurses into its
  // children. The first error returns at once and leaves the partial tree standing; the caller
  // destroys it through created, which is set before any later step can fail.
  std::string BuildNode(const json& node, Transform* parent, GameObject*& created) {
    // A root without a name is called after the template: props/trap.prefab gives trap. An unnamed
    // child is called GameObject.
    std::string name = parent == nullptr ? std::filesystem::path(std::string(m_Name)).stem().string() : "GameObject";
    if (node.contains("name")) {
      if (!node["name"].is_string()) return "a node's name must be a string";
      name = node["name"].get<std::string>();
    }
    const std::string label = NodeLabel(name, node);

    // A node with "rect" is a UI object: it gets its RectTransform now, as nothing can swap it in later.
    GameObject* go = node.contains("rect") ? GameObject::CreateUI(name, Engine::Current()->templateSpace())
                                           : GameObject::CreateTemplate(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    if (created == nullptr) created = go;  // the root: destroyed with everything under it on failure

    // This json type iterates its keys in sorted order, not file order, so a node with both rect
    // and transform has its rect applied first.
    for (const auto& [key, value] : node.items()) {
      if (key == "name" || key == "children" || key == "components") continue;
      std::string error;
      if (key == "id") {
        if (!value.is_number_integer()) return label + ": id must be an integer";
        const std::int64_t id = value.get<std::int64_t>();
        // Ids are unique across the whole build, so with BuildRoots two different roots cannot
        // share one either. Nodes without an id are fine but cannot be referred to.
        if (!m_Ids.emplace(id, go).second) return label + ": duplicate id " + std::to_string(id);
      } else if (key == "active") {
        if (!value.is_boolean()) return label + ": active must be true or false";
        go->SetActive(value.get<bool>());
      } else if (key == "layer") {
        // Stays -1 for a value that is neither an integer nor a string, so such values end in the
        // same error as an undefined layer.
        int layer = -1;
        if (value.is_number_integer()) {
          const std::int64_t n = value.get<std::int64_t>();
          // The comparison catches numbers that do not survive narrowing to int: 4294967296 would
          // become 0 and could pass as layer 0, but 0 is not equal to the original.
          layer = IsValidLayer(static_cast<int>(n)) && n == static_cast<int>(n) ? static_cast<int>(n) : -1;
        } else if (value.is_string()) {
          layer = LayerMask::NameToLayer(value.get<std::string>());
        }
        if (layer < 0) return label + ": layer " + JsonReader::Excerpt(value) + " is not a defined layer";
        go->SetLayer(layer);
      } else if (key == "transform") {
        error = ReadTransform(value, *go->transform());
        if (!error.empty()) return label + ": transform: " + error;
      } else if (key == "rect") {
        // The cast holds because a node with this key was created through CreateUI above.
        error = ReadRect(value, static_cast<RectTransform&>(*go->transform()));
        if (!error.empty()) return label + ": rect: " + error;
      } else {
        Warn(label + ": unknown key " + Quoted(key) + " skipped");
      }
    }

    if (node.contains("components")) {
      const json& list = node["components"];
      if (!list.is_array()) return label + ": components must be an array";
      for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
          return label + ": every component needs a \"type\"";
        const std::string typeName = entry["type"].get<std::string>();
        std::unique_ptr<Component> component = ComponentTypes::Create(typeName);
        if (component == nullptr) return label + ": unknown component type " + Quoted(typeName);
        // Refused before it is added, so the unique_ptr still owns the component and frees it.
        if (component->IsA<Transform>()) return label + ": the transform is not a listed component";
        // Ownership passes to the object here; c is a plain pointer that stays usable while the
        // object keeps the component.
        Component* c = go->AddComponent(std::move(component));
        if (c == nullptr) return label + ": " + typeName + " cannot be added here (a UI component needs \"rect\")";
        if (entry.contains("enabled")) {
          if (!entry["enabled"].is_boolean()) return label + ": " + typeName + ": enabled must be true or false";
          // The type check must come before the static_cast, since not every component is a
          // Behaviour.
          if (!c->IsA<Behaviour>()) return label + ": " + typeName + " cannot be enabled or disabled";
          static_cast<Behaviour*>(c)->SetEnabled(entry["enabled"].get<bool>());
        }
        for (const auto& [key, value] : entry.items())
          if (key != "type" && key != "enabled" && key != "fields")
            Warn(label + ": " + typeName + ": unknown key " + Quoted(key) + " skipped");
        if (entry.contains("fields")) {
          if (!entry["fields"].is_object()) return label + ": " + typeName + ": fields must be an object";
          // Only queued, because a reference may name a node that is not built yet: in the
          // header's example, Trap refers to id 2, which is its own child.
          m_Pending.push_back({c, typeName, &entry["fields"], label});
        }
      }
    }

    if (node.contains("children")) {
      const json& children = node["children"];
      if (!children.is_array()) return label + ": children must be an array";
      for (const json& child : children) {
        if (!child.is_object()) return label + ": every child must be a node object";
        GameObject* made = go;  // non-null: only the root records itself
        std::string error = BuildNode(child, go->transform(), made);
        if (!error.empty()) return error;
      }
    }
    return {};
  }

  // Applies each key as it is read. If a later key fails, the earlier ones stay set, which does no
  // harm because the caller gives up the whole tree.
  std::string ReadTransform(const json& value, Transform& t) {
    if (!value.is_object()) return "expected an object";
    for (const auto& [key, v] : value.items()) {
      std::string error;
      if (key == "position") {
        Vector3 p;
        error = FieldCodec<Vector3>::Read(v, *this, p);
        if (error.empty()) t.SetLocalPosition(p);
      } else if (key == "rotation") {
        Quaternion q;
        error = FieldCodec<Quaternion>::Read(v, *this, q);
        if (error.empty()) t.SetLocalRotation(q);
      } else if (key == "scale") {
        Vector3 s;
        error = FieldCodec<Vector3>::Read(v, *this, s);
        if (error.empty()) t.SetLocalScale(s);
      } else {
        Warn("transform: unknown key " + Quoted(key) + " skipped");
      }
      if (!error.empty()) return key + ": " + error;
    }
    return {};
  }

  // Applied in a fixed order whatever the key order: the offsets last, as they rewrite size and position.
  std::string ReadRect(const json& value, RectTransform& rt) {
    if (!value.is_object()) return "expected an object";
    // Serves both as the list of known keys and as the order of application. A new key also needs
    // its own branch below, since the final else treats whatever is left as offsetMax.
    static constexpr const char* kKeys[] = {"anchorMin", "anchorMax", "pivot", "sizeDelta",
                                            "anchoredPosition", "offsetMin", "offsetMax"};
    for (const auto& [key, v] : value.items())
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        Warn("rect: unknown key " + Quoted(key) + " skipped");
    for (const char* key : kKeys) {
      if (!value.contains(key)) continue;
      Vector2 p;
      std::string error = FieldCodec<Vector2>::Read(value[key], *this, p);
      if (!error.empty()) return std::string(key) + ": " + error;
      // Makes the comparisons below compare text; on the plain char pointer they would compare
      // addresses.
      const std::string_view k = key;
      if (k == "anchorMin") rt.SetAnchorMin(p);
      else if (k == "anchorMax") rt.SetAnchorMax(p);
      else if (k == "pivot") rt.SetPivot(p);
      else if (k == "sizeDelta") rt.SetSizeDelta(p);
      else if (k == "anchoredPosition") rt.SetAnchoredPosition(p);
      else if (k == "offsetMin") rt.SetOffsetMin(p);
      else rt.SetOffsetMax(p);
    }
    return {};
  }

  // The second pass. Fields are looked up by the component's actual type, and the reader gets this
  // builder as its context for references and assets. An unknown field is only logged, but a value
  // that cannot be read fails the whole build.
  std::string SetFields() {
    for (const PendingComponent& p : m_Pending) {
      for (const auto& [key, value] : p.fields->items()) {
        const ComponentField* field = ComponentTypes::FindField(p.component->GetType(), key);
        if (field == nullptr) {
          Warn(p.node + ": " + p.typeName + ": unknown field " + Quoted(key) + " skipped");
          continue;
        }
        std::string error = field->read(*p.component, value, *this);
        if (!error.empty()) return p.node + ": " + p.typeName + ": field " + Quoted(key) + ": " + error;
      }
    }
    return {};
  }

  std::string m_Name;
  AssetLoadContext& m_Context;
  // Filled in the first pass and read in the second. The pointers do not own their objects.
  std::map<std::int64_t, GameObject*> m_Ids;
  std::vector<PendingComponent> m_Pending;
  bool m_DependencyFailed = false;
};

// Destroys the hidden original. With no engine running nothing is done, and a root that is already
// gone reads as null through the weak handle.
ObjectTemplate::~ObjectTemplate() {
  if (Engine::Current() == nullptr) return;
  if (GameObject* root = m_Root.Get()) DestroyImmediate(root);
}

AssetResult ObjectTemplate::FromJson(std::string_view text, std::string_view name, AssetLoadContext& context) {
  TemplateBuilder builder(name, context);
  return builder.Build(text);
}

AssetResult ObjectTemplate::FromJson(std::string_view text, std::string_view name) {
  // A local is enough, since the builder that refers to it is finished before this function
  // returns.
  NoDependencies none;
  return FromJson(text, name, none);
}

// The template can outlive its root, because it holds only a weak handle. That case is logged with
// the asset path and answered with nullptr, so callers should check the result.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
  GameObject* root = original.root();
  if (root == nullptr) {
    Log::Write(ELogSource::Engine, ELogLevel::Error, "The template you want to instantiate is gone.",
               original.path());
    return nullptr;
  }
  return Instantiate(root, parent, false);
}

// Places the copy at the given pose. Note the order of arguments: parent is second here but last
// in the call on the GameObject.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
  GameObject* root = original.root();
  if (root == nullptr) {
    Log::Write(ELogSource::Engine, ELogLevel::Error, "The template you want to instantiate is gone.",
               original.path());
    return nullptr;
  }
  return Instantiate(root, position, rotation, parent);
}

namespace detail {
// Gives scene loading the multi-root build without exposing TemplateBuilder. The flag is written
// on success and failure alike, and tells the caller whether an error came from an asset load.
std::string BuildTemplateRoots(const nlohmann::json& roots, std::string_view name, AssetLoadContext& context,
                               std::vector<GameObject*>& out, bool& dependencyFailed) {
  TemplateBuilder builder(name, context);
  std::string error = builder.BuildRoots(roots, out);
  dependencyFailed = builder.dependencyFailed();
  return error;
}

void RegisterTemplateAssetType() {
  // The source path serves as the template's name, so it appears in messages and gives an unnamed
  // root its name.
  AssetTypes::Register<ObjectTemplate>({".prefab", ".json"}, [](const AssetSource& source, AssetLoadContext& context) {
    return ObjectTemplate::FromJson(source.bytes, source.path, context);
  });
}
}  // namespace detail

}  // namespace engine
