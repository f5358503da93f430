#pragma once
// A material as content ("hunt-material/1" in a .mat file) or made in code: a shader record, the render queue
// and named float, integer, colour properties, keywords and tags. Properties are read and written by name or
// by Shader::PropertyToID; an unset property reads 0 (clear for colours).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

class AssetLoadContext;
class Shader;
class Texture;

class Material : public Asset {
  ENGINE_ASSET(Material, Asset)

  static constexpr std::string_view kFormat = "hunt-material/1";

  Material() = default;
  explicit Material(std::shared_ptr<Shader> shader) : m_Shader(std::move(shader)) {}
  // Every value, and the name; a new object, never another renderer's instance.
  Material(const Material& other);

  const std::shared_ptr<Shader>& shader() const { return m_Shader; }
  void SetShader(std::shared_ptr<Shader> shader) { m_Shader = std::move(shader); }
  // -1: the shader's own queue.
  int renderQueue() const { return m_RenderQueue; }
  void SetRenderQueue(int queue) { m_RenderQueue = queue; }

  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  int GetInt(std::string_view name) const;
  int GetInt(int id) const;
  void SetInt(std::string_view name, int value);
  void SetInt(int id, int value);
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  void SetColor(std::string_view name, const Color& value);
  void SetColor(int id, const Color& value);
  // A float, integer or colour of that name is set.
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;
  // "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // Sorted.
  std::vector<std::string> shaderKeywords() const { return {m_Keywords.begin(), m_Keywords.end()}; }

  // An empty value removes the tag.
  void SetOverrideTag(std::string_view tag, std::string_view value);
  std::string GetTag(std::string_view tag, bool searchFallbacks = false, std::string_view defaultValue = {}) const;

  const std::shared_ptr<Texture>& mainTexture() const { return m_MainTexture; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { m_MainTexture = std::move(texture); }
  const Vector2& mainTextureOffset() const { return m_MainTextureOffset; }
  void SetMainTextureOffset(const Vector2& offset) { m_MainTextureOffset = offset; }

  // The JSON format of docs/render-records.md. `mainTexture` is a content path loaded through `context`
  // (nullptr: refused). On failure answers nullptr and an error "<JSON pointer>: <reason>".
  static std::shared_ptr<Material> Parse(std::string_view text, AssetLoadContext* context, std::string& error);

 private:
  friend class Renderer;
  std::shared_ptr<Shader> m_Shader;
  int m_RenderQueue = -1;
  std::map<int, float> m_Floats;
  std::map<int, int> m_Ints;
  std::map<int, Color> m_Colors;
  std::set<std::string, std::less<>> m_Keywords;
  std::map<std::string, std::string, std::less<>> m_Tags;
  std::shared_ptr<Texture> m_MainTexture;
  Vector2 m_MainTextureOffset;
  // The renderer (instance id) this copy was made for by its `materials`; 0 for a shared material.
  int m_InstanceOwner = 0;
};

}  // namespace engine
