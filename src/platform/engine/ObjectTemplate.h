#pragma once
// Object templates: a hierarchy of scene objects with their components and field values, read from JSON and
// held in the hidden template space; Instantiate makes live copies of it.
//
// {"root": {"id": 1, "name": "Trap", "layer": "Default", "active": true,
//           "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//           "components": [{"type": "HuntGame.TrapMarker", "enabled": true,
//                           "fields": {"radius": 2.5, "anchor": {"ref": 2}, "puff": {"asset": "x.prefab"}}}],
//           "children": [{"id": 2, "name": "Anchor"}]}}
#include <memory>
#include <string_view>

#include "platform/engine/AssetTypes.h"
#include "platform/engine/GameObject.h"

namespace engine {

class ObjectTemplate : public Asset {
  ENGINE_ASSET(ObjectTemplate, Asset)

  ObjectTemplate() = default;
  ~ObjectTemplate() override;

  // The hidden original; nullptr once the template is gone.
  GameObject* root() const { return m_Root.Get(); }

  // Builds a template from its JSON. Unknown types, duplicate ids, dangling or mistyped references, values
  // that do not fit their field and assets that fail (or cycle) fail it, naming template, node and field;
  // an unknown field is logged and skipped. `{"asset": path}` values load through `context`.
  static AssetResult FromJson(std::string_view json, std::string_view name, AssetLoadContext& context);
  // For templates without asset values.
  static AssetResult FromJson(std::string_view json, std::string_view name);

 private:
  friend class TemplateBuilder;
  Ref<GameObject> m_Root;
};

// A fresh copy: every field set (handles into the template follow onto the copy, assets are shared) before any
// Awake; then Awake and OnEnable depth-first, Start in the next Start phase. The root copy's name gets
// "(Clone)"; children keep theirs. Without a position the template's local pose is kept under `parent`.
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation);

}  // namespace engine
